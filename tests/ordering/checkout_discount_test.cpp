// The checkout discount: what Apply, the radio switch and Clear leave in the preferences, to the
// exact stored text, and what the rows show.
#include "foundation/app_pref.h"
#include "foundation/number_text.h"
#include "harness/test_folders.h"
#include "ordering/checkout_discount.h"
#include "pref_text_fixture.h"
#include "support/event_turns.h"

#include <QTest>

using kv::AppPref;
using kv::CheckoutDiscount;

namespace {

using kvtest::t;
using preftest::unset;

// Returns without writing for the marker, which keeps "never typed" apart from "emptied": the
// latter does store an empty text. Every type other than "Amount" is written as a percentage.
void storeInput(const QString& type, const QString& input) {
    if (input == unset) return;
    if (type == t("Amount"))
        AppPref::setDiscountAmount(input);
    else
        AppPref::setDiscountPercentage(input);
}

} // namespace

// The discount object holds the total and how to restore it, while the typed inputs, the applied
// discount and the amount to be paid live in AppPref. The tests therefore write preferences, call
// one operation and read the preferences back. init and cleanup run around every data row, so no
// row sees what another stored.
class CheckoutDiscountTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::TestFolders> folders;

private slots:
    // The rows for inputs never typed need preferences without any stored value, so the folders
    // are new and the old state is dropped before AppPref starts again.
    void init() {
        folders = std::make_unique<kvtest::TestFolders>();
        AppPref::resetForTests();
        QVERIFY(AppPref::init());
    }
    // Reverse order of init: the preferences are let go before the folders that were made for
    // them.
    void cleanup() {
        AppPref::resetForTests();
        folders.reset();
    }

    // A typed amount is stored as its own text, while a percentage is stored as the computed
    // number's text. Any outcome but Applied leaves both preferences at their starting values.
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
            << 250.0 << t("Amount") << t("249") << O::Applied << t("249") << t("1.0");
        // The text is kept with its leading zero, but the subtraction uses its value: 250 - 249
        // leaves "1.0".
        QTest::newRow("amount kept as typed")
            << 250.0 << t("Amount") << t("0249") << O::Applied << t("0249") << t("1.0");
        QTest::newRow("amount on a fraction")
            << 104.6 << t("Amount") << t("4") << O::Applied << t("4") << t("100.6");
        // The amount has to be strictly below the total, so equality is already refused and an
        // order cannot be discounted to nothing this way.
        QTest::newRow("amount equal to total")
            << 250.0 << t("Amount") << t("250") << O::AmountTooHigh << t("0.00") << t("250.0");
        QTest::newRow("amount above total")
            << 250.0 << t("Amount") << t("900") << O::AmountTooHigh << t("0.00") << t("250.0");
        // Zero counts as a valid amount. The stored text changes from "0.00" to the typed "0",
        // though the sum to be paid stays the same.
        QTest::newRow("amount zero")
            << 250.0 << t("Amount") << t("0") << O::Applied << t("0") << t("250.0");
        QTest::newRow("amount emptied")
            << 250.0 << t("Amount") << t("") << O::NothingStored << t("0.00") << t("250.0");
        QTest::newRow("amount never typed")
            << 250.0 << t("Amount") << unset << O::NothingStored << t("0.00") << t("250.0");
        QTest::newRow("preset 10%")
            << 200.0 << t("Percentage") << t("10") << O::Applied << t("20.0") << t("180.0");
        QTest::newRow("10% of 250")
            << 250.0 << t("Percentage") << t("10") << O::Applied << t("25.0") << t("225.0");
        QTest::newRow("99% accepted")
            << 200.0 << t("Percentage") << t("99") << O::Applied << t("198.0") << t("2.0");
        // Together with the 99% row this fixes the limit: 99 leaves 2.0 of 200 to pay, 100 is
        // refused.
        QTest::newRow("100% refused") << 200.0 << t("Percentage") << t("100")
                                      << O::PercentageTooHigh << t("0.00") << t("200.0");
        QTest::newRow("0% accepted")
            << 200.0 << t("Percentage") << t("0") << O::Applied << t("0.0") << t("200.0");
        // "0.00" is the text that Clear leaves behind. It reads as 0%, so Apply right after a
        // Clear succeeds and takes nothing off.
        QTest::newRow("after a reset")
            << 250.0 << t("Percentage") << t("0.00") << O::Applied << t("0.0") << t("250.0");
        // Nothing is rounded on the way: 15% of 33.33 is 4.9995, and the subtraction keeps its
        // binary remainder, 28.330499999999997. Rounding is left to shownAmount.
        QTest::newRow("unrounded 15% of 33.33") << 33.33 << t("Percentage") << t("15") << O::Applied
                                                << t("4.9995") << t("28.330499999999997");
        // Text that is no number gives the same outcome as an input that is absent.
        QTest::newRow("percentage not a number")
            << 200.0 << t("Percentage") << t("abc") << O::NothingStored << t("0.00") << t("200.0");
        QTest::newRow("percentage never set")
            << 200.0 << t("Percentage") << unset << O::NothingStored << t("0.00") << t("200.0");
    }
    void apply() {
        QFETCH(double, total);
        QFETCH(QString, type);
        QFETCH(QString, input);
        QFETCH(CheckoutDiscount::Outcome, outcome);
        QFETCH(QString, discounted);
        QFETCH(QString, toBePaid);
        // Seeds the state before Apply. Refused and empty inputs are expected to leave exactly
        // these two texts.
        AppPref::setDiscountedAmount(t("0.00"));
        // The same formatting as in the expected column, so 250 is seeded as "250.0" and an
        // untouched total compares equal.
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
        // The reset mode travels as an int and is cast back in removing().
        QTest::addColumn<double>("total");
        QTest::addColumn<int>("reset");
        QTest::addColumn<QString>("restored");
        QTest::newRow("cart total rounded")
            << 99.999 << int(CheckoutDiscount::TotalReset::RoundedToTwoDecimals) << t("100.0");
        QTest::newRow("cart total 105.004")
            << 105.004 << int(CheckoutDiscount::TotalReset::RoundedToTwoDecimals) << t("105.0");
        // 0.1 + 0.2 is 0.30000000000000004 as a double. The rounded mode restores "0.3", while the
        // last row shows the given mode keeping every digit.
        QTest::newRow("cart sum kept")
            << 0.1 + 0.2 << int(CheckoutDiscount::TotalReset::RoundedToTwoDecimals) << t("0.3");
        QTest::newRow("order total as given")
            << 104.6 << int(CheckoutDiscount::TotalReset::AsGiven) << t("104.6");
        QTest::newRow("order sum as given")
            << 0.1 + 0.2 << int(CheckoutDiscount::TotalReset::AsGiven) << t("0.30000000000000004");
    }
    // Applies 10% first so that there is something to take away, then checks the two ways of
    // removing it one after the other on the same object.
    void removing() {
        QFETCH(double, total);
        QFETCH(int, reset);
        QFETCH(QString, restored);
        const CheckoutDiscount discount(total, CheckoutDiscount::TotalReset(reset));
        AppPref::setDiscountAmount(t("0"));
        AppPref::setDiscountPercentage(t("10"));
        QCOMPARE(discount.applyPercentage(), CheckoutDiscount::Outcome::Applied);

        // Takes back the applied discount and the total but not the typed percentage, which is why
        // the next applyPercentage succeeds without new input.
        discount.removeApplied();
        QCOMPARE(AppPref::getDiscountedAmount(), t("0.00"));
        QCOMPARE(AppPref::getOrderTotalAmount(), restored);
        // The chip stays lit after a switch of type.
        QCOMPARE(AppPref::getDiscountPercentage(), t("10"));
        QVERIFY(CheckoutDiscount::isPresetChosen(10));

        QCOMPARE(discount.applyPercentage(), CheckoutDiscount::Outcome::Applied);
        // Goes further than removeApplied: the stored percentage returns to "0.00" as well, so the
        // 10% chip goes out.
        discount.clear();
        QCOMPARE(AppPref::getDiscountedAmount(), t("0.00"));
        QCOMPARE(AppPref::getDiscountPercentage(), t("0.00"));
        QCOMPARE(AppPref::getOrderTotalAmount(), restored);
        QVERIFY(!CheckoutDiscount::isPresetChosen(10));
        // Clear keeps the typed amount: Apply with "Amount" uses it again.
        QCOMPARE(AppPref::getDiscountAmount(), t("0"));
    }

    // With 40 off 250 the total is 210. Clear brings back 250.0, and the second Apply reaches
    // 210.0 from the amount still stored, without typing it again.
    void clearKeepsTypedAmount() {
        const CheckoutDiscount discount(250.0, CheckoutDiscount::TotalReset::AsGiven);
        CheckoutDiscount::storeTypedAmount(t("40"));
        QCOMPARE(discount.applyAmount(), CheckoutDiscount::Outcome::Applied);
        discount.clear();
        QCOMPARE(AppPref::getOrderTotalAmount(), t("250.0"));
        QCOMPARE(discount.applyAmount(), CheckoutDiscount::Outcome::Applied);
        QCOMPARE(AppPref::getDiscountedAmount(), t("40"));
        QCOMPARE(AppPref::getOrderTotalAmount(), t("210.0"));
    }

    // The label is padded to two digits, "05%", but choosing the chip stores the bare "5".
    void presets() {
        QStringList labels;
        for (int percent : CheckoutDiscount::presets())
            labels << CheckoutDiscount::presetLabel(percent);
        QCOMPARE(labels, QStringList({t("05%"), t("10%"), t("15%"), t("20%"), t("25%")}));
        CheckoutDiscount::choosePreset(5);
        QCOMPARE(AppPref::getDiscountPercentage(), t("5"));
        QVERIFY(CheckoutDiscount::isPresetChosen(5));
        // Typed "05" is the same number but not the chip's text.
        CheckoutDiscount::storeTypedPercentage(t("05"));
        QVERIFY(!CheckoutDiscount::isPresetChosen(5));
        // Here the typed text and the chip's text are the same, so typing lights the chip just as
        // a tap would.
        CheckoutDiscount::storeTypedPercentage(t("10"));
        QVERIFY(CheckoutDiscount::isPresetChosen(10));
    }

    // The shown text has two decimals whatever was stored, and falls back to "0.00" when there is
    // no usable number.
    void shownAmount_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("unset") << unset << t("0.00");
        QTest::newRow("reset") << t("0.00") << t("0.00");
        QTest::newRow("typed amount") << t("0249") << t("249.00");
        // 4.9995 lies above 4.995, so it goes to 5.00 without being a tie at two decimals.
        QTest::newRow("half up") << t("4.9995") << t("5.00");
        QTest::newRow("long fraction") << t("28.330499999999997") << t("28.33");
        QTest::newRow("not a number") << t("abc") << t("0.00");
        QTest::newRow("not finite") << t("inf") << t("0.00");
    }
    void shownAmount() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // The column cannot hold an empty optional, so the marker is turned back into one here.
        const std::optional<QString> value =
            stored == unset ? std::nullopt : std::optional<QString>(stored);
        QCOMPARE(CheckoutDiscount::shownAmount(value), shown);
    }
};

QTEST_GUILESS_MAIN(CheckoutDiscountTest)
#include "checkout_discount_test.moc"
