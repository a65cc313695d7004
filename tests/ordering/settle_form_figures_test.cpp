// The phone settle form's figures: what each discount action leaves in the preferences and what
// the rows show, the mobile each page gives the order, and a payment tile on a stored take-away
// order changing that order in place.
#include "foundation/app_pref.h"
#include "harness/test_folders.h"
#include "ordering/checkout_discount.h"
#include "ordering/settle_form_figures.h"
#include "settle_fixture.h"
#include "support/event_turns.h"

#include <QTest>

using kv::AppPref;
using kv::CheckoutDiscount;
using kv::SettleFormFigures;

namespace {

using kvtest::t;

// The page's opener: no discount, the whole total to be paid.
void openPage(double total) {
    // The refused and empty rows expect these very texts afterwards: "0.00" for the discount, and
    // for a total of 250 the "250.0" that numberQText writes.
    AppPref::setDiscountAmount(t("0.00"));
    AppPref::setDiscountPercentage(t("0.00"));
    AppPref::setDiscountedAmount(t("0.00"));
    AppPref::setOrderTotalAmount(kv::numberQText(total));
}

} // namespace

// Qt runs init() and cleanup() around each data row as well as around each plain test, so a
// discount stored by one row cannot reach the next. The figures are checked through the
// preferences, since that is where the discount actions leave their result.
class SettleFormFiguresTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::TestFolders> folders;

