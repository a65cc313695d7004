// The three phone settle pages as a cashier drives them, through the real amount-paid keypad to
// the stored order and the printer: the quick settle page, the delivery page with its address and
// the open-order page with its prefill and payment tiles; and their pictures at phone width.
#include "checkout_fixture.h"

#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/phone_number_field.h"
#include "harness/task_wait.h"
#include "menu/order_records.h"
#include "ordering/screens/delivery_settle_order_m.h"
#include "ordering/screens/quick_settle_order_m.h"
#include "ordering/screens/settle_form_m.h"
#include "ordering/screens/settle_order_m.h"
#include "support/printed_tickets.h"
#include "support/snapshot/snapshot.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace checkouttest;
using kv::AppPref;

namespace {

// One dish at 200 with no tax, so the figures read plainly.
Json settlePagesMenu() {
    // With its tax list emptied, one dish makes exactly 200.00 due and 10 % off makes 180.00.
    Json thali = menutest::item(101, "Thali", 200);
    thali["item_tax_list"] = Json::array();
    return Json::array({menutest::category(1, "Snacks", Json::array({thali}))});
}

// Used for defaults and expected values alike, so that both sides of a QCOMPARE on a JSON field
// are std::string.
std::string s(const char* text) {
    return text;
}

// Unlike a plain checkout, this run opens the phone window in its constructor. The test page is
// then the only route, so a settle page pushed by open() stands at depth 2.
struct SettlePagesRun : Checkout {
    int nextOrderNumber = 501;
    kvtest::PrintedTickets tickets{printer()};
    SettlePagesRun() : Checkout(settlePagesMenu()) {
        hub().setOrderIdSource([this] { return nextOrderNumber++; });
        general().checkNetwork();
        connectivity->deliver(t("none"));
        show(kvtest::phoneWindow);
    }

    // What the cart page's settle buttons do before they open a page.
    void resetDiscount() {
        hub().discountAmountController().clear();
        hub().discountPercentController().clear();
        AppPref::setDiscountAmount(t("0.00"));
        AppPref::setDiscountPercentage(t("0.00"));
        AppPref::setDiscountedAmount(t("0.00"));
    }
    // Hands the page to the navigator and returns the same pointer for lookups. Use it only while
    // the page is up: once it has given way to the keypad or the cart page, the tests go through
    // dialog() or the navigator.
    template <typename Page> Page* open(Page* created) {
        navigator()->push(created);
        settle();
        return created;
    }

