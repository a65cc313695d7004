/*
 * Pins how numbers are turned into text: the shortest form of a double, the form of a 64-bit
 * integer, and a fixed form with two decimals. Each _data function fills rows that Qt Test feeds
 * one at a time to the test of the same name. The tests share no state, so rows can be added or
 * reordered freely.
 */
#include "foundation/number_text.h"

#include <QTest>

#include <cstdint>

class NumberTextTest : public QObject {
    Q_OBJECT
private slots:
    void shortestForm_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole real") << 120.0 << QStringLiteral("120.0");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0.0");
        QTest::newRow("fraction") << 230.5 << QStringLiteral("230.5");
        // The sum is not the double nearest to 0.3, so all 17 digits are needed to tell the two
        // apart.
        QTest::newRow("binary fraction") << 0.1 + 0.2 << QStringLiteral("0.30000000000000004");
        QTest::newRow("negative") << -12.25 << QStringLiteral("-12.25");
        QTest::newRow("small") << 0.000123 << QStringLiteral("0.000123");
        QTest::newRow("tiny") << 1.5e-7 << QStringLiteral("1.5e-7");
        // This row and the next fix the switch to exponent form: 1e20 is still written out, 1e21
        // is not.
        QTest::newRow("large whole") << 1e20 << QStringLiteral("100000000000000000000.0");
        QTest::newRow("huge") << 1e21 << QStringLiteral("1e+21");
    }
    void shortestForm() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(kv::numberQText(value), text);
        // QCOMPARE allows doubles a tiny relative difference, so the exact digits are pinned by
        // the text comparison before it.
        QCOMPARE(QString::fromStdString(kv::numberText(value)).toDouble(), value);
    }

    void integerForm() {
        QCOMPARE(kv::numberQText(std::int64_t{120}), QStringLiteral("120"));
        QCOMPARE(kv::numberQText(std::int64_t{-7}), QStringLiteral("-7"));
    }

    void twoDecimals_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("tie rounds away") << 0.125 << QStringLiteral("0.13");
        QTest::newRow("pads") << 99.5 << QStringLiteral("99.50");
        // The nearest double lies just under 104.475, so there is no tie to round away from zero.
        QTest::newRow("below the tie") << 104.475 << QStringLiteral("104.47");
        QTest::newRow("whole") << 175.0 << QStringLiteral("175.00");
        QTest::newRow("carry") << 9.995 << QStringLiteral("9.99"); // 9.9949999... as a double
        QTest::newRow("carry over") << 9.999 << QStringLiteral("10.00");
        QTest::newRow("negative tie") << -0.125 << QStringLiteral("-0.13");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0.00");
        // Rounds to zero and must drop the minus sign.
        QTest::newRow("tiny negative") << -0.001 << QStringLiteral("0.00");
        QTest::newRow("large") << 123456789.125 << QStringLiteral("123456789.13");
    }
    void twoDecimals() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(kv::twoDecimalsQ(value), text);
    }
};

QTEST_GUILESS_MAIN(NumberTextTest)
#include "number_text_test.moc"