private slots:
    // When the QVERIFY here fails, Qt skips the test function for that row, so no figure is
    // compared against preferences that did not start.
    void init() {
        folders = std::make_unique<kvtest::TestFolders>();
        AppPref::resetForTests();
        QVERIFY(AppPref::init());
    }
    // Undoes init() in reverse: the preferences are reset while their folders still stand. Qt also
    // calls this after a QCOMPARE has left a test early.
    void cleanup() {
        AppPref::resetForTests();
        folders.reset();
    }

    void apply_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("input");
        QTest::addColumn<CheckoutDiscount::Outcome>("outcome");
        // This column and the next hold the raw preference texts; the two "shown" columns hold the
        // same figures with two decimals.
        QTest::addColumn<QString>("discounted");
        QTest::addColumn<QString>("toBePaid");
        QTest::addColumn<QString>("shownDiscount");
        QTest::addColumn<QString>("shownToBePaid");
        using O = CheckoutDiscount::Outcome;
        // The typed "50" is stored untouched, while the rest is calculated, 250 - 50, and so gets
        // the number form "200.0".
        QTest::newRow("amount kept as typed") << 250.0 << t("Amount") << t("50") << O::Applied
                                              << t("50") << t("200.0") << t("50.00") << t("200.00");
        // The limit is exclusive: a discount of 250 on a total of 250 is already refused, and both
        // preferences keep the opener's texts.
        QTest::newRow("amount equal to total refused")
            << 250.0 << t("Amount") << t("250") << O::AmountTooHigh << t("0.00") << t("250.0")
            << t("0.00") << t("250.00");
        // 250 * 10 / 100 = 25, which leaves 225. Both figures are calculated here, so both carry
        // the ".0".
        QTest::newRow("ten percent") << 250.0 << t("Percentage") << t("10") << O::Applied
                                     << t("25.0") << t("225.0") << t("25.00") << t("225.00");
        // The stored discount keeps the full double, tail included. Rounding happens only for
        // display: 309.9969 is shown as 310.00, and 23.33 + 310.00 still gives 333.33.
        QTest::newRow("percentage not rounded")
            << 333.33 << t("Percentage") << t("7") << O::Applied << t("23.333099999999998")
            << t("309.9969") << t("23.33") << t("310.00");
        // 14.9985 is shown as 15.00 and 84.9915 as 84.99. A discount rounded before the
        // subtraction would store 84.99 in place of 84.9915.
        QTest::newRow("fifteen percent of 99.99")
            << 99.99 << t("Percentage") << t("15") << O::Applied << t("14.9985") << t("84.9915")
            << t("15.00") << t("84.99");
        // Together with the next row this fixes the upper limit: 99 leaves 1.0 to pay, 100 is
        // refused.
        QTest::newRow("99 percent accepted") << 100.0 << t("Percentage") << t("99") << O::Applied
                                             << t("99.0") << t("1.0") << t("99.00") << t("1.00");
        QTest::newRow("100 percent refused")
            << 100.0 << t("Percentage") << t("100") << O::PercentageTooHigh << t("0.00")
            << t("100.0") << t("0.00") << t("100.00");
        // An empty entry has an outcome of its own, so the caller can tell it from a refusal for
        // being too high.
        QTest::newRow("emptied entry does nothing")
            << 250.0 << t("Amount") << t("") << O::NothingStored << t("0.00") << t("250.0")
            << t("0.00") << t("250.00");
    }
    // Follows the form's two steps: the typed text is stored first, then apply() works out the
    // discount. Only the type is passed to apply(), so the figure must have been stored before the
    // call.
    void apply() {
        QFETCH(double, total);
        QFETCH(QString, type);
        QFETCH(QString, input);
        openPage(total);
        if (type == t("Amount"))
            CheckoutDiscount::storeTypedAmount(input);
        else
            CheckoutDiscount::storeTypedPercentage(input);
        const CheckoutDiscount form(total, CheckoutDiscount::TotalReset::AsGiven);
        QFETCH(CheckoutDiscount::Outcome, outcome);
        QFETCH(QString, discounted);
        QFETCH(QString, toBePaid);
        QFETCH(QString, shownDiscount);
        QFETCH(QString, shownToBePaid);
        QCOMPARE(form.apply(type), outcome);
        // An unset preference turns into "<unset>", which matches no row and shows up readably in
        // the failure message.
        QCOMPARE(AppPref::getDiscountedAmount().value_or(t("<unset>")), discounted);
        QCOMPARE(AppPref::getOrderTotalAmount().value_or(t("<unset>")), toBePaid);
        QCOMPARE(CheckoutDiscount::shownAmount(AppPref::getDiscountedAmount()), shownDiscount);
        QCOMPARE(CheckoutDiscount::shownAmount(AppPref::getOrderTotalAmount()), shownToBePaid);
    }

    // The open-order form's "Clear" and the radio switch keep the chosen chip; the quick and
    // delivery pages' "Clear" drops it. All three take the discount off.
    void clearAndSwitch_data() {
        QTest::addColumn<bool>("pageClear");
        QTest::addColumn<QString>("percentageAfter");
        QTest::newRow("form Clear and radio switch") << false << t("10");
        QTest::newRow("quick and delivery Clear") << true << t("0.00");
    }
    // Applies ten percent to 250 and takes it off again in one of two ways: clear() when pageClear
    // is set, removeApplied() otherwise.
    void clearAndSwitch() {
        QFETCH(bool, pageClear);
        openPage(250.0);
        CheckoutDiscount::choosePreset(10);
        const CheckoutDiscount form(250.0, CheckoutDiscount::TotalReset::AsGiven);
        QCOMPARE(form.applyPercentage(), CheckoutDiscount::Outcome::Applied);
        // The total has to have moved to 225.0 first; otherwise the check for 250.0 further down
        // would pass even if taking the discount off did nothing.
        QCOMPARE(AppPref::getOrderTotalAmount(), t("225.0"));
        if (pageClear)
            form.clear();
        else
            form.removeApplied();
        QCOMPARE(AppPref::getDiscountedAmount(), t("0.00"));
        QCOMPARE(AppPref::getOrderTotalAmount(), t("250.0"));
        QFETCH(QString, percentageAfter);
        QCOMPARE(AppPref::getDiscountPercentage(), percentageAfter);
        // The chip goes with the stored percentage: it still counts as chosen while "10" is kept,
        // and no longer once "0.00" is written.
        QCOMPARE(CheckoutDiscount::isPresetChosen(10), !pageClear);
    }

    void mobile_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("mobile");
        // The enum travels through the table as an int and is cast back in mobile(), so it needs
        // no column type of its own.
        const int withCountry = int(SettleFormFigures::MobileForm::DialCodeNumberCountry);
        const int joined = int(SettleFormFigures::MobileForm::DialCodeNumber);
        // The dial code loses its plus sign, and hyphens separate dial code, number and country.
        QTest::newRow("quick settle") << withCountry << t("9876543210") << t("91-9876543210-IN");
        QTest::newRow("delivery and open order") << joined << t("9876543210") << t("919876543210");
        // Without a number the whole mobile is empty. Neither "91--IN" nor a bare "91" may reach
        // the order.
        QTest::newRow("emptied number, quick") << withCountry << t("") << t("");
        QTest::newRow("emptied number, joined") << joined << t("") << t("");
    }
    void mobile() {
        QFETCH(int, form);
        QFETCH(QString, number);
        QFETCH(QString, mobile);
        const PhoneNumber typed{t("+91"), number, t("IN")};
        QCOMPARE(SettleFormFigures::mobile(SettleFormFigures::MobileForm(form), typed), mobile);
    }

    // The stored "180.0" is shown with two decimals, and no blank stands between currency and
    // figure.
    void dueTitle() {
        AppPref::setShopCurrency(t("Rs."));
        AppPref::setOrderTotalAmount(t("180.0"));
        QCOMPARE(SettleFormFigures::dueTitle(t("Due")), t("Due: Rs.180.00"));
    }

    // A tile on a stored take-away order with two KOTs: the header and customer change, the
    // KOTs and the order list do not.
    void storedPaymentInPlace() {
        // The order is placed once and then added to, which makes the two KOTs counted below.
        settletest::SettleRun run;
        run.placeOpenOrder(t("Take Away"), t("700"));
        run.addItems({settletest::Coffee});
        QVERIFY(run.hub().updateOfflineOrderStatus(t("700"), run.hub().cartItemList(),
                                                   run.hub().cartTaxList(),
                                                   run.hub().cartTotalAmount()));
        // With the cart emptied, the KOTs that remain after the payment can only be those of the
        // stored order.
        run.hub().clearCartItems();
        const auto before = run.openOrder(t("700"));
        QVERIFY(before);
        // The id list and the KOT counter are noted beforehand, because a payment that placed the
        // order anew would move them.
        const QStringList idList = AppPref::getOfflineOrderIdList();
        const qint64 kotCount = AppPref::getKotCount().value_or(0);

        // The new details come from two places: name and mobile from the hub, payment method and
        // discount from the preferences.
        run.hub().settleNameController().setText(t("Ravi"));
        run.hub().setSettleMobileWithCode(t("919876543210"));
        AppPref::setPaymentMethod(222);
        AppPref::setDiscountedAmount(t("5"));
        QVERIFY(SettleFormFigures::updateStoredPayment(run.hub(), t("700")));

        const auto after = run.openOrder(t("700"));
        QVERIFY(after->kotList == before->kotList);
        QCOMPARE(after->kotList.size(), std::size_t(2));
        // The method is stored twice, as the name "Card" and as the number 222, and both have to
        // change together.
        QCOMPARE(after->orderDetails.value("payment_method", std::string()), std::string("Card"));
        QCOMPARE(after->orderDetails.value("payment_method_id", 0), 222);
        QCOMPARE(after->orderDetails.value("discounted_amount", std::string()), std::string("5"));
        QCOMPARE(after->customerDetails.value("user_name", std::string()), std::string("Ravi"));
        QCOMPARE(after->customerDetails.value("user_mobile", std::string()),
                 std::string("919876543210"));
        QCOMPARE(AppPref::getOfflineOrderIdList(), idList);
        QCOMPARE(AppPref::getKotCount().value_or(0), kotCount);

        // An order number that is not in the store is reported with false.
        QVERIFY(!SettleFormFigures::updateStoredPayment(run.hub(), t("999")));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(SettleFormFiguresTest)
#include "settle_form_figures_test.moc"