    // Gives only a visible panel, which lets the delivery test use a null result as proof that the
    // keypad did not open.
    QWidget* dialog(const char* name) const {
        for (auto* panel : window()->findChildren<kv::AlertDialogPanel*>())
            if (panel->isVisible() && panel->objectName() == QLatin1String(name)) return panel;
        return nullptr;
    }
    template <typename T> T* in(QWidget* where, const char* name) const {
        return where ? where->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    // Also demands that the button is visible, so a button inside a closed section fails here by
    // name. That is why the discount tests click the header first. A failure returns from this
    // helper only, not from the test.
    void click(QWidget* where, const char* name) {
        auto* button = in<QAbstractButton>(where, name);
        QVERIFY2(button && button->isVisible(), name);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    // Sends real key presses, so validators and change handlers run, and adds to what the field
    // already holds: " Kumar" typed after a prefilled "Asha" gives "Asha Kumar".
    void type(QWidget* where, const char* name, const QString& text) {
        auto* edit = in<QLineEdit>(where, name);
        QVERIFY2(edit, name);
        QTest::keyClicks(edit, text);
        settle();
    }
    QString title(QWidget* page) { return in<QLabel>(page, "settleFormTitle")->text(); }
    QString row(QWidget* page, const char* name) { return in<QLabel>(page, name)->text(); }

    // Keys an amount on the keypad (none: empty) and settles through the change dialog.
    void payOnKeypad(const QString& amount, const char* changeDialog, const char* settleButton) {
        QWidget* keypad = dialog("billSettleAlertDialog");
        QVERIFY(keypad);
        // Each digit picks its key by name, so '2' clicks "settleKeypadKey2". An empty amount
        // clicks no key and goes straight to Settle.
        for (QChar digit : amount)
            click(keypad, qPrintable(QStringLiteral("settleKeypadKey") + digit));
        click(keypad, "settleKeypadSettle");
        // The caller names the dialog it expects. If the keypad led elsewhere, the lookup gives
        // null and the click fails with the settle button's name.
        click(dialog(changeDialog), settleButton);
    }

    // A take-away order stored earlier with this customer, one KOT per cart.
    void storeTakeAway(const QString& number, const QString& name, const QString& mobile,
                       int kots = 1) {
        // Method, name, mobile and cart must be in the hub before getOrderObj() is called, since
        // that call takes no arguments and has only the hub to build the order from.
        hub().updateSelectedOrderMethod(t("Take Away"));
        hub().customerNameController().setText(name);
        hub().setCustomerMobileWithCode(mobile);
        addPlainItems({0});
        // The insert is a task, so it is waited for; the order has to be in the store before
        // anything below updates or selects it.
        QVERIFY(kvtest::waitForTask(
            hub().insertIntoOfflineOrderList(number, hub().getOrderObj(), false)));
        // Starts at 1 because the insert already made the first KOT. With kots = 2 the loop runs
        // once, sending the same cart again, and the order comes to 400.
        for (int kot = 1; kot < kots; ++kot)
            QVERIFY(hub().updateOfflineOrderStatus(number, hub().cartItemList(),
                                                   hub().cartTaxList(), hub().cartTotalAmount()));
        // The cart and the name are emptied again, so whatever the settle page shows for this
        // customer has to come from the stored order or the history.
        hub().clearCartItems();
        hub().customerNameController().clear();
        // The order is selected first because initOldKotList() is not told which order to load.
        AppPref::setSelectedOrderId(number);
        hub().initOldKotList();
    }
    // What the cart page stores before it opens the open-order page; gives the page's total.
    QString prepareStoredSettle() {
        // The discount goes first, so that no earlier reduction can get into the order rebuilt
        // from the hub on the next line.
        resetDiscount();
        const auto order = kv::SettleFormFigures::rebuiltStoredOrder(hub());
        // If the order cannot be rebuilt, the total is empty and neither preference is written.
        if (!order) return {};
        AppPref::setSelectedOrderObj(QString::fromStdString(order.value().dump()));
        const QString total = kv::SettleFormFigures::orderTotalText(order.value());
        // The same text goes to the preference and to the caller, who passes it to the page, so
        // both start from one total.
        AppPref::setOrderTotalAmount(total);
        return total;
    }
};

} // namespace

class SettlePagesMTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    // A quick-settled take-away cart: 10 % off, Card, no name, an Indian mobile; the keypad asks
    // for the discounted due and the stored order carries all of it. Printed in either printing
    // mode, not at all without one.
    void quickSettleToTheStoredOrder_data() {
        // Modes 1 and 2 must both give a single combined ticket; for this settle, manual printing
        // still prints at once.
        QTest::addColumn<int>("printingMode");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("manual") << 1 << QStringList{t("billAndKot 501 AB-1")};
        QTest::newRow("automatic") << 2 << QStringList{t("billAndKot 501 AB-1")};
        QTest::newRow("unset") << 0 << QStringList{};
    }
    void quickSettleToTheStoredOrder() {
        QFETCH(int, printingMode);
        SettlePagesRun run;
        // For the row with 0 the preference is left unwritten, which tests a shop that has not
        // chosen a mode, not one that stored a zero.
        if (printingMode) AppPref::setPrintingMode(printingMode);
        run.addPlainItems({0});
        run.resetDiscount();
        // Starts from 111, so that the Card found in the stored order can only come from the tile
        // clicked below.
        AppPref::setPaymentMethod(111);
        auto* page = run.open(new kv::QuickSettleOrderM);
        QCOMPARE(run.title(page), t("Due: Rs.200.00"));

        run.click(page, "discountHeader");
        // With nothing applied yet, the subtotal and the amount to be paid are equal.
        QCOMPARE(run.row(page, "discountSubTotal"), t("200.00"));
        QCOMPARE(run.row(page, "discountToBePaid"), t("200.00"));
        run.click(page, "discountPercentageRadio");
        run.click(page, "discountPreset10");
        // The discount counts only once it is applied: 10 % of 200 is 20, which leaves 180 due in
        // the title.
        run.click(page, "discountPercentageApply");
        QCOMPARE(run.title(page), t("Due: Rs.180.00"));
        QCOMPARE(run.row(page, "discountDiscount"), t("20.00"));
        // The preference keeps "20.0" while the row shows "20.00". The stored order takes over the
        // shorter form.
        QCOMPARE(AppPref::getDiscountedAmount(), t("20.0"));

        run.click(page, "paymentTileCard");
        QVERIFY(run.in<QPushButton>(page, "paymentTileCard")->isChecked());
        run.type(page, "settleFormMobileInput", t("9876543210"));
        // This page keeps the number in three parts, dial code, number and country, joined by
        // dashes. The delivery page joins only the digits.
        QCOMPARE(run.hub().customerMobileWithCode(), t("91-9876543210-IN"));

        run.click(page, "settleFormProceed");
        QCOMPARE(run.navigator()->depth(), 2); // the page gave way to the keypad
        QCOMPARE(run.in<QLabel>(run.dialog("billSettleAlertDialog"), "settleKeypadTitle")->text(),
                 t("Due: Rs.180.00"));
        // 200 is paid for 180. With an amount typed on a new take-away cart, the keypad leads to
        // the quick settle.
        run.payOnKeypad(t("200"), "quickSettleAlertDialog", "quickSettleSettleOrder");

        QFETCH(QStringList, printed);
        QCOMPARE(run.tickets.log(), printed);
        const auto order = run.hub().orderBox().get(kv::BoxKey(t("501")));
        QVERIFY(order);
        // The name was left blank, and the stored order fills it with "Guest".
        QCOMPARE(order->customerDetails.value("user_name", s("")), s("Guest"));
        QCOMPARE(order->customerDetails.value("user_mobile", s("")), s("91-9876543210-IN"));
        // The number and the name of the payment method are stored side by side and have to agree.
        QCOMPARE(order->orderDetails.value("payment_method_id", 0), 222);
        QCOMPARE(order->orderDetails.value("payment_method", s("")), s("Card"));
        QCOMPARE(order->orderDetails.value("discounted_amount", s("")), s("20.0"));
        QVERIFY(run.takeToasts().contains(t("Order Placed!")));
    }

