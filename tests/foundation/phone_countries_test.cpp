/*
 * Checks the table of countries behind phone entry: number validation, lookup by code, and search.
 * Validation and search run from data rows, while the message overrides and the lookup rules are
 * checked directly. Countries are named by their two-letter codes, and the tests keep no state
 * between them.
 */
#include "foundation/phone_countries.h"
#include "support/event_turns.h"

#include <QTest>

namespace {

using kvtest::t;
// "IN ID" -> {"IN", "ID"}
QStringList codes(const char* list) {
    // SkipEmptyParts makes codes("") an empty list instead of a list holding one empty code, so a
    // row can exclude nothing.
    return t(list).split(u' ', Qt::SkipEmptyParts);
}

} // namespace

class PhoneCountriesTest : public QObject {
    Q_OBJECT
private slots:
    void validate_data() {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("error");
        const QString empty = PhoneCountries::enterValidNumber();
        const QString length = PhoneCountries::invalidMobileNumber();
        QTest::newRow("India, ten digits") << t("IN") << t("9876543210") << QString();
        QTest::newRow("India, nine digits") << t("IN") << t("987654321") << length;
        QTest::newRow("India, eleven digits") << t("IN") << t("98765432101") << length;
        QTest::newRow("emptied") << t("IN") << t("") << empty;
        // Ten characters with the blank, so the length alone would pass for India; the blank must
        // bring the "enter a valid number" message.
        QTest::newRow("not digits") << t("IN") << t("98765 4321") << empty;
        QTest::newRow("UAE, nine digits") << t("AE") << t("501234567") << QString();
        QTest::newRow("UK, ten digits") << t("GB") << t("7400123456") << QString();
    }
    void validate() {
        QFETCH(QString, country);
        QFETCH(QString, number);
        QFETCH(QString, error);
        const auto found = PhoneCountries::byCode(country);
        QVERIFY(found);
        // An accepted number gives no value, which value_or turns into the empty text that the
        // valid rows expect.
        QCOMPARE(PhoneCountries::validate(*found, number).value_or(QString()), error);
    }

    // The third argument replaces the message for an empty number and the fourth the one for a
    // wrong length. An empty replacement silences that error, so validate returns no value at all,
    // and silencing one leaves the other in force.
    void silencedMessages() {
        const PhoneCountry india = *PhoneCountries::byCode(QStringLiteral("IN"));
        QVERIFY(!PhoneCountries::validate(india, QString(), QString()));
        QVERIFY(!PhoneCountries::validate(india, QStringLiteral("123"), QString(), QString()));
        QCOMPARE(*PhoneCountries::validate(india, QStringLiteral("123"), QString(),
                                           QStringLiteral("Too short")),
                 QStringLiteral("Too short"));
    }

    void lookup() {
        // Lower case finds the country too.
        QCOMPARE(PhoneCountries::byCode(QStringLiteral("in"))->dialCode, QStringLiteral("+91"));
        QVERIFY(!PhoneCountries::byCode(QStringLiteral("null")));
        QCOMPARE(PhoneCountries::fallback().code, QStringLiteral("IN"));
        // Rules each entry must keep: a dial code with its plus sign, a two-letter code, and a
        // length range that is positive and not reversed.
        for (const auto& country : PhoneCountries::all()) {
            QVERIFY2(country.dialCode.startsWith(u'+') && country.code.size() == 2 &&
                         country.minLength > 0 && country.minLength <= country.maxLength,
                     qPrintable(country.code));
        }
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("includes");
        QTest::addColumn<QStringList>("excludes");
        QTest::newRow("part of a name") << t("ind") << codes("IN ID") << codes("US");
        QTest::newRow("code") << t("ae") << codes("AE") << codes("IN");
        QTest::newRow("dial code") << t("+971") << codes("AE") << codes("IN");
        // Digits match without the plus sign. "91" is in +91 but not in +971, where a 7 stands
        // between.
        QTest::newRow("dial digits") << t("91") << codes("IN") << codes("AE");
        // Blanks count as no filter, so countries from across the list must all be found.
        QTest::newRow("nothing typed") << t("  ") << codes("IN US ZW") << codes("");
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, includes);
        QFETCH(QStringList, excludes);
        QStringList found;
        for (const auto& country : PhoneCountries::search(text))
            found.append(country.code);
        for (const auto& code : includes)
            QVERIFY2(found.contains(code), qPrintable(code));
        for (const auto& code : excludes)
            QVERIFY2(!found.contains(code), qPrintable(code));
    }
};

QTEST_GUILESS_MAIN(PhoneCountriesTest)
#include "phone_countries_test.moc"
