/*
 * Checks the message tables for English, Hindi, Gujarati and Arabic, and how a code or QLocale
 * leads to one of them. A message's name is its English text, so the tests walk the names and ask
 * each catalogue for the matching text, judging it by symbols, script, uniqueness and a few exact
 * rows. The locale behind AppLocalizations::of() is shared state that outlives a test function:
 * the first test needs it unset and the last one changes it, so the order of the slots matters,
 * and Qt Test runs them as declared.
 */
#include "foundation/app_localizations.h"

#include <QSet>
#include <QTest>

using kv::AppLocalizations;

namespace {

// Turns a failed lookup into nullptr, which the tests with a code column check with QVERIFY; calls
// with a fixed code dereference the result directly. The catalogue is shared, so the caller must
// not delete it.
const AppLocalizations* catalogue(const QString& code) {
    auto found = kv::lookupAppLocalizations(code);
    return found.ok() ? found.value() : nullptr;
}

const QString kUnsupportedPrefix =
    QStringLiteral("AppLocalizations.delegate failed to load unsupported locale ");

// The symbols a translation must carry over: fragments and joined labels depend on them. The
// Arabic comma and the Devanagari full stop are the same punctuation in their scripts.
QString symbolsOf(const QString& text) {
    // Symbols are kept in text order, so the comparison covers order as well as number:
    // Card/Online gives one slash and its Hindi text must give exactly that too. isDigit() accepts
    // decimal digits of other scripts and they are not mapped, so a Devanagari digit would not
    // match the ASCII digit in a name.
    QString symbols;
    for (QChar c : text) {
        if (c == u'\u060C') c = u',';
        if (c == u'\u0964') c = u'.';
        if (c.isDigit() || QStringView(u"&/,.?%:").contains(c)) symbols.append(c);
    }
    return symbols;
}

} // namespace

class AppLocalizationsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs first: nothing has chosen a locale yet.
    void ofIsEnglishBeforeAnyRoot() {
        QCOMPARE(AppLocalizations::of()->localeName(), QStringLiteral("en"));
        QCOMPARE(AppLocalizations::of()->text(u"Settle Order"), QStringLiteral("Settle Order"));
    }

    void everyCatalogueHasEveryMessage_data() {
        QTest::addColumn<QString>("code");
        for (const char* code : {"en", "hi", "gu", "ar"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void everyCatalogueHasEveryMessage() {
        QFETCH(QString, code);
        const AppLocalizations* messages = catalogue(code);
        QVERIFY(messages);
        QCOMPARE(messages->localeName(), code);

        const QStringList english = catalogue(QStringLiteral("en"))->messageNames();
        QCOMPARE(english.size(), AppLocalizations::messageCount);
        // A set drops repeats, so a name listed twice would make it smaller than the list.
        QCOMPARE(QSet<QString>(english.cbegin(), english.cend()).size(), english.size());
        // Same names in the same order, so every language table is read through one index.
        QCOMPARE(messages->messageNames(), english);

        QSet<QString> texts;
        for (const QString& name : english) {
            QVERIFY(AppLocalizations::hasMessage(name));
            const QString text = messages->text(name);
            QVERIFY2(!text.isEmpty(), qPrintable(name));
            QVERIFY2(text == text.trimmed(), qPrintable(name));
            QVERIFY2(symbolsOf(text) == symbolsOf(name),
                     qPrintable(name + QStringLiteral(" -> ") + text));
            if (code == u"en") QCOMPARE(text, name);
            texts.insert(text);
        }
        // A row copied into its neighbour would leave two messages with one text; no two
        // messages of any language share a text today.
        QCOMPARE(texts.size(), AppLocalizations::messageCount);
        QCOMPARE(messages->add(), messages->text(u"Add"));
        QCOMPARE(messages->name(), messages->text(u"Name"));
    }

    void translationsAreInTheirScript_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<uint>("first");
        QTest::addColumn<uint>("last");
        // Both bounds are inclusive and mark the script's main Unicode block. All three blocks lie
        // below U+10000, so testing one QChar at a time is enough.
        QTest::newRow("Hindi, Devanagari") << QStringLiteral("hi") << 0x0900u << 0x097Fu;
        QTest::newRow("Gujarati") << QStringLiteral("gu") << 0x0A80u << 0x0AFFu;
        QTest::newRow("Arabic") << QStringLiteral("ar") << 0x0600u << 0x06FFu;
    }
    void translationsAreInTheirScript() {
        QFETCH(QString, code);
        QFETCH(uint, first);
        QFETCH(uint, last);
        const AppLocalizations* messages = catalogue(code);
        QVERIFY(messages);
        for (const QString& name : messages->messageNames()) {
            const QString text = messages->text(name);
            // One character in the block is enough, so a translation may mix scripts, and a text
            // without letters is exempt. कार्ड/ऑनलाइन passes on its first character, U+0915, which
            // lies between 0x0900 and 0x097F; an untranslated Card/Online would have letters but
            // nothing in range, and fail.
            bool hasLetter = false;
            bool inScript = false;
            for (QChar c : text) {
                hasLetter = hasLetter || c.isLetter();
                inScript = inScript || (c.unicode() >= first && c.unicode() <= last);
            }
            if (hasLetter) QVERIFY2(inScript, qPrintable(name + QStringLiteral(" -> ") + text));
        }
    }

    // Exact texts catch what the general checks let through: if two symbol-free translations such
    // as those of Add and Name changed places, they would still be unique, in the right script and
    // free of stray symbols.
    void fixedRows_data() {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("hindi");
        QTest::addColumn<QString>("gujarati");
        QTest::addColumn<QString>("arabic");
        QTest::newRow("Add") << QStringLiteral("Add") << QStringLiteral("जोड़ें")
                             << QStringLiteral("ઉમેરો") << QStringLiteral("إضافة");
        QTest::newRow("Name") << QStringLiteral("Name") << QStringLiteral("नाम")
                              << QStringLiteral("નામ") << QStringLiteral("الاسم");
        QTest::newRow("Languages") << QStringLiteral("Languages") << QStringLiteral("भाषा")
                                   << QStringLiteral("ભાષાઓ") << QStringLiteral("اللغات");
        QTest::newRow("App Language")
            << QStringLiteral("App Language") << QStringLiteral("ऐप भाषा")
            << QStringLiteral("એપ્લિકેશન ભાષા") << QStringLiteral("لغة التطبيق");
        QTest::newRow("Search Language here")
            << QStringLiteral("Search Language here") << QStringLiteral("यहां भाषा खोजें")
            << QStringLiteral("અહીં ભાષા શોધો") << QStringLiteral("لغة البحث هنا");
        QTest::newRow("Check Internet Connection")
            << QStringLiteral("Check Internet Connection")
            << QStringLiteral("इंटरनेट कनेक्शन की जाँच करें") << QStringLiteral("ઇન્ટરનેટ કનેક્શન ચકાસો")
            << QStringLiteral("تحقق من اتصال الإنترنت");
        QTest::newRow("Card/Online")
            << QStringLiteral("Card/Online") << QStringLiteral("कार्ड/ऑनलाइन")
            << QStringLiteral("કાર્ડ/ઓનલાઇન") << QStringLiteral("بطاقة/عبر الإنترنت");
        QTest::newRow("Settle Order")
            << QStringLiteral("Settle Order") << QStringLiteral("ऑर्डर समाप्त करें")
            << QStringLiteral("ઓર્ડર સેટલ કરો") << QStringLiteral("تسوية الطلب");
    }
    void fixedRows() {
        QFETCH(QString, english);
        QFETCH(QString, hindi);
        QFETCH(QString, gujarati);
        QFETCH(QString, arabic);
        QCOMPARE(catalogue(QStringLiteral("en"))->text(english), english);
        QCOMPARE(catalogue(QStringLiteral("hi"))->text(english), hindi);
        QCOMPARE(catalogue(QStringLiteral("gu"))->text(english), gujarati);
        QCOMPARE(catalogue(QStringLiteral("ar"))->text(english), arabic);
    }

    void lookup_data() {
        QTest::addColumn<QLocale>("locale");
        // An empty code marks a locale that must be refused, and it decides the expected outcome
        // of all three calls in lookup(). Only the language counts in the supported rows: en and
        // en_IN lead to the same catalogue.
        QTest::addColumn<QString>("code");
        QTest::newRow("en") << QLocale(QLocale::English) << QStringLiteral("en");
        QTest::newRow("en_IN") << QLocale(QLocale::English, QLocale::India) << QStringLiteral("en");
        QTest::newRow("hi") << QLocale(QLocale::Hindi) << QStringLiteral("hi");
        QTest::newRow("gu") << QLocale(QLocale::Gujarati) << QStringLiteral("gu");
        QTest::newRow("ar_SA") << QLocale(QLocale::Arabic, QLocale::SaudiArabia)
                               << QStringLiteral("ar");
        QTest::newRow("fr") << QLocale(QLocale::French) << QString();
        QTest::newRow("iw is Hebrew") << QLocale(QStringLiteral("iw")) << QString();
    }
    void lookup() {
        QFETCH(QLocale, locale);
        QFETCH(QString, code);
        const auto& delegate = AppLocalizations::delegate();
        auto found = kv::lookupAppLocalizations(locale);
        auto loaded = delegate.load(locale);
        QCOMPARE(delegate.isSupported(locale), !code.isEmpty());
        QCOMPARE(found.ok(), !code.isEmpty());
        QCOMPARE(loaded.ok(), !code.isEmpty());
        // A refused locale has no catalogue to compare, so the row ends after checking that the
        // delegate and the free function report the same text.
        if (code.isEmpty()) {
            QVERIFY(found.errorMessage().startsWith(kUnsupportedPrefix));
            QCOMPARE(loaded.errorMessage(), found.errorMessage());
            return;
        }
        QCOMPARE(found.value()->localeName(), code);
        // This compares pointers, so the delegate must hand back the very same object and not an
        // equal copy.
        QCOMPARE(loaded.value(), found.value());
        // One shared catalogue per language.
        QCOMPARE(kv::lookupAppLocalizations(code).value(), found.value());
    }

    void unsupportedLocaleMessage() {
        auto byCode = kv::lookupAppLocalizations(u"fr");
        QVERIFY(!byCode.ok());
        // The message is the prefix, then the code in quotes with a full stop and a space, then
        // more text. For fr the middle part is six characters, which is the 6 added below; the
        // size check proves that something follows it.
        const QString message = byCode.errorMessage();
        QVERIFY2(message.startsWith(kUnsupportedPrefix + QStringLiteral("\"fr\". ")),
                 qPrintable(message));
        // Followed by a sentence that sends the fault to the catalogue's generator.
        QVERIFY(message.size() > kUnsupportedPrefix.size() + 6);
        QVERIFY(message.endsWith(u'.'));

        // The locale route quotes the bare language code as well, not a form with a territory such
        // as fr_FR.
        auto byLocale = kv::lookupAppLocalizations(QLocale(QLocale::French));
        QVERIFY(
            byLocale.errorMessage().startsWith(kUnsupportedPrefix + QStringLiteral("\"fr\". ")));
        QVERIFY(!kv::lookupAppLocalizations(u"").ok());
        // A code that merely begins like a supported one is refused too: english does not fall
        // back to en.
        QVERIFY(!kv::lookupAppLocalizations(u"english").ok());
    }

    void shouldReloadIsAlwaysFalse() {
        kv::AppLocalizationsDelegate other;
        QVERIFY(!AppLocalizations::delegate().shouldReload(other));
        QVERIFY(!AppLocalizations::delegate().shouldReload(AppLocalizations::delegate()));
    }

    void isRightToLeft_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("ar") << QStringLiteral("ar") << true;
        QTest::newRow("ar_SA") << QStringLiteral("ar_SA") << true;
        QTest::newRow("en") << QStringLiteral("en") << false;
        QTest::newRow("hi") << QStringLiteral("hi") << false;
        QTest::newRow("gu") << QStringLiteral("gu") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void isRightToLeft() {
        QFETCH(QString, code);
        QFETCH(bool, rightToLeft);
        QCOMPARE(AppLocalizations::isRightToLeft(code), rightToLeft);
    }

    void ofFollowsTheRoot() {
        QVERIFY(AppLocalizations::setCurrentLocale(u"gu"));
        QCOMPARE(AppLocalizations::of()->localeName(), QStringLiteral("gu"));
        QCOMPARE(AppLocalizations::of()->add(), QStringLiteral("ઉમેરો"));

        QVERIFY(AppLocalizations::setCurrentLocale(u"ar"));
        QCOMPARE(AppLocalizations::of()->text(u"Check Internet Connection"),
                 QStringLiteral("تحقق من اتصال الإنترنت"));

        // A root built with a locale no catalogue supports speaks English.
        QVERIFY(!AppLocalizations::setCurrentLocale(u"fr"));
        // Arabic was current just before, so getting en shows that a refused locale resets the
        // choice to English instead of leaving the previous one in place.
        QCOMPARE(AppLocalizations::of()->localeName(), QStringLiteral("en"));
    }
};

QTEST_GUILESS_MAIN(AppLocalizationsTest)
#include "app_localizations_test.moc"