    // The lit tile is what the order records: a code left in "paymentMethod" by an earlier
    // order is replaced by the highlighted one when a cart page opens.
    void cartPagesStoreTheLitTile_data() {
        QTest::addColumn<bool>("delivery");
        QTest::newRow("quick") << false;
        QTest::newRow("delivery") << true;
    }
    void cartPagesStoreTheLitTile() {
        QFETCH(bool, delivery);
        SettlePagesRun run;
        run.addPlainItems({0});
        // 444 is the code of the "Other" tile, left behind as if by the order before.
        AppPref::setPaymentMethod(444);
        // The two pages have different types, so one branch is cast to QWidget* to give the
        // conditional a common type.
        QWidget* page = delivery ? static_cast<QWidget*>(run.open(new kv::DeliverySettleOrderM))
                                 : run.open(new kv::QuickSettleOrderM);
        QVERIFY(run.in<QPushButton>(page, "paymentTileCash")->isChecked());
        // No tile was clicked: opening the page is enough to overwrite the old code. Without that,
        // Cash would be lit while the order recorded "Other".
        QCOMPARE(AppPref::getPaymentMethod(), 111);
    }

    // Going back from a settle page is its arrow, Escape included: a cart page comes back in
    // its place, over the page that opened the cart, with the cart as it was.
    void goingBackIsTheArrow_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("escape");
        // Three pages times two ways back give six rows, all with the same expected end.
        for (const char* page : {"quick", "delivery", "open order"}) {
            QTest::newRow(qPrintable(t(page) + t(", arrow"))) << t(page) << false;
            QTest::newRow(qPrintable(t(page) + t(", Escape"))) << t(page) << true;
        }
    }
    void goingBackIsTheArrow() {
        QFETCH(QString, page);
        QFETCH(bool, escape);
        SettlePagesRun run;
        QWidget* shown = nullptr;
        if (page == u"open order") {
            run.storeTakeAway(t("700"), t("Asha"), QString());
            shown = run.open(new kv::SettleOrderM(run.prepareStoredSettle()));
        } else {
            run.addPlainItems({0});
            run.resetDiscount();
            shown = page == u"quick" ? static_cast<QWidget*>(run.open(new kv::QuickSettleOrderM))
                                     : run.open(new kv::DeliverySettleOrderM);
        }
        // Counted after the page has opened and before it is left, so the comparison at the end
        // covers just the step back.
        const auto lines = run.hub().cartItemList().size();
        // Escape goes to the native window and not to the page, the way a real key press arrives,
        // so it must work wherever the focus is.
        if (escape)
            QTest::keyClick(run.window()->windowHandle(), Qt::Key_Escape);
        else
            run.click(shown, "settleFormBack");
        run.settle();
        // Depth 2 with the test page still below means that the settle page was replaced. A plain
        // pop would leave 1, and a push on top would leave 3.
        QCOMPARE(run.navigator()->depth(), 2);
        QCOMPARE(run.navigator()->routes().first()->widget()->objectName(), t("testPage"));
        QCOMPARE(run.navigator()->topRoute()->widget()->objectName(), t("ViewOrderM"));
        QCOMPARE(run.hub().cartItemList().size(), lines);
    }

