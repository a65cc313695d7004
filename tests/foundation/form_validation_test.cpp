/*
 * Pins down which form inputs pass and which message the others get. A table feeds value, kind and
 * enabled flag to a single check, and the expected messages are read from the class itself, so the
 * rows hold whatever the wording is. The wording is fixed separately in the last test.
 */
#include "foundation/form_validation.h"

#include <QTest>

class FormValidationTest : public QObject {
    Q_OBJECT
private slots:
    void validate_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<bool>("enabled");
        // The expected message is compared after a pass has been turned into an empty string, so
        // one column serves both outcomes.
        QTest::addColumn<QString>("error"); // empty: passes

        const QString name = FormValidation::enterValidName();
        const QString number = FormValidation::enterValidNumber();
        // Names may hold unaccented Latin letters, digits and blanks, but need at least one
        // character that is not a blank. Outer blanks are accepted as they are.
        QTest::newRow("name with a blank")
            << QStringLiteral("Table 7") << false << true << QString();
        QTest::newRow("name of digits") << QStringLiteral("123") << false << true << QString();
        QTest::newRow("name with outer blanks")
            << QStringLiteral(" Veg ") << false << true << QString();
        QTest::newRow("name of blanks only") << QStringLiteral("   ") << false << true << name;
        QTest::newRow("empty name") << QStringLiteral("") << false << true << name;
        QTest::newRow("no name") << QString() << false << true << name;
        // Letters outside ASCII are refused, so a check by Unicode letter class would break this
        // row and the next.
        QTest::newRow("accented name") << QStringLiteral("Caf\u00E9") << false << true << name;
        QTest::newRow("Arabic name")
            << QStringLiteral("\u0637\u0627\u0648\u0644\u0629") << false << true << name;
        QTest::newRow("name with a hyphen") << QStringLiteral("Table-7") << false << true << name;
        // In a regular expression a plain $ also matches before a final newline, so the pattern
        // has to be tied to the very end of the text. The number rows repeat this case.
        QTest::newRow("name with a trailing newline")
            << QStringLiteral("Table\n") << false << true << name;
        // The enabled flag has no effect on names; it matters for numbers, as the last rows show.
        QTest::newRow("disabled name still checked")
            << QStringLiteral("   ") << false << false << name;

        // A number needs digits before the point and, if there is a point, one or two digits after
        // it: 12.5 and 12.50 pass, 12. and 12.505 do not. Signs, commas and blanks are refused.
        QTest::newRow("one decimal") << QStringLiteral("12.5") << true << true << QString();
        QTest::newRow("two decimals") << QStringLiteral("12.50") << true << true << QString();
        QTest::newRow("whole number") << QStringLiteral("12") << true << true << QString();
        QTest::newRow("three decimals") << QStringLiteral("12.505") << true << true << number;
        QTest::newRow("no whole part") << QStringLiteral(".5") << true << true << number;
        QTest::newRow("bare point") << QStringLiteral("12.") << true << true << number;
        QTest::newRow("negative") << QStringLiteral("-3") << true << true << number;
        QTest::newRow("decimal comma") << QStringLiteral("12,5") << true << true << number;
        QTest::newRow("blank before") << QStringLiteral(" 12") << true << true << number;
        QTest::newRow("trailing newline") << QStringLiteral("12.5\n") << true << true << number;
        QTest::newRow("empty number") << QStringLiteral("") << true << true << number;
        QTest::newRow("no number") << QString() << true << true << number;

        // A disabled number field passes with content that fails when enabled, and also when null.
        QTest::newRow("disabled negative") << QStringLiteral("-3") << true << false << QString();
        QTest::newRow("disabled three decimals")
            << QStringLiteral("12.505") << true << false << QString();
        QTest::newRow("disabled empty") << QString() << true << false << QString();
    }
    void validate() {
        QFETCH(QString, value);
        QFETCH(bool, isNumber);
        QFETCH(bool, enabled);
        QFETCH(QString, error);
        QCOMPARE(FormValidation::validate(value, isNumber, enabled).value_or(QString()), error);
    }

    void messagesAreExact() {
        // Neither message may become empty, or a refusal would look like a pass in the table
        // above.
        QCOMPARE(FormValidation::enterValidName(), QStringLiteral("Enter Valid Name*"));
        QCOMPARE(FormValidation::enterValidNumber(), QStringLiteral("Enter Valid Number*"));
    }
};

QTEST_GUILESS_MAIN(FormValidationTest)
#include "form_validation_test.moc"
