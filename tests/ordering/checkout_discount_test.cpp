// The checkout discount: what Apply, the radio switch and Clear leave in the preferences, to the
// exact stored text, and what the rows show.
#include "foundation/app_pref.h"
#include "foundation/number_text.h"
#include "harness/test_folders.h"
#include "ordering/checkout_discount.h"

#include <QTest>

using kv::AppPref;
using kv::CheckoutDiscount;

Q_DECLARE_METATYPE(CheckoutDiscount::Outcome)

namespace {

QString q(const char* text) {
    return QString::fromUtf8(text);
}

// Stands for a preference that was never set.
const QString unset = QStringLiteral("<unset>");

void storeInput(const QString& type, const QString& input) {
    if (input == unset) return;
    if (type == q("Amount"))
        AppPref::setDiscountAmount(input);
    else
        AppPref::setDiscountPercentage(input);
}

} // namespace

class CheckoutDiscountTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::TestFolders> folders;

private slots:
    void init() {
        folders = std::make_unique<kvtest::TestFolders>();
        AppPref::resetForTests();
        QVERIFY(AppPref::init());
    }
    void cleanup() {
        AppPref::resetForTests();
        folders.reset();
    }

    void apply_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("input");
        QTest::addColumn<CheckoutDiscount::Outcome>("outcome");
        QTest::addColumn<QString>("discounted");
        QTest::addColumn<QString>("toBePaid");
        using O = CheckoutDiscount::Outcome;
        // Before each Apply: no discount, the whole total to be paid ("0.00" and "<total>").
        QTest::newRow("amount below total")
            << 250.0 << q("Amount") << q("249") << O::Applied << q("249") << q("1.0");
        QTest::newRow("amount kept as typed")
            << 250.0 << q("Amount") << q("0249") << O::Applied << q("0249") << q("1.0");
        QTest::newRow("amount on a fraction")
            << 104.6 << q("Amount") << q("4") << O::Applied << q("4") << q("100.6");
        QTest::newRow("amount equal to total")
            << 250.0 << q("Amount") << q("250") << O::AmountTooHigh << q("0.00") << q("250.0");
        QTest::newRow("amount above total")
            << 250.0 << q("Amount") << q("900") << O::AmountTooHigh << q("0.00") << q("250.0");
        QTest::newRow("amount zero")
            << 250.0 << q("Amount") << q("0") << O::Applied << q("0") << q("250.0");
        QTest::newRow("amount emptied")
            << 250.0 << q("Amount") << q("") << O::NothingStored << q("0.00") << q("250.0");
        QTest::newRow("amount never typed")
            << 250.0 << q("Amount") << unset << O::NothingStored << q("0.00") << q("250.0");
        QTest::newRow("preset 10%")
            << 200.0 << q("Percentage") << q("10") << O::Applied << q("20.0") << q("180.0");
        QTest::newRow("10% of 250")
            << 250.0 << q("Percentage") << q("10") << O::Applied << q("25.0") << q("225.0");
        QTest::newRow("99% accepted")
            << 200.0 << q("Percentage") << q("99") << O::Applied << q("198.0") << q("2.0");
        QTest::newRow("100% refused") << 200.0 << q("Percentage") << q("100")
                                      << O::PercentageTooHigh << q("0.00") << q("200.0");
        QTest::newRow("0% accepted")
            << 200.0 << q("Percentage") << q("0") << O::Applied << q("0.0") << q("200.0");
        QTest::newRow("after a reset")
            << 250.0 << q("Percentage") << q("0.00") << O::Applied << q("0.0") << q("250.0");
        QTest::newRow("unrounded 15% of 33.33") << 33.33 << q("Percentage") << q("15") << O::Applied
                                                << q("4.9995") << q("28.330499999999997");
        QTest::newRow("percentage not a number")
            << 200.0 << q("Percentage") << q("abc") << O::NothingStored << q("0.00") << q("200.0");
        QTest::newRow("percentage never set")
            << 200.0 << q("Percentage") << unset << O::NothingStored << q("0.00") << q("200.0");
    }
    void apply() {
        QFETCH(double, total);
        QFETCH(QString, type);
        QFETCH(QString, input);
        QFETCH(CheckoutDiscount::Outcome, outcome);
        QFETCH(QString, discounted);
        QFETCH(QString, toBePaid);
        AppPref::setDiscountedAmount(q("0.00"));
        AppPref::setOrderTotalAmount(kv::numberQText(total));
        storeInput(type, input);
        const CheckoutDiscount discount(total, CheckoutDiscount::TotalReset::AsGiven);

        QCOMPARE(discount.apply(type), outcome);
        QCOMPARE(AppPref::getDiscountedAmount(), discounted);
        QCOMPARE(AppPref::getOrderTotalAmount(), toBePaid);
        // A second Apply takes the discount from the same total again: it never compounds.
        QCOMPARE(discount.apply(type), outcome);
        QCOMPARE(AppPref::getDiscountedAmount(), discounted);
        QCOMPARE(AppPref::getOrderTotalAmount(), toBePaid);
    }

    // The radio switch and Clear take the applied discount away; the typed inputs survive as the
    // rules say, and the total comes back rounded or as given.
    void removing_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<int>("reset");
        QTest::addColumn<QString>("restored");
        QTest::newRow("cart total rounded")
            << 99.999 << int(CheckoutDiscount::TotalReset::RoundedToTwoDecimals) << q("100.0");
        QTest::newRow("cart total 105.004")
            << 105.004 << int(CheckoutDiscount::TotalReset::RoundedToTwoDecimals) << q("105.0");
        QTest::newRow("cart sum kept")
            << 0.1 + 0.2 << int(CheckoutDiscount::TotalReset::RoundedToTwoDecimals) << q("0.3");
        QTest::newRow("order total as given")
            << 104.6 << int(CheckoutDiscount::TotalReset::AsGiven) << q("104.6");
        QTest::newRow("order sum as given")
            << 0.1 + 0.2 << int(CheckoutDiscount::TotalReset::AsGiven) << q("0.30000000000000004");
    }
    void removing() {
        QFETCH(double, total);
        QFETCH(int, reset);
        QFETCH(QString, restored);
        const CheckoutDiscount discount(total, CheckoutDiscount::TotalReset(reset));
        AppPref::setDiscountAmount(q("0"));
        AppPref::setDiscountPercentage(q("10"));
        QCOMPARE(discount.applyPercentage(), CheckoutDiscount::Outcome::Applied);

        discount.removeApplied();
        QCOMPARE(AppPref::getDiscountedAmount(), q("0.00"));
        QCOMPARE(AppPref::getOrderTotalAmount(), restored);
        // The chip stays lit after a switch of type.
        QCOMPARE(AppPref::getDiscountPercentage(), q("10"));
        QVERIFY(CheckoutDiscount::isPresetChosen(10));

        QCOMPARE(discount.applyPercentage(), CheckoutDiscount::Outcome::Applied);
        discount.clear();
        QCOMPARE(AppPref::getDiscountedAmount(), q("0.00"));
        QCOMPARE(AppPref::getDiscountPercentage(), q("0.00"));
        QCOMPARE(AppPref::getOrderTotalAmount(), restored);
        QVERIFY(!CheckoutDiscount::isPresetChosen(10));
        // Clear keeps the typed amount: Apply with "Amount" uses it again.
        QCOMPARE(AppPref::getDiscountAmount(), q("0"));
    }

    void clearKeepsTypedAmount() {
        const CheckoutDiscount discount(250.0, CheckoutDiscount::TotalReset::AsGiven);
        CheckoutDiscount::storeTypedAmount(q("40"));
        QCOMPARE(discount.applyAmount(), CheckoutDiscount::Outcome::Applied);
        discount.clear();
        QCOMPARE(AppPref::getOrderTotalAmount(), q("250.0"));
        QCOMPARE(discount.applyAmount(), CheckoutDiscount::Outcome::Applied);
        QCOMPARE(AppPref::getDiscountedAmount(), q("40"));
        QCOMPARE(AppPref::getOrderTotalAmount(), q("210.0"));
    }

    void presets() {
        QStringList labels;
        for (int percent : CheckoutDiscount::presets())
            labels << CheckoutDiscount::presetLabel(percent);
        QCOMPARE(labels, QStringList({q("05%"), q("10%"), q("15%"), q("20%"), q("25%")}));
        CheckoutDiscount::choosePreset(5);
        QCOMPARE(AppPref::getDiscountPercentage(), q("5"));
        QVERIFY(CheckoutDiscount::isPresetChosen(5));
        // Typed "05" is the same number but not the chip's text.
        CheckoutDiscount::storeTypedPercentage(q("05"));
        QVERIFY(!CheckoutDiscount::isPresetChosen(5));
        CheckoutDiscount::storeTypedPercentage(q("10"));
        QVERIFY(CheckoutDiscount::isPresetChosen(10));
    }

    void shownAmount_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("unset") << unset << q("0.00");
        QTest::newRow("reset") << q("0.00") << q("0.00");
        QTest::newRow("typed amount") << q("0249") << q("249.00");
        QTest::newRow("half up") << q("4.9995") << q("5.00");
        QTest::newRow("long fraction") << q("28.330499999999997") << q("28.33");
        QTest::newRow("not a number") << q("abc") << q("0.00");
        QTest::newRow("not finite") << q("inf") << q("0.00");
    }
    void shownAmount() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        const std::optional<QString> value =
            stored == unset ? std::nullopt : std::optional<QString>(stored);
        QCOMPARE(CheckoutDiscount::shownAmount(value), shown);
    }
};

QTEST_GUILESS_MAIN(CheckoutDiscountTest)
#include "checkout_discount_test.moc"