    // "Clear" on the cart pages drops the chosen chip; on the open-order page it stays lit. The
    // radio switch keeps it on both.
    void clearAndSwitch_data() {
        QTest::addColumn<bool>("openOrder");
        QTest::newRow("quick page") << false;
        QTest::newRow("open-order page") << true;
    }
    // Both pages go through the same clicks and the same figures; only the last check, on the
    // chip, depends on the row.
    void clearAndSwitch() {
        QFETCH(bool, openOrder);
        SettlePagesRun run;
        QWidget* page = nullptr;
        if (openOrder) {
            run.storeTakeAway(t("700"), t("Asha"), QString());
            page = run.open(new kv::SettleOrderM(run.prepareStoredSettle()));
        } else {
            run.addPlainItems({0});
            run.resetDiscount();
            page = run.open(new kv::QuickSettleOrderM);
        }
        run.click(page, "discountHeader");
        run.click(page, "discountPercentageRadio");
        run.click(page, "discountPreset10");
        run.click(page, "discountPercentageApply");
        QCOMPARE(run.row(page, "discountToBePaid"), t("180.00"));
        // Switching to the amount side takes the applied discount off, back to 0.00 and 200.00,
        // but the percentage of 10 stays in the preferences.
        run.click(page, "discountAmountRadio");
        QCOMPARE(run.row(page, "discountDiscount"), t("0.00"));
        QCOMPARE(run.row(page, "discountToBePaid"), t("200.00"));
        QCOMPARE(AppPref::getDiscountPercentage(), t("10"));
        run.click(page, "discountPercentageRadio");
        // The chip is not clicked again before Apply, because the switch away and back has kept it
        // chosen.
        run.click(page, "discountPercentageApply");
        run.click(page, "discountClear");
        QCOMPARE(run.row(page, "discountToBePaid"), t("200.00"));
        // The figures are the same after Clear on both pages, so the chip is the only visible
        // difference: dark on the quick page, still lit on the open-order page.
        QCOMPARE(run.in<QPushButton>(page, "discountPreset10")->isChecked(), openOrder);
    }

