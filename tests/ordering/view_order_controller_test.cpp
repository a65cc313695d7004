// The phone cart's decisions: what it shows for each cart state, and what each button writes and
// opens, run against the box store with a small menu and a network printer.
#include "ordering/view_order_controller.h"

#include "ordering/checkout_decisions.h"
#include "ordering/keypad_change.h"
#include "settle_fixture.h"

using namespace settletest;
using kv::ViewOrderController;
using kv::ViewOrderInputs;
using kv::ViewOrderLayout;
using kv::ViewOrderStep;

// QTest moves column values between addColumn and QFETCH through Qt's meta-type system, so the
// nested types used as columns are declared to it here. The macro has to stand at global scope,
// ahead of the first use of the type, which is why these lines come before the unnamed namespace.
Q_DECLARE_METATYPE(ViewOrderLayout::Lines)
Q_DECLARE_METATYPE(ViewOrderLayout::LastRow)
Q_DECLARE_METATYPE(ViewOrderStep::Kind)

namespace {

// A run with a settle already under way elsewhere: a discount typed, a customer in the cart's
// inputs and a total left from another order.
struct CartRun : SettleRun {
    // The values are markers for the checks further down. Both discount inputs and the stored
    // discounted amount have to come back reset, while "999.0" shows whether a handler stored a
    // new total, and method 222 shows whether it changed the payment method. A test that needs
    // other starting values has to set them after this constructor has run.
    CartRun() {
        hub().discountAmountController().setText(t("10"));
        hub().discountPercentController().setText(t("5"));
        AppPref::setDiscountedAmount(t("10"));
        AppPref::setOrderTotalAmount(t("999.0"));
        AppPref::setPaymentMethod(222);
    }
    // The mobile goes in twice, as the field's text and as the composed value with its country
    // parts, because the hub holds the two separately. A handler that emptied just the text field
    // would still leave the composed value behind, and verifyResetAndCleared looks for both.
    void typeCustomer() {
        hub().customerNameController().setText(t("Ravi"));
        hub().customerMobileController().setText(t("9876543210"));
        hub().customerEmailController().setText(t("r@x.in"));
        hub().setCustomerMobileWithCode(t("91-9876543210-IN"));
    }
    // Inputs have to end as empty text, but the stored discounts have to end as the text "0.00".
    // An absent preference turns into an empty string through value_or and so fails here too. A
    // failing QCOMPARE returns from this helper alone, so the calling test goes on to its own
    // later checks.
    void verifyResetAndCleared() {
        QCOMPARE(hub().discountAmountController().text(), QString());
        QCOMPARE(hub().discountPercentController().text(), QString());
        QCOMPARE(AppPref::getDiscountAmount().value_or(QString()), t("0.00"));
        QCOMPARE(AppPref::getDiscountPercentage().value_or(QString()), t("0.00"));
        QCOMPARE(AppPref::getDiscountedAmount().value_or(QString()), t("0.00"));
        QCOMPARE(hub().customerNameController().text(), QString());
        QCOMPARE(hub().customerMobileController().text(), QString());
        QCOMPARE(hub().customerEmailController().text(), QString());
        // The composed mobile goes with its field: the next order never carries this number.
        QCOMPARE(hub().customerMobileWithCode(), QString());
    }
};

} // namespace

