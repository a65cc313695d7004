/*
 * Supplies the application's current time and turns dates into text for the interface language.
 * DateText::today joins the two: it takes the time from AppClock and the language from the current
 * catalogue, then lets ICU choose the pattern.
 */
#include "foundation/app_clock.h"

#include "foundation/app_localizations.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <memory>

namespace kv {
namespace {

// A static inside the function is built on first use, so the clock works even when called during
// start-up of other statics.
std::function<QDateTime()>& clockSource() {
    static std::function<QDateTime()> source;
    return source;
}

icu::UnicodeString unicodeOf(QStringView text) {
    // Both sides hold UTF-16, so a cast is enough; the length is passed because a view need not
    // end in a null.
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

QString qStringOf(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace

QDateTime AppClock::now() {
    const auto& source = clockSource();
    return source ? source() : QDateTime::currentDateTime();
}

void AppClock::setSource(std::function<QDateTime()> source) {
    clockSource() = std::move(source);
}

QString DateText::fromSkeleton(const QDateTime& at, QStringView skeleton, QStringView language) {
    // The match is exact: "gu" is formatted as Gujarati, but "gu-IN" is not in the list and falls
    // back to English.
    const QString code = AppLocalizations::supportedLanguageCodes().contains(language.toString())
                             ? language.toString()
                             : QStringLiteral("en");
    const icu::Locale locale(code.toLatin1().constData());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    // When ICU fails, here or in the steps below, the page still gets a date, in ISO form such as
    // 2024-03-05.
    if (U_FAILURE(status)) return at.date().toString(Qt::ISODate);
    const icu::UnicodeString pattern = generator->getBestPattern(unicodeOf(skeleton), status);
    if (U_FAILURE(status)) return at.date().toString(Qt::ISODate);
    icu::SimpleDateFormat format(pattern, locale, status);
    if (U_FAILURE(status)) return at.date().toString(Qt::ISODate);
    // The wall-clock date of `at`, whatever zone ICU assumes: format its local fields as UTC.
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    // For example, 02:00 on 5 March at +05:30 is 20:30 on 4 March in UTC; relabelling the local
    // fields keeps 5 March.
    const QDateTime wall(at.date(), at.time(), Qt::UTC);
    icu::UnicodeString text;
    format.format(static_cast<UDate>(wall.toMSecsSinceEpoch()), text);
    return qStringOf(text);
}

QString DateText::today(QStringView skeleton) {
    return fromSkeleton(AppClock::now(), skeleton, AppLocalizations::of()->localeName());
}

} // namespace kv