    // The address test lets any one part through; the order joins the four parts with blanks.
    void deliveryAddress() {
        SettlePagesRun run;
        AppPref::setPrintingMode(1);
        run.hub().updateSelectedOrderMethod(t("Home Delivery"));
        run.addPlainItems({0});
        run.resetDiscount();
        AppPref::setOrderTotalAmount(t("200.0"));
        // A city left over from an earlier customer; the page must open with its field empty all
        // the same.
        run.hub().cityController().setText(t("Old town"));
        auto* page = run.open(new kv::DeliverySettleOrderM);
        QCOMPARE(run.in<QLineEdit>(page, "settleFormCity")->text(), QString());
        QCOMPARE(run.title(page), t("Due: Rs.200.00"));
        run.click(page, "discountHeader");
        run.click(page, "discountAmountRadio");
        // The two captions differ only in a trailing blank, and the comparison is exact, so
        // trimming either text breaks the test.
        QCOMPARE(run.row(page, "discountSubTotalCaption"), t("Sub Total:"));
        run.click(page, "discountPercentageRadio");
        QCOMPARE(run.row(page, "discountSubTotalCaption"), t("Sub Total: "));

        // None of the address parts is filled yet, so the page stays open, says why and does not
        // show the keypad.
        run.click(page, "settleFormProceed");
        QCOMPARE(run.takeToasts(), QStringList{t("Please Fill All Address Fields!")});
        QVERIFY(!run.dialog("billSettleAlertDialog"));

        // Typed with one blank before and two after, to show that the address is not trimmed. The
        // city alone satisfies the address test.
        run.type(page, "settleFormCity", t(" Pune  "));
        run.type(page, "settleFormMobileInput", t("9876543210"));
        QCOMPARE(run.hub().customerMobileWithCode(), t("919876543210"));
        run.click(page, "settleFormProceed");
        // Nothing is typed on the keypad. A delivery order would reach the amount-to-pay dialog
        // even with an amount.
        run.payOnKeypad(QString(), "amountToPayAlertDialog", "amountToPaySettleOrder");

        QCOMPARE(run.tickets.log(), QStringList{t("billAndKot 501 AB-1")});
        const auto order = run.hub().orderBox().get(kv::BoxKey(t("501")));
        QVERIFY(order);
        // The city is the second of four parts, so one joining blank stands before it and two
        // after. With its own blanks that gives 1 + 1 = 2 in front and 2 + 2 = 4 behind.
        QCOMPARE(order->customerDetails.value("user_address", s("")), s("  Pune    "));
        QCOMPARE(order->customerDetails.value("user_mobile", s("")), s("919876543210"));
    }

    // The open-order page fills its fields from the history's list, else from the stored order,
    // and empties them for an order neither knows. A mobile of any form opens the page.
    void openOrderPrefill_data() {
        // "field" is what the number box shows, "orderMobile" what the hub passes on to the order
        // and "dialCode" what the country button shows; the same number can look different in
        // each.
        QTest::addColumn<QString>("storedMobile");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("orderNumber");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("orderMobile");
        QTest::addColumn<QString>("dialCode");
        // The three parts are taken apart: 44 goes to the country button, the number alone to the
        // box, and the order gets both as joined digits.
        QTest::newRow("three parts, listed")
            << t("44-7700900123-GB") << true << t("700") << t("Asha") << t("7700900123")
            << t("447700900123") << t("+44");
        // Without dashes there is nothing to split, so the box shows all the digits. The order
        // must not get the 91 a second time.
        QTest::newRow("joined digits") << t("919876543210") << true << t("700") << t("Asha")
                                       << t("919876543210") << t("919876543210") << t("+91");
        QTest::newRow("not listed: stored record")
            << t("91-9876543210-IN") << false << t("700") << t("Asha") << t("9876543210")
            << t("919876543210") << t("+91");
        // No order 999 exists, so the leftover name has to vanish as well; the country button then
        // shows +91.
        QTest::newRow("unknown order: emptied") << t("91-9876543210-IN") << true << t("999")
                                                << QString() << QString() << QString() << t("+91");
    }
    void openOrderPrefill() {
        QFETCH(QString, storedMobile);
        QFETCH(bool, listed);
        QFETCH(QString, orderNumber);
        SettlePagesRun run;
        run.storeTakeAway(t("700"), t("Asha"), storedMobile);
        // Only this call fills the history's list. Without it the page has to find the customer in
        // the stored order.
        if (listed) run.history().initActiveOrdersList();
        // A leftover name that has to be replaced, or emptied for the unknown order.
        run.hub().settleNameController().setText(t("Earlier customer"));
        // Overrides the selection made by storeTakeAway(), which is how the row for 999 points at
        // an order that was not stored.
        AppPref::setSelectedOrderId(orderNumber);
        auto* page = run.open(new kv::SettleOrderM(t("200.0")));
        QCOMPARE(run.title(page), t("Customer Details"));
        QFETCH(QString, name);
        QFETCH(QString, field);
        QFETCH(QString, orderMobile);
        QFETCH(QString, dialCode);
        QCOMPARE(run.in<QLineEdit>(page, "settleFormName")->text(), name);
        QCOMPARE(run.in<QLineEdit>(page, "settleFormMobileInput")->text(), field);
        QCOMPARE(run.hub().settleMobileWithCode(), orderMobile);
        QVERIFY(run.in<QPushButton>(page, "settleFormMobileCountry")->text().contains(dialCode));
    }