// Qt Test pairs a slot with the slot of the same name ending in _data and runs it once for each
// row filled in there. The tests that write state build their own CartRun inside the test, so a
// row starts from the constructor's markers and not from what the previous row left.
class ViewOrderControllerTest : public QObject {
    Q_OBJECT
private slots:
    // Two inputs decide most of the rows. A selected order or a listed KOT turns the cart view
    // into boxes, and a listed KOT also brings the "Settle Order" label and the print row. With no
    // KOT the label is empty and the last row is the quick settle of the order type. Values must
    // be streamed in the order of these columns.
    void layout_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("kots");
        QTest::addColumn<int>("lines");
        QTest::addColumn<ViewOrderLayout::Lines>("shows");
        QTest::addColumn<bool>("newBox");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("settle");
        QTest::addColumn<bool>("place");
        QTest::addColumn<ViewOrderLayout::LastRow>("lastRow");
        using L = ViewOrderLayout::Lines;
        using R = ViewOrderLayout::LastRow;
        const QString ta = t("Take Away"), di = t("Dine In"), hd = t("Home Delivery");
        const QString settle = t("Settle Order"), place = t("Place Order");
        QTest::newRow("new take-away cart")
            << ta << QString() << QString() << 0 << 2 << L::Cart << false << t("New Order")
            << QString() << true << R::QuickSettleTakeAway;
        QTest::newRow("empty take-away cart")
            << ta << QString() << QString() << 0 << 0 << L::EmptyCart << false << t("New Order")
            << QString() << true << R::QuickSettleTakeAway;
        QTest::newRow("open order, two KOTs")
            << ta << t("501") << QString() << 2 << 0 << L::Boxes << false << t("Order Id: 501")
            << settle << true << R::PrintBill;
        // The new-line box needs both halves: an order already open and at least one cart line.
        // With 2 KOTs and 1 line it is shown; with 2 KOTs and no line, or with lines in a new
        // cart, it is not.
        QTest::newRow("open order with a new line")
            << ta << t("501") << QString() << 2 << 1 << L::Boxes << true << t("Order Id: 501")
            << settle << true << R::PrintBill;
        // Its KOTs not listed: the Active box alone, and the quick settle of the stored order.
        QTest::newRow("open order, KOTs not listed")
            << ta << t("501") << QString() << 0 << 0 << L::Boxes << false << t("Order Id: 501")
            << QString() << true << R::QuickSettleTakeAway;
        QTest::newRow("table with KOTs")
            << di << QString() << t("T1") << 1 << 0 << L::Boxes << false << t("Table No: T1")
            << settle << true << R::PrintBill;
        QTest::newRow("new table cart")
            << di << QString() << t("T1") << 0 << 1 << L::Cart << false << t("Table No: T1")
            << QString() << true << R::QuickSettleDineIn;
        QTest::newRow("dine in, no table")
            << di << QString() << QString() << 0 << 0 << L::EmptyCart << false << t("Table No: ")
            << QString() << true << R::QuickSettleDineIn;
        // Delivery goes its own way: no order tag, no separate place button, and the settle button
        // itself reads "Place Order". The last row is the print row although no KOT exists.
        QTest::newRow("delivery cart") << hd << QString() << QString() << 0 << 1 << L::Cart << false
                                       << QString() << place << false << R::PrintBill;
        // A selected order does not count for delivery. Order 501 with no lines gives an empty
        // cart here, while the same order under take-away gives boxes.
        QTest::newRow("delivery, order still selected")
            << hd << t("501") << QString() << 0 << 0 << L::EmptyCart << false << QString() << place
            << false << R::PrintBill;
    }
    void layout() {
        QFETCH(QString, type);
        QFETCH(QString, order);
        QFETCH(QString, table);
        QFETCH(int, kots);
        QFETCH(int, lines);
        QFETCH(ViewOrderLayout::Lines, shows);
        QFETCH(bool, newBox);
        QFETCH(QString, tag);
        QFETCH(QString, settle);
        QFETCH(bool, place);
        QFETCH(ViewOrderLayout::LastRow, lastRow);
        // The expected tags and labels are English texts, so the locale is fixed before layoutFor
        // builds its strings. Under another locale the same layout could fail on wording alone.
        kv::AppLocalizations::setCurrentLocale(u"en");

        // The inputs are filled by position: type, order, table, KOT count, line count and grand
        // total. The two counts are both integers, so swapping them would still compile and would
        // test a different cart. The total stays 0 because the total row has its own test.
        const ViewOrderLayout out =
            ViewOrderController::layoutFor(ViewOrderInputs{type, order, table, kots, lines, 0});
        QCOMPARE(out.lines, shows);
        QCOMPARE(out.newBox, newBox);
        QCOMPARE(out.orderTag, tag);
        QCOMPARE(out.settleLabel, settle);
        QCOMPARE(out.placeShown, place);
        QCOMPARE(out.lastRow, lastRow);
    }

    // The grand total alone drives the total row, not the number of lines: one line with a total
    // of 0 shows no row. Half a currency unit is enough to show it, so the amount must not be cut
    // to a whole number before the check. The add-item button then rises from 0.15 to 0.20, so the
    // two outputs have to change together.
    void totalRowAndAddItemLift() {
        ViewOrderInputs in{t("Take Away"), QString(), QString(), 0, 1, 0};
        ViewOrderLayout out = ViewOrderController::layoutFor(in);
        QVERIFY(!out.totalShown);
        QCOMPARE(out.addItemLift, 0.15);
        in.grandTotal = 0.5;
        out = ViewOrderController::layoutFor(in);
        QVERIFY(out.totalShown);
        QCOMPARE(out.addItemLift, 0.20);
    }

    // Every settle handler, whatever it answers, starts from no discount and leaves the cart's
    // customer inputs empty.
    void settleHandlers_data() {
        // The state names are small codes that settleHandlers reads by their start and their end.
        // "openOrder+lines" places an order and adds a line, "lines" just adds a line, and "empty"
        // matches nothing and leaves the fresh cart. A new state has to fit this scheme, or it
        // silently runs as an empty cart.
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("state");
        QTest::addColumn<ViewOrderStep::Kind>("kind");
        QTest::addColumn<QString>("message");
        using K = ViewOrderStep::Kind;
        const QString clear = t("Please clear New cart to settle order!");
        const QString empty = t("Cart is Empty!");
        QTest::newRow("settle: open order with new lines")
            << t("settle") << t("openOrder+lines") << K::FailureToast << clear;
        QTest::newRow("settle: new take-away cart")
            << t("settle") << t("lines") << K::CustomerDetails << QString();
        QTest::newRow("settle: empty take-away cart")
            << t("settle") << t("empty") << K::FailureToast << empty;
        QTest::newRow("settle: open order")
            << t("settle") << t("openOrder") << K::SettleOrderPage << QString();
        QTest::newRow("settle: table with new lines")
            << t("settle") << t("table+lines") << K::FailureToast << clear;
        QTest::newRow("settle: table")
            << t("settle") << t("table") << K::SettleOrderPage << QString();
        QTest::newRow("settle: delivery cart")
            << t("settle") << t("delivery+lines") << K::DeliverySettlePage << QString();
        QTest::newRow("settle: empty delivery")
            << t("settle") << t("delivery") << K::FailureToast << empty;
        QTest::newRow("quick take-away: open order with new lines")
            << t("quickTakeAway") << t("openOrder+lines") << K::FailureToast << clear;
        QTest::newRow("quick take-away: new cart")
            << t("quickTakeAway") << t("lines") << K::QuickSettlePage << QString();
        QTest::newRow("quick take-away: empty cart")
            << t("quickTakeAway") << t("empty") << K::FailureToast << empty;
        // The same open order that the settle button sends to the settle page goes to the payment
        // method dialog here, so the handler matters as much as the cart's state.
        QTest::newRow("quick take-away: open order")
            << t("quickTakeAway") << t("openOrder") << K::ChoosePaymentMethod << QString();
        QTest::newRow("quick dine-in: new cart")
            << t("quickDineIn") << t("tableNew+lines") << K::QuickSettlePage << QString();
        QTest::newRow("quick dine-in: empty cart")
            << t("quickDineIn") << t("tableNew") << K::FailureToast << empty;
    }
    void settleHandlers() {
        QFETCH(QString, handler);
        QFETCH(QString, state);
        QFETCH(ViewOrderStep::Kind, kind);
        QFETCH(QString, message);

        CartRun run;
        if (state.startsWith(t("openOrder"))) run.placeOpenOrder(t("Take Away"), t("601"));
        if (state.startsWith(t("table"))) {
            // "tableNew" also starts with "table", so the longer name is tested inside the shorter
            // one. It selects a table that has no KOT, which makes a new dine-in cart; plain
            // "table" stores KOT 701 and so gives an order that can be settled.
            if (state.startsWith(t("tableNew"))) {
                run.addTable(t("T1"));
                run.hub().updateSelectedOrderMethod(t("Dine In"));
                run.hub().updateSelectedTableNumber(t("T1"));
            } else {
                run.placeTableKot(t("T1"), t("701"));
            }
        }
        if (state.startsWith(t("delivery")))
            run.hub().updateSelectedOrderMethod(t("Home Delivery"));
        if (state.endsWith(t("lines"))) run.addItems({Samosa});
        // The customer is typed last, right before the handler runs, so the fields are known to be
        // filled at that moment. Empty fields afterwards are then the handler's doing and not a
        // side effect of the set-up.
        run.typeCustomer();

        // The step keeps its default values when no handler name matches, so a misspelt name in
        // the data shows up as a wrong kind or message, or in the reset checks, not as a crash.
        ViewOrderStep step;
        if (handler == t("settle")) step = ViewOrderController::settle(run.hub(), run.tables());
        if (handler == t("quickTakeAway"))
            step = ViewOrderController::quickSettleTakeAway(run.hub());
        if (handler == t("quickDineIn"))
            step = ViewOrderController::quickSettleDineIn(run.hub(), run.tables());
        QCOMPARE(step.kind, kind);
        QCOMPARE(step.message, message);
        run.verifyResetAndCleared();
        // The take-away quick settle alone makes Cash the stored method (the new-cart checkout
        // does too, with the tile lit).
        const bool cash =
            handler == t("quickTakeAway") || kind == ViewOrderStep::Kind::CustomerDetails;
        // A refused quick take-away settle still expects 111, because the handler name alone
        // decides that case. Settling an open order, a table or a delivery cart leaves the 222
        // from the set-up, so the method is not reset together with the discounts.
        QCOMPARE(AppPref::getPaymentMethod().value_or(0), cash ? 111 : 222);
        // A refusal stores no order to settle.
        if (kind == ViewOrderStep::Kind::FailureToast)
            QCOMPARE(AppPref::getOrderTotalAmount().value_or(QString()), t("999.0"));
    }

    void settleOfAnOpenOrderHandsItsTotalToTheSettlePage() {
        CartRun run;
        run.placeOpenOrder(t("Take Away"), t("601")); // 20 + 5 % tax + 30.5 = 51.5
        const ViewOrderStep step = ViewOrderController::settle(run.hub(), run.tables());
        QCOMPARE(step.orderTotal, t("51.5"));
        QCOMPARE(step.orderNumber, t("601"));
        QCOMPARE(step.tableNumber, QString());
        QCOMPARE(AppPref::getOrderTotalAmount().value_or(QString()), t("51.5"));
        // The stored order keeps its total as text with two decimals, while the total handed to
        // the page is "51.5". Comparing the dump, quotes included, also proves that the field is a
        // string and not a number. A missing field would dump as null and fail the comparison.
        const auto stored = Json::parse(AppPref::getSelectedOrderObj().toStdString());
        QCOMPARE(QString::fromStdString(stored.value("total_amount", Json()).dump()),
                 t("\"51.50\""));
    }

    void settleOfATableHandsTheTableToTheSettlePage() {
        CartRun run;
        run.placeTableKot(t("T1"), t("701")); // 2 samosas and a coffee: 42 + 30.5 = 72.5
        const ViewOrderStep step = ViewOrderController::settle(run.hub(), run.tables());
        QCOMPARE(step.kind, ViewOrderStep::Kind::SettleOrderPage);
        QCOMPARE(step.orderTotal, t("72.5"));
        // A table settle is identified by its table, so the order number stays empty even though
        // KOT 701 exists. The take-away settle is the mirror image: order number filled, table
        // empty.
        QCOMPARE(step.orderNumber, QString());
        QCOMPARE(step.tableNumber, t("T1"));
        QCOMPARE(AppPref::getOrderTotalAmount().value_or(QString()), t("72.5"));
    }

    // The delivery page settles the new cart: the grand total is its due, the street starts
    // empty, and no order picked earlier in the history is left for the keypad to settle.
    void deliveryHandOver() {
        CartRun run;
        run.placeOpenOrder(t("Take Away"), t("601"));
        run.hub().updateSelectedOrderMethod(t("Home Delivery"));
        // One samosa with its tax and one coffee come to 21 + 30.5 = 51.5, the due expected below.
        // The lines are added after the switch to delivery, so the hub holds both an earlier order
        // and a new cart when settle is called.
        run.addItems({Samosa, Coffee});
        run.hub().streetController().setText(t("MG Road"));
        const ViewOrderStep step = ViewOrderController::settle(run.hub(), run.tables());
        QCOMPARE(step.kind, ViewOrderStep::Kind::DeliverySettlePage);
        QCOMPARE(AppPref::getOrderTotalAmount().value_or(QString()), t("51.5"));
        // Both the id and the stored object have to go. settlesStoredOrder takes the selected id
        // as one of its inputs, so an id left behind could turn the delivery payment into a
        // payment of order 601.
        QCOMPARE(AppPref::getSelectedOrderId(), QString());
        QCOMPARE(AppPref::getSelectedOrderObj(), QString());
        QCOMPARE(run.hub().streetController().text(), QString());
    }

    // An open order whose KOTs are not listed is settled through the payment dialog with its own
    // total rounded to a whole due, halves away from zero; the keypad then settles the stored
    // order, not a new cart.
    void quickSettleOfAnOpenOrder_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("due");
        // The 124.5 row is the telling one: rounding halves to the even number would give 124,
        // while 125.5 becomes 126 under either rule. 51.49 shows that a fraction under one half
        // drops.
        QTest::newRow("125.5") << 125.5 << t("126");
        QTest::newRow("124.5") << 124.5 << t("125");
        QTest::newRow("51.49") << 51.49 << t("51");
    }
    void quickSettleOfAnOpenOrder() {
        QFETCH(double, total);
        QFETCH(QString, due);
        QCOMPARE(kv::CheckoutDecisions::wholeAmountText(total), due);
    }
    void quickSettleOfAnOpenOrderStoresItForTheKeypad() {
        CartRun run;
        run.placeOpenOrder(t("Take Away"), t("601"));
        // Emptying the list leaves the order selected but with no KOT shown, which is the state in
        // which the quick settle has to take its total from the stored order.
        run.hub().oldKotList().clear();
        const ViewOrderStep step = ViewOrderController::quickSettleTakeAway(run.hub());
        QCOMPARE(step.kind, ViewOrderStep::Kind::ChoosePaymentMethod);
        // The dialog asks for the rounded 52, but the preference checked next keeps the exact
        // 51.5. The keypad reads the preference, so rounding must not reach it.
        QCOMPARE(step.amountDue, t("52")); // 51.5
        QCOMPARE(AppPref::getOrderTotalAmount().value_or(QString()), t("51.5"));
        QVERIFY(!AppPref::getSelectedOrderObj().isEmpty());
        QVERIFY(kv::KeypadChange::settlesStoredOrder(run.hub().selectedOrderMethod(),
                                                     AppPref::getSelectedOrderId(),
                                                     !run.hub().oldKotList().isEmpty()));
        // The keypad now gets 60 against the stored 51.5, which covers the due, and moves on to
        // the amount-to-pay step. The last flag is false because the KOT list was emptied above,
        // so the order id alone has to mark the order as stored.
        const auto step2 = kv::KeypadChange::settleStep(
            t("60"), AppPref::getOrderTotalAmount(), run.hub().selectedOrderMethod(),
            kv::KeypadChange::settlesStoredOrder(run.hub().selectedOrderMethod(),
                                                 AppPref::getSelectedOrderId(), false));
        QCOMPARE(step2.next, kv::KeypadSettleStep::Next::AmountToPay);
    }

    void keypadSettlesStoredOrder_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("kots");
        QTest::addColumn<bool>("stored");
        // Either an order id or a listed KOT is enough to settle the stored order. With neither,
        // take-away and dine-in both settle the new cart.
        QTest::newRow("new take-away cart") << t("Take Away") << QString() << false << false;
        QTest::newRow("take-away order, KOTs not listed")
            << t("Take Away") << t("601") << false << true;
        QTest::newRow("table with KOTs") << t("Dine In") << QString() << true << true;
        QTest::newRow("new table cart") << t("Dine In") << QString() << false << false;
    }
    void keypadSettlesStoredOrder() {
        QFETCH(QString, method);
        QFETCH(QString, order);
        QFETCH(bool, kots);
        QFETCH(bool, stored);
        QCOMPARE(kv::KeypadChange::settlesStoredOrder(method, order, kots), stored);
    }

    void printBill_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("prints");
        // A printed bill gives an empty message and one log entry, marked unpaid; a refusal gives
        // a message and an empty log. The table is printed under 701, the number of its KOT, since
        // no order id is selected for it.
        QTest::newRow("open order")
            << t("openOrder") << QString() << QStringList{t("bill 601 unpaid")};
        QTest::newRow("table") << t("table") << QString() << QStringList{t("bill 701 unpaid")};
        QTest::newRow("open order with new lines")
            << t("openOrder+lines") << t("Please remove items form New Cart to Print Bill!")
            << QStringList();
        QTest::newRow("new cart") << t("lines") << t("No Active Order Found!") << QStringList();
        QTest::newRow("delivery") << t("delivery") << t("No Active Order Found!") << QStringList();
    }
    void printBill() {
        QFETCH(QString, state);
        QFETCH(QString, message);
        QFETCH(QStringList, prints);
        CartRun run;
        if (state.startsWith(t("openOrder"))) run.placeOpenOrder(t("Take Away"), t("601"));
        if (state == t("table")) run.placeTableKot(t("T1"), t("701"));
        if (state == t("delivery")) run.hub().updateSelectedOrderMethod(t("Home Delivery"));
        if (state.endsWith(t("lines"))) run.addItems({Samosa});
        const ViewOrderStep step =
            ViewOrderController::printBill(nullptr, run.hub(), run.tables(), run.printer());
        // The message and the log are checked together, because a correct refusal that still sent
        // a ticket would pass on the message alone. The log is read straight after the call, so
        // the entry has to be there when printBill returns.
        QCOMPARE(step.message, message);
        QCOMPARE(run.tickets.log(), prints);
    }

    void tabs_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("withTable");
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<ViewOrderStep::Kind>("kind");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("order");
        using K = ViewOrderStep::Kind;
        // The cart's lines decide the answer for take-away and delivery: with lines the user stays
        // on the cart, without them the home page opens. Both cases select option 1 and drop the
        // table and the order.
        QTest::newRow("take away, empty cart") << t("takeAway") << true << false << K::HomePage
                                               << t("Take Away") << QString() << 1 << QString();
        QTest::newRow("take away, lines") << t("takeAway") << true << true << K::Stay
                                          << t("Take Away") << QString() << 1 << QString();
        QTest::newRow("delivery, lines") << t("delivery") << false << true << K::Stay
                                         << t("Home Delivery") << QString() << 1 << QString();
        QTest::newRow("delivery, empty cart") << t("delivery") << false << false << K::HomePage
                                              << t("Home Delivery") << QString() << 1 << QString();
        // The selected order and table stay; only the type changes.
        QTest::newRow("dine in, table selected")
            << t("dineIn") << true << false << K::Stay << t("Dine In") << t("T1") << 2 << t("601");
        // The tables tab opens; the type waits for a table to be picked.
        QTest::newRow("dine in, no table") << t("dineIn") << false << true << K::HomePage
                                           << t("Take Away") << QString() << 3 << QString();
    }
    void tabs() {
        QFETCH(QString, tab);
        QFETCH(bool, withTable);
        QFETCH(bool, withLines);
        QFETCH(ViewOrderStep::Kind, kind);
        QFETCH(QString, type);
        QFETCH(QString, table);
        QFETCH(int, option);
        QFETCH(QString, order);
        CartRun run;
        // An order is selected in every row, with "{}" as its stored object, so that a tab which
        // should forget the order has something to forget. Option 2 is likewise a start value that
        // differs from the 1 or 3 most rows expect.
        AppPref::setSelectedOrderId(t("601"));
        AppPref::setSelectedOrderObj(t("{}"));
        run.hub().updateSelectedOption(2);
        if (withTable) run.hub().updateSelectedTableNumber(t("T1"));
        if (withLines) run.addItems({Samosa});
        // The printer page is a marker for the visible screen: it has to survive the tab that
        // keeps its order and give way to the ordering page where the order is dropped. The order
        // column therefore also decides the expected object and screen below.
        run.general().setVisibleScreen(t("PrinterSettingPage"));

        ViewOrderStep step;
        if (tab == t("takeAway")) step = ViewOrderController::takeAwayTab(run.hub(), run.general());
        if (tab == t("delivery")) step = ViewOrderController::deliveryTab(run.hub(), run.general());
        if (tab == t("dineIn")) step = ViewOrderController::dineInTab(run.hub(), run.general());
        QCOMPARE(step.kind, kind);
        QCOMPARE(run.hub().selectedOrderMethod(), type);
        QCOMPARE(run.hub().selectedTableNumber(), table);
        QCOMPARE(run.hub().selectedOption(), option);
        QCOMPARE(AppPref::getSelectedOrderId(), order);
        QCOMPARE(AppPref::getSelectedOrderObj(), order.isEmpty() ? QString() : t("{}"));
        QCOMPARE(run.general().visibleScreen(),
                 order.isEmpty() ? t("OrderingPage") : t("PrinterSettingPage"));
        QCOMPARE(run.hub().cartItemList().size(), withLines ? 1 : 0);
    }

    void clearCartForgetsTheOrderAndTable() {
        CartRun run;
        run.placeTableKot(t("T1"), t("701"));
        // The table's KOT and the selected order get different numbers, 701 and 601. The last
        // check can then tell the table's stored order, which has to remain, from the cart's
        // selection, which has to go.
        AppPref::setSelectedOrderId(t("601"));
        run.addItems({Samosa});
        const ViewOrderStep step = ViewOrderController::clearCart(run.hub(), run.general());
        QCOMPARE(step.kind, ViewOrderStep::Kind::Stay);
        QVERIFY(run.hub().cartItemList().isEmpty());
        QVERIFY(run.hub().oldKotList().isEmpty());
        QCOMPARE(run.hub().cartGrandTotal(), 0.0);
        QCOMPARE(run.hub().selectedOrderMethod(), t("Take Away"));
        QCOMPARE(run.hub().selectedTableNumber(), QString());
        QCOMPARE(AppPref::getSelectedOrderId(), QString());
        QCOMPARE(AppPref::getSelectedOrderObj(), QString());
        QCOMPARE(run.general().visibleScreen(), t("OrderingPage"));
        // The table's own KOT is still stored: only the cart let it go.
        QCOMPARE(run.tables().getTableActiveOrderId(t("T1")), t("701"));
    }

    void placeOrderRefusesAnEmptyCartAndFillsTheCustomer() {
        CartRun run;
        QCOMPARE(ViewOrderController::placeOrder(run.hub()).message, t("Cart is Empty!"));
        run.placeTableKot(t("T1"), t("701"));
        run.addItems({Coffee});
        const ViewOrderStep step = ViewOrderController::placeOrder(run.hub());
        QCOMPARE(step.kind, ViewOrderStep::Kind::PlaceOrderDialog);
        // This test types no name, so the dialog's customer has to come from the order behind the
        // table. Checking the field after the call shows that placeOrder fills it before the
        // dialog opens.
        QCOMPARE(run.hub().customerNameController().text(), t("Asha"));
    }

    void backGoesToTheMenuTab() {
        CartRun run;
        run.hub().updateSelectedOption(3);
        QCOMPARE(ViewOrderController::backToMenu(run.hub()).kind, ViewOrderStep::Kind::HomePage);
        QCOMPARE(run.hub().selectedOption(), 1);
    }
};

// The macro supplies main with an application object and runs the slots. The include after it
// brings in the meta-object code, which needs the full class definition above it because the class
// lives in a source file and not in a header.
QTEST_MAIN(ViewOrderControllerTest)
#include "view_order_controller_test.moc"
