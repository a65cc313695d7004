// The shop-details answer as the account-deletion page reads it: the number its code would go to,
// or nothing to confirm against.
#include "signup/account_deletion.h"

#include <QTest>

#include <optional>

using OptionalText = std::optional<QString>;

// Lets a column hold a number or its absence, so a missing number stays distinct from an empty
// one.
Q_DECLARE_METATYPE(OptionalText)

class AccountDeletionTest : public QObject {
    Q_OBJECT

private slots:
    void readShop_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<OptionalText>("number");
        const OptionalText none;
        // The optional parameter converts both a QString and none to the column's declared type,
        // which QTest requires of each streamed value.
        const auto row = [](const char* name, const char* answer, OptionalText number) {
            QTest::newRow(name) << QString::fromUtf8(answer) << number;
        };
        row("text number", R"({"ShopName":"Kavrello","MobileNo":"9876543210"})",
            QStringLiteral("+919876543210"));
        row("whole number", R"({"MobileNo":9876543210})", QStringLiteral("+919876543210"));
        // The prefix is joined to the text untrimmed, inner and leading spaces included, yet text
        // of spaces alone, as in the next row, gives no shop.
        row("kept as sent", R"({"MobileNo":" 98765 43210"})", QStringLiteral("+91 98765 43210"));
        row("blank", R"({"MobileNo":"  "})", none);
        row("real number", R"({"MobileNo":98765.5})", none);
        row("null", R"({"MobileNo":null})", none);
        row("missing", R"({"ShopName":"Kavrello"})", none);
        row("a list", R"([{"MobileNo":"9876543210"}])", none);
        row("not JSON", "Failed to load..!!", none);
        row("empty", "", none);
    }
    void readShop() {
        QFETCH(QString, answer);
        QFETCH(OptionalText, number);
        const std::optional<kv::DeletionShop> shop = kv::AccountDeletion::readShop(answer);
        QCOMPARE(shop ? OptionalText(shop->displayedNumber) : OptionalText(), number);
        // The record must hold the whole answer, not just the number. ordered_json keeps the key
        // order, so the two dumps match only if the fields also stay in the order sent.
        if (shop)
            QCOMPARE(shop->record.dump(),
                     nlohmann::ordered_json::parse(answer.toStdString()).dump());
    }
};

QTEST_GUILESS_MAIN(AccountDeletionTest)
#include "account_deletion_test.moc"