    // A tile on a stored take-away order changes that order in place; its KOTs stay as the
    // kitchen has them. Settled, the order keeps the chosen payment and the form's customer.
    void openOrderPaymentTile() {
        SettlePagesRun run;
        AppPref::setPrintingMode(2);
        // Two KOTs of one dish each make 400 due, the amount paid on the keypad below.
        run.storeTakeAway(t("700"), t("Asha"), t("91-9876543210-IN"), 2);
        run.history().initActiveOrdersList();
        // Order and id list are read before the page opens, so the later comparisons show exactly
        // what the tile changed.
        const auto before = run.hub().orderBox().get(kv::BoxKey(t("700")));
        const QStringList idList = AppPref::getOfflineOrderIdList();
        auto* page = run.open(new kv::SettleOrderM(run.prepareStoredSettle()));
        run.type(page, "settleFormName", t(" Kumar"));

        run.click(page, "paymentTileCard");
        const auto after = run.hub().orderBox().get(kv::BoxKey(t("700")));
        // Saving the order again must not add, drop or rewrite a KOT, as the kitchen already has
        // both.
        QVERIFY(after->kotList == before->kotList);
        QCOMPARE(after->orderDetails.value("payment_method", s("")), s("Card"));
        // The tile saves the form's name along with the payment, although the page has not been
        // submitted yet.
        QCOMPARE(after->customerDetails.value("user_name", s("")), s("Asha Kumar"));
        // An unchanged id list shows that the tile updated order 700 and did not store a second
        // one.
        QCOMPARE(AppPref::getOfflineOrderIdList(), idList);
        QVERIFY(run.in<QPushButton>(page, "paymentTileCard")->isChecked());

        run.click(page, "settleFormProceed");
        // The amount is exact, but the order has earlier KOTs, so the amount-to-pay dialog follows
        // and not the quick settle.
        run.payOnKeypad(t("400"), "amountToPayAlertDialog", "amountToPaySettleOrder");
        const auto settled = run.hub().pastOrderBox().get(kv::BoxKey(t("700")));
        QVERIFY(settled);
        // Only the bill is printed, even in automatic mode: the KOTs were sent when the order was
        // stored.
        QCOMPARE(run.tickets.log(), QStringList{t("bill 700 paid")});
    }

