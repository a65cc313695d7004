/*
 * Chooses the message catalogue for a locale and looks up texts in it. The English table provides
 * the single index from message name to row number, and each language's table is read at that same
 * row, so all tables must keep the same order. One pointer holds the current catalogue for the
 * whole application, and English answers whenever none is set or a locale is not supported.
 */
#include "foundation/app_localizations.h"

#include <QHash>

namespace kv {

namespace {

// Owns nothing: it points at one of the static catalogues, which is why it can be replaced without
// freeing the old one.
const AppLocalizations* g_current = nullptr;

const AppLocalizationsEn& englishCatalogue() {
    static const AppLocalizationsEn catalogue;
    return catalogue;
}

// Every language table is row for row in the English order, so one index serves all of them.
const QHash<QStringView, std::size_t>& englishIndex() {
    // Built once, on first use. The keys are views into the English table, so the characters of
    // that table must outlive the index.
    static const QHash<QStringView, std::size_t> index = [] {
        QHash<QStringView, std::size_t> built;
        const auto rows = englishCatalogue().entries();
        built.reserve(qsizetype(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i)
            built.insert(rows[i].english, i);
        return built;
    }();
    return index;
}

// "hi", "ar_SA" and "gu-IN" all name their language by the part before the first separator.
QString languagePart(QStringView code) {
    // "ar_SA" stops at position 2 and gives "ar", and "GU" gives "gu"; an empty code stays empty
    // and matches no catalogue.
    qsizetype end = 0;
    while (end < code.size() && code[end] != u'_' && code[end] != u'-')
        ++end;
    return code.first(end).toString().toLower();
}

// The language alone decides; localeText serves only to name the locale in the error. Each
// catalogue is created the first time it is chosen.
Result<const AppLocalizations*> catalogueFor(const QString& language, const QString& localeText) {
    if (language == u"ar") {
        static const AppLocalizationsAr catalogue;
        return &catalogue;
    }
    if (language == u"en") return &englishCatalogue();
    if (language == u"gu") {
        static const AppLocalizationsGu catalogue;
        return &catalogue;
    }
    if (language == u"hi") {
        static const AppLocalizationsHi catalogue;
        return &catalogue;
    }
    return Error{
        QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"%1\". "
                       "This points to a fault in the tool that generates the message "
                       "catalogue; please report it to the application's developers.")
            .arg(localeText)};
}

QString languageOf(const QLocale& locale) {
    // languageToCode applies the platform's mapping of outdated codes ("iw" is Hebrew, "he").
    return QLocale::languageToCode(locale.language());
}

} // namespace

// Finds the row number by the English text and reads that row of this language: if "Add" were row
// 3, row 3 of the Hindi table would be its translation.
QString AppLocalizations::text(QStringView english) const {
    const auto& index = englishIndex();
    const auto found = index.constFind(english);
    if (found == index.cend()) {
        Q_ASSERT_X(false, "AppLocalizations::text", "no message has this English text");
        return english.toString();
    }
    // The span does not check its index, so every language table needs at least as many rows as
    // the English one.
    const Entry& row = entries()[found.value()];
    Q_ASSERT_X(row.english == english, "AppLocalizations::text",
               "language table out of step with the English table");
    return row.text.toString();
}

// Reads the table rather than the index, because a hash would not keep the order.
QStringList AppLocalizations::messageNames() const {
    QStringList names;
    const auto rows = entries();
    names.reserve(qsizetype(rows.size()));
    for (const Entry& row : rows)
        names.append(row.english.toString());
    return names;
}

bool AppLocalizations::hasMessage(QStringView english) {
    return englishIndex().contains(english);
}

const AppLocalizations* AppLocalizations::of(const QWidget* widget) {
    Q_UNUSED(widget);
    return g_current ? g_current : &englishCatalogue();
}

bool AppLocalizations::setCurrentLocale(QStringView code) {
    auto chosen = lookupAppLocalizations(code);
    // An unsupported code such as "fr" replaces the current catalogue with English; the earlier
    // language is not kept. Only the pointer changes, so texts already fetched stay as they are.
    g_current = chosen.ok() ? chosen.value() : &englishCatalogue();
    return chosen.ok();
}

// Judges the given code, not the current catalogue, so it can be asked before a locale is set.
bool AppLocalizations::isRightToLeft(QStringView code) {
    return languagePart(code) == u"ar";
}

// Must stay in step with the branches of catalogueFor: isSupported answers from this list while
// load goes through those branches, and DateText also uses it to accept a language.
QStringList AppLocalizations::supportedLanguageCodes() {
    return {QStringLiteral("ar"), QStringLiteral("en"), QStringLiteral("gu"), QStringLiteral("hi")};
}

const AppLocalizationsDelegate& AppLocalizations::delegate() {
    static const AppLocalizationsDelegate shared;
    return shared;
}

Result<const AppLocalizations*> lookupAppLocalizations(const QLocale& locale) {
    return catalogueFor(languageOf(locale), locale.bcp47Name());
}

// Takes the code as written, without the mapping of outdated codes that the QLocale overload gets
// from languageOf.
Result<const AppLocalizations*> lookupAppLocalizations(QStringView code) {
    return catalogueFor(languagePart(code), code.toString());
}

bool AppLocalizationsDelegate::isSupported(const QLocale& locale) const {
    return AppLocalizations::supportedLanguageCodes().contains(languageOf(locale));
}

Result<const AppLocalizations*> AppLocalizationsDelegate::load(const QLocale& locale) const {
    return lookupAppLocalizations(locale);
}

} // namespace kv