    // A table's order records the tile chosen, though the tile writes no record.
    void tableOrderRecordsThePayment() {
        SettlePagesRun run;
        // The table has to be in the list before an order can be put on it.
        QVERIFY(run.tables().insertIntoOfflineTableList(t("T4"), true));
        run.hub().updateSelectedOrderMethod(t("Dine In"));
        run.hub().updateSelectedTableNumber(t("T4"));
        run.addPlainItems({0});
        // The order is written straight into the table's record, with its lines as text, so no
        // order number is used up here.
        QVERIFY(run.tables().updateOrderListIntoOfflineTableList(
            t("T4"), kv::OrderKot::linesText(run.hub().cartItemList()), t("200.0"), t("[]"),
            t("Asha"), t("88"), t("91-9876543210-IN"), QString(), false));
        // The cart is emptied and the KOTs are loaded again, so the page works from the table's
        // record and not from what is still in the hub.
        run.hub().clearCartItems();
        run.hub().initOldKotList();
        run.history().initActiveOrdersList();
        auto* page = run.open(new kv::SettleOrderM(run.prepareStoredSettle()));
        QCOMPARE(run.in<QLineEdit>(page, "settleFormName")->text(), t("Asha"));
        const auto table = run.hub().tableBox().get(kv::BoxKey(t("T4")));
        // A copy, so that the check after the tile compares two states and not the record with
        // itself.
        const Json kots = table->kotList;

        run.click(page, "paymentTileOther");
        // For a table the choice lives in the preference alone until the order is settled, and the
        // settle has to pick it up from there.
        QCOMPARE(AppPref::getPaymentMethod(), 444);
        QVERIFY(run.hub().tableBox().get(kv::BoxKey(t("T4")))->kotList == kots);
        run.click(page, "settleFormProceed");
        run.payOnKeypad(t("200"), "amountToPayAlertDialog", "amountToPaySettleOrder");
        // A table's order gets its number when it is settled, so it is 501, the first from the
        // source. The take-away order above kept its 700.
        const auto settled = run.hub().pastOrderBox().get(kv::BoxKey(t("501")));
        QVERIFY(settled);
        const Json& order = settled->orderObject;
        QCOMPARE(order.value("payment_method", s("")), s("Other"));
        QCOMPARE(order.value("payment_method_id", 0), 444);
    }

    void snapshot_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("direction");
        // Three pages in two directions give six pictures, all at phone width.
        for (const char* kind : {"quick", "delivery", "openOrder"})
            for (auto dir : {Qt::LeftToRight, Qt::RightToLeft})
                QTest::newRow(qPrintable(kvtest::snapshotName(t(kind), kvtest::phoneWindow, dir)))
                    << t(kind) << int(dir);
    }
    void snapshot() {
        QFETCH(QString, kind);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        // Language and direction are set before the run is built, because its constructor already
        // shows the window.
        kv::AppLocalizations::setCurrentLocale(dir == Qt::RightToLeft ? u"ar" : u"en");
        QApplication::setLayoutDirection(dir);
        SettlePagesRun run;
        kv::AppLocalizations::setCurrentLocale(dir == Qt::RightToLeft ? u"ar" : u"en");
        run.window()->setLayoutDirection(dir);
        QWidget* page = nullptr;
        if (kind == t("openOrder")) {
            run.storeTakeAway(t("700"), t("Asha"), t("91-9876543210-IN"));
            run.history().initActiveOrdersList();
            page = run.open(new kv::SettleOrderM(run.prepareStoredSettle()));
        } else {
            if (kind == t("delivery")) run.hub().updateSelectedOrderMethod(t("Home Delivery"));
            run.addPlainItems({0});
            run.resetDiscount();
            AppPref::setOrderTotalAmount(t("200.0"));
            page = kind == t("delivery")
                       ? static_cast<QWidget*>(run.open(new kv::DeliverySettleOrderM))
                       : run.open(new kv::QuickSettleOrderM);
        }
        // The discount section is opened and a chip chosen but not applied, so the picture shows
        // the lit chip beside undiscounted figures.
        run.click(page, "discountHeader");
        run.click(page, "discountPercentageRadio");
        run.click(page, "discountPreset10");
        QTest::qWait(50);
        const auto saved = kvtest::saveSnapshot(
            run.window(), kvtest::snapshotName(kind, kvtest::phoneWindow, dir));
        // Put back before the checks, since a failing one returns at once and would leave the
        // application mirrored for whatever runs next.
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
        QVERIFY(QFileInfo(saved.value()).size() > 0);
    }
};

QTEST_MAIN(SettlePagesMTest)
#include "settle_pages_m_test.moc"
