// The settle, quick-settle and print-bill buttons: one table of every situation they meet, with
// what each shows or opens, what it writes to the preferences and which customer the built order
// carries.
#include "ordering/checkout_decisions.h"
#include "place_order_fixture.h"
#include "pref_text_fixture.h"
#include "support/log_capture.h"
#include "support/printed_tickets.h"

using namespace placetest;
using Kind = kv::CheckoutStep::Kind;
using kv::CheckoutDecisions;
using preftest::unset;

// Lets the enum travel as a test-table column, since addColumn and QFETCH carry their values
// through Qt's meta-type system. The macro specialises a template and so has to stay outside every
// namespace.
Q_DECLARE_METATYPE(kv::CheckoutStep::Kind)

namespace {

// Keeps the order and the empty entries: {"", "", "", ""} becomes a list of four empty strings,
// which is not equal to an empty list. The check of the cart's inputs depends on that.
QStringList texts(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* entry : list)
        out << QString::fromUtf8(entry);
    return out;
}

// Folds a preference that was never written into the marker text, so that a plain QString column
// can expect "not written" and tell it from a stored empty string.
QString prefText(const std::optional<QString>& value) {
    return value.value_or(unset);
}

} // namespace

// amountTexts checks the two text forms of an amount on their own. decisionTable does the rest:
// each row builds a new Run, stores the orders and tables it asks for, calls one CheckoutDecisions
// action, then compares the returned step, the preferences, the hub and the printed tickets with
// the row. Rows expecting an unset total follow rows that stored one, so they rely on a new Run
// starting without it.
class CheckoutActionsTest : public QObject {
    Q_OBJECT
private slots:
    // "rounded" has at most two decimals but keeps at least one, so 120 gives "120.0"; "whole" has
    // none. Both start from the amount itself: 12.50 gives "12.5" and "13".
    void amountTexts_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("rounded");
        QTest::addColumn<QString>("whole");
        QTest::newRow("rounds up to a whole real") << 99.999 << "100.0"
                                                   << "100";
        QTest::newRow("trailing zero dropped") << 12.50 << "12.5"
                                               << "13";
        // Rounding halves to the even neighbour would give 104 here, so this row pins the rule
        // down.
        QTest::newRow("half goes away from zero") << 104.5 << "104.5"
                                                  << "105";
        QTest::newRow("below the half") << 104.49 << "104.49"
                                        << "104";
        // The double nearest to 104.475 lies just below it, so two correct decimals are 104.47.
        // Multiplying by 100 first would land exactly on 10447.5 and round up to 104.48, which
        // this row catches.
        QTest::newRow("two-decimal tie of the double") << 104.475 << "104.47"
                                                       << "104";
        QTest::newRow("whole") << 120.0 << "120.0"
                               << "120";
    }
    void amountTexts() {
        QFETCH(double, amount);
        QFETCH(QString, rounded);
        QFETCH(QString, whole);
        QCOMPARE(CheckoutDecisions::roundedAmountText(amount), rounded);
        QCOMPARE(CheckoutDecisions::wholeAmountText(amount), whole);
    }

    // Every row starts from: table T1 stored; the previous order paid by card (222 stored and
    // lit); the settle form holding an earlier customer; the cart's inputs holding another.
    void decisionTable_data() {
        // A row's values are streamed in the order in which the columns are added here, while
        // decisionTable fetches them by name. A new column therefore needs a value at the same
        // position in every row.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("orderKot"); // items of open order 700 (Take Away) or of T1's KOT
        QTest::addColumn<bool>("openOrder");   // "selectedOrderId" is 700
        QTest::addColumn<bool>("table");       // T1 is selected
        QTest::addColumn<bool>("oldKots");     // the earlier KOTs are loaded
        QTest::addColumn<bool>("gone");        // the order's or table's record went after loading
        // Handed to Run::addItems as it stands; empty means no new items. The rows with "2" expect
        // a total made from 99.999, those with "0,1" one made from 0.1 + 0.2.
        QTest::addColumn<QString>("cart");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("message");
        // unset means that the action must not have written a total, as in the refusals.
        QTest::addColumn<QString>("total");    // "orderTotalAmount" afterwards
        QTest::addColumn<QString>("dialog");   // settle: total|order|table; payment: amount due
        QTest::addColumn<qint64>("payment");   // "paymentMethod" afterwards
        QTest::addColumn<int>("lit");          // the tile lit afterwards
        QTest::addColumn<QString>("customer"); // "user_name" of the order built; "" none built

        const QString TA = QStringLiteral("Take Away");
        const QString DI = QStringLiteral("Dine In");
        const QString HD = QStringLiteral("Home Delivery");
        // The messages are compared whole, so a change of wording in the decisions has to be made
        // here too. Settling and printing refuse an occupied cart with different texts.
        const QString clear = QStringLiteral("Please clear New cart to settle order!");
        const QString empty = QStringLiteral("Cart is Empty!");
        const QString noOrder = QStringLiteral("No Order Found!");
        const QString noTable = QStringLiteral("No Table Found!");
        const QString noActive = QStringLiteral("No Active Orders Found!");
        const QString removeCart =
            QStringLiteral("Please remove items form New Cart to Print Bill!");
        // clang-format off
        // Settle Order.
        QTest::newRow("settle TA open order, 120.00")
            << "settle" << TA << "4" << true << false << true << false << ""
            << Kind::SettleOrder << "" << "120.0" << "120.0|700|" << qint64(222) << 222 << "Earlier";
        // An open order and new items together are refused before anything is stored: the total
        // stays unset and the card stays chosen.
        QTest::newRow("settle TA open order with new cart")
            << "settle" << TA << "4" << true << false << true << false << "0"
            << Kind::FailureToast << clear << unset << "" << qint64(222) << 222 << "";
        // Without an open order the new cart itself is settled. Its total is stored rounded,
        // 99.999 as "100.0", and the payment goes back to 111 both in the preference and on the
        // lit tile.
        QTest::newRow("settle TA new cart 99.999")
            << "settle" << TA << "" << false << false << false << false << "2"
            << Kind::CustomerDetails << "" << "100.0" << "" << qint64(111) << 111 << "";
        QTest::newRow("settle TA nothing")
            << "settle" << TA << "" << false << false << false << false << ""
            << Kind::FailureToast << empty << unset << "" << qint64(222) << 222 << "";
        // The KOTs were loaded before the order was voided, so items in memory are not enough: the
        // stored record must still be there.
        QTest::newRow("settle TA open order gone")
            << "settle" << TA << "4" << true << false << true << true << ""
            << Kind::FailureToast << noOrder << unset << "" << qint64(222) << 222 << "";
        // No order is selected, so the middle part of the dialog text is empty and the table fills
        // the last one: "120.0||T1", against "120.0|700|" for the take-away order.
        QTest::newRow("settle DI table with KOTs")
            << "settle" << DI << "4" << false << true << true << false << ""
            << Kind::SettleOrder << "" << "120.0" << "120.0||T1" << qint64(222) << 222 << "Earlier";
        QTest::newRow("settle DI table with KOTs and new cart")
            << "settle" << DI << "4" << false << true << true << false << "0"
            << Kind::FailureToast << clear << unset << "" << qint64(222) << 222 << "";
        QTest::newRow("settle DI table without KOTs")
            << "settle" << DI << "" << false << true << false << false << ""
            << Kind::FailureToast << noActive << unset << "" << qint64(222) << 222 << "";
        // Missing KOTs are reported ahead of the occupied cart. On Dine In new items alone cannot
        // be settled with this button, whereas on Take Away they lead to the customer details.
        QTest::newRow("settle DI new cart, no KOTs")
            << "settle" << DI << "" << false << true << false << false << "0"
            << Kind::FailureToast << noActive << unset << "" << qint64(222) << 222 << "";
        QTest::newRow("settle DI table gone")
            << "settle" << DI << "4" << false << true << true << true << ""
            << Kind::FailureToast << noTable << unset << "" << qint64(222) << 222 << "";
        // Takes the same path as the new take-away cart; the difference is the street, which is
        // expected to be emptied here.
        QTest::newRow("settle HD new cart 99.999")
            << "settle" << HD << "" << false << false << false << false << "2"
            << Kind::CustomerDetails << "" << "100.0" << "" << qint64(111) << 111 << "";
        QTest::newRow("settle HD nothing")
            << "settle" << HD << "" << false << false << false << false << ""
            << Kind::FailureToast << empty << unset << "" << qint64(222) << 222 << "";
        // Quick settle, take-away variant ("paymentMethod" is always made Cash first).
        QTest::newRow("quick TA new cart 0.1+0.2 unrounded")
            << "quickTakeAway" << TA << "" << false << false << false << false << "0,1"
            << Kind::CustomerDetails << "" << "0.30000000000000004" << "" << qint64(111) << 111 << "";
        // The stored method is already 111 while the lit tile is still 222: this variant writes
        // the preference before it looks at the cart, and a refusal does not move the tile.
        QTest::newRow("quick TA open order with new cart")
            << "quickTakeAway" << TA << "3" << true << false << false << false << "0"
            << Kind::FailureToast << clear << unset << "" << qint64(111) << 222 << "";
        QTest::newRow("quick TA nothing")
            << "quickTakeAway" << TA << "" << false << false << false << false << ""
            << Kind::FailureToast << empty << unset << "" << qint64(111) << 222 << "";
        // The same 104.50 appears in two forms: the stored total keeps its decimals, "104.5",
        // while the amount due is a whole number, "105". The customer comes from the stored order,
        // not from the settle form as with Settle Order.
        QTest::newRow("quick TA open order 104.50, its own customer")
            << "quickTakeAway" << TA << "3" << true << false << false << false << ""
            << Kind::ChoosePaymentMethod << "" << "104.5" << "105" << qint64(111) << 222 << "Asha";
        QTest::newRow("quick TA open order gone")
            << "quickTakeAway" << TA << "3" << true << false << false << true << ""
            << Kind::FailureToast << noOrder << unset << "" << qint64(111) << 222 << "";
        // The wrong order method gives no message and no dialog even with an item in the cart, yet
        // the preference has already changed to 111.
        QTest::newRow("quick TA pressed on Dine In")
            << "quickTakeAway" << DI << "" << false << true << false << false << "0"
            << Kind::Nothing << "" << unset << "" << qint64(111) << 222 << "";
        // Quick settle, dine-in variant.
        QTest::newRow("quick DI new cart 0.1+0.2 unrounded")
            << "quickDineIn" << DI << "" << false << true << false << false << "0,1"
            << Kind::CustomerDetails << "" << "0.30000000000000004" << "" << qint64(111) << 111 << "";
        // Unlike the take-away variant, a refusal here leaves the stored method at 222. Of the
        // dine-in quick-settle rows, the one that reaches the customer details is the one that
        // ends on 111.
        QTest::newRow("quick DI open order with new cart")
            << "quickDineIn" << DI << "3" << true << true << false << false << "0"
            << Kind::FailureToast << clear << unset << "" << qint64(222) << 222 << "";
        QTest::newRow("quick DI nothing")
            << "quickDineIn" << DI << "" << false << true << false << false << ""
            << Kind::FailureToast << empty << unset << "" << qint64(222) << 222 << "";
        // Order 700 is selected but has no record of its own, because Dine In rows store their KOT
        // under T1. The customer, Ravi, is therefore the table's.
        QTest::newRow("quick DI open order 104.50 keeps the card, table's customer")
            << "quickDineIn" << DI << "3" << true << true << false << false << ""
            << Kind::ChoosePaymentMethod << "" << "104.5" << "105" << qint64(222) << 222 << "Ravi";
        // The selected order id does not help once the table's record is gone; the table is what
        // gets looked up, hence the table message.
        QTest::newRow("quick DI table gone")
            << "quickDineIn" << DI << "3" << true << true << false << true << ""
            << Kind::FailureToast << noTable << unset << "" << qint64(222) << 222 << "";
        // Mirrors the take-away button pressed on Dine In, but here the stored method stays as it
        // was.
        QTest::newRow("quick DI pressed on Take Away")
            << "quickDineIn" << TA << "" << false << false << false << false << "0"
            << Kind::Nothing << "" << unset << "" << qint64(222) << 222 << "";
        // Print Bill.
        QTest::newRow("bill DI table with KOTs")
            << "printBill" << DI << "4" << false << true << true << false << ""
            << Kind::BillPrintStarted << "" << unset << "321" << qint64(222) << 222 << "Ravi";
        // The same situation under Settle Order says that there are no active orders; Print Bill
        // has its own message for it.
        QTest::newRow("bill DI table without KOTs")
            << "printBill" << DI << "" << false << true << false << false << ""
            << Kind::FailureToast << noOrder << unset << "" << qint64(222) << 222 << "";
        // The cart must be empty before a bill is printed, even though the table has KOTs to
        // print.
        QTest::newRow("bill DI with new cart")
            << "printBill" << DI << "4" << false << true << true << false << "0"
            << Kind::FailureToast << removeCart << unset << "" << qint64(222) << 222 << "";
        QTest::newRow("bill DI table gone")
            << "printBill" << DI << "4" << false << true << true << true << ""
            << Kind::FailureToast << noTable << unset << "" << qint64(222) << 222 << "";
        // With no table selected the answer is that there is no order. The table message is kept
        // for a table that was selected and whose record has since gone.
        QTest::newRow("bill DI without table")
            << "printBill" << DI << "" << false << false << false << false << ""
            << Kind::FailureToast << noOrder << unset << "" << qint64(222) << 222 << "";
        // In the rows that print, the dialog column holds the number expected on the ticket: 700
        // for the order here, 321 for the table's KOT above.
        QTest::newRow("bill TA open order, its own customer")
            << "printBill" << TA << "4" << true << false << true << false << ""
            << Kind::BillPrintStarted << "" << unset << "700" << qint64(222) << 222 << "Asha";
        QTest::newRow("bill TA open order with new cart")
            << "printBill" << TA << "4" << true << false << true << false << "0"
            << Kind::FailureToast << removeCart << unset << "" << qint64(222) << 222 << "";
        QTest::newRow("bill TA open order gone")
            << "printBill" << TA << "4" << true << false << true << true << ""
            << Kind::FailureToast << noOrder << unset << "" << qint64(222) << 222 << "";
        // The cart holds an item, but the absent order is reported first; the request to remove
        // items appears only when there is something to print.
        QTest::newRow("bill TA new order")
            << "printBill" << TA << "" << false << false << false << false << "0"
            << Kind::FailureToast << noOrder << unset << "" << qint64(222) << 222 << "";
        QTest::newRow("bill HD")
            << "printBill" << HD << "" << false << false << false << false << "0"
            << Kind::FailureToast << noOrder << unset << "" << qint64(222) << 222 << "";
        // clang-format on
    }
    // The setup order matters: records are stored first, then selected and loaded, and only then
    // removed for the "gone" rows, so that loaded items outlive their record. The stale inputs are
    // planted last, right before the action. A failed check ends the row, so later checks do not
    // run after it.
    void decisionTable() {
        QFETCH(QString, action);
        QFETCH(QString, method);
        QFETCH(QString, orderKot);
        QFETCH(bool, openOrder);
        QFETCH(bool, table);
        QFETCH(bool, oldKots);
        QFETCH(bool, gone);
        QFETCH(QString, cart);
        QFETCH(Kind, kind);
        QFETCH(QString, message);
        QFETCH(QString, total);
        QFETCH(QString, dialog);
        QFETCH(qint64, payment);
        QFETCH(int, lit);
        QFETCH(QString, customer);

        // The diagnostics of the whole row: they may name orders and tables, never a customer.
        kvtest::LogCapture log;
        Run run;
        auto& hub = run.hub();
        // T1 exists in every row, including the take-away ones; the "table" column only decides
        // whether it is selected.
        run.addTable(QStringLiteral("T1"));
        // Home Delivery matches neither this condition nor the next, so its rows have no stored
        // order whatever the column says.
        if (!orderKot.isEmpty() && method == QStringLiteral("Take Away"))
            run.storeOpenOrder(QStringLiteral("700"), orderKot, QStringLiteral("Asha"),
                               QStringLiteral("91-700-IN"));
        if (!orderKot.isEmpty() && method == QStringLiteral("Dine In"))
            run.storeTableKot(QStringLiteral("T1"), orderKot, QStringLiteral("321"),
                              QStringLiteral("Ravi"), QStringLiteral("91-321-IN"));
        // An empty string stands for no table or no order selected. Must follow the storing above,
        // since this is where the earlier KOTs are loaded.
        run.select(method, table ? QStringLiteral("T1") : QString(),
                   openOrder ? QStringLiteral("700") : QString(), oldKots);
        if (gone && method == QStringLiteral("Take Away"))
            QVERIFY(hub.voidOfflineOrder(QStringLiteral("700")));
        if (gone && method == QStringLiteral("Dine In")) run.removeTable(QStringLiteral("T1"));
        run.addItems(cart);
        // The stored method and the lit tile are separate states. Both start at 222, so a row can
        // show one moving to 111 without the other.
        AppPref::setPaymentMethod(222);
        hub.updatePaymentMethodSelected(222);
        // Leftovers of an earlier discount. Without values other than the reset ones, the checks
        // that an action clears them could not fail.
        AppPref::setDiscountedAmount(QStringLiteral("5.00"));
        hub.discountAmountController().setText(QStringLiteral("5"));
        hub.streetController().setText(QStringLiteral("1 Old Street"));
        // The settle form, the cart's inputs and the stored records each hold a different name, so
        // the name on the built order tells which source was used: Earlier, Someone, or Asha and
        // Ravi.
        hub.settleNameController().setText(QStringLiteral("Earlier"));
        hub.setSettleMobileWithCode(QStringLiteral("91888"));
        run.setCustomer(QStringLiteral("Someone"), QStringLiteral("999"),
                        QStringLiteral("some@one.in"), QStringLiteral("91-999-IN"));
        // Taken after the whole setup, so that only a write by the action itself can make a
        // difference below.
        const QString selectedBefore = AppPref::getSelectedOrderObj();
        // Has to exist before the action runs in order to record a bill printed by it.
        kvtest::PrintedTickets tickets(run.printer());

        // The last branch takes any other text, so a misspelt action in a row would run Print Bill
        // instead of failing by itself.
        kv::CheckoutStep step;
        if (action == QStringLiteral("settle"))
            step = CheckoutDecisions::settleOrder(hub, run.tables());
        else if (action == QStringLiteral("quickTakeAway"))
            step = CheckoutDecisions::quickSettleTakeAway(hub);
        else if (action == QStringLiteral("quickDineIn"))
            step = CheckoutDecisions::quickSettleDineIn(hub, run.tables());
        else
            step = CheckoutDecisions::printBill(nullptr, hub, run.tables(), run.printer());

        QCOMPARE(step.kind, kind);
        QCOMPARE(step.message, message);
        QCOMPARE(prefText(AppPref::getOrderTotalAmount()), total);
        // Compared for this kind alone, because the same column means something else for the
        // payment choice and for bills.
        if (kind == Kind::SettleOrder)
            QCOMPARE(QStringList({step.orderTotal, step.orderNumber, step.tableNumber})
                         .join(QLatin1Char('|')),
                     dialog);
        if (kind == Kind::ChoosePaymentMethod) QCOMPARE(step.amountDue, dialog);
        // Comparing with a filled optional also requires the preference to be present, not merely
        // to read as some default.
        QCOMPARE(AppPref::getPaymentMethod(), std::optional<qint64>(payment));
        QCOMPARE(hub.selectedPaymentMethod(), lit);

        // The order handed on: stored for the settle dialogs, or printed as an unpaid bill.
        if (kind == Kind::BillPrintStarted) {
            // The whole log must be this one entry, so a second copy or another kind of ticket
            // fails as well.
            QCOMPARE(tickets.log(), QStringList{QStringLiteral("bill %1 unpaid").arg(dialog)});
            QVERIFY(tickets.lines(0).contains(QStringLiteral("Name : ") + customer));
            // Both rows that print store KOT "4", so one expected item line serves them.
            QCOMPARE(tickets.items(0), QStringList{QStringLiteral("1 Platter 120 120.0")});
        } else {
            // Covers refusals of Print Bill as well as the settle actions: neither may put
            // anything on paper.
            QCOMPARE(tickets.log(), QStringList());
        }
        if (kind == Kind::SettleOrder || kind == Kind::ChoosePaymentMethod) {
            // Exceptions are turned off, so a text that is not JSON gives a discarded value
            // instead of a throw from the parser.
            const Json stored =
                Json::parse(AppPref::getSelectedOrderObj().toStdString(), nullptr, false);
            QCOMPARE(text(stored["user_name"]), customer);
            // The stored number goes through the same formatting as the preference, so the order
            // and "orderTotalAmount" must agree to the last digit. A missing total becomes -1,
            // which no row expects.
            QCOMPARE(kv::numberQText(kv::jsonRealValue(stored["total_amount"]).value_or(-1)),
                     total);
        } else {
            // Applies to a printed bill too: the order built for it is printed but not stored as
            // the selected one.
            QCOMPARE(AppPref::getSelectedOrderObj(), selectedBefore);
        }

        log.stop();
        // The list covers all three sources of customers as well as the street. On a failure the
        // complete log is shown, which tells which message carried the text.
        for (const char* customerText : {"Asha", "91-700-IN", "Ravi", "91-321-IN", "Earlier",
                                         "91888", "Someone", "some@one.in", "1 Old Street"})
            QVERIFY2(!log.all().contains(QString::fromUtf8(customerText)), qPrintable(log.all()));

        // Step 1 of each action, refusals included.
        if (action == QStringLiteral("settle")) {
            // Resets the typed discount, which held "5", and both inputs in the preferences. The
            // check does not depend on the kind, so a refused Settle Order must have done it too.
            QVERIFY(hub.discountAmountController().isEmpty());
            QCOMPARE(AppPref::getDiscountAmount(), std::optional<QString>(QStringLiteral("0.00")));
            QCOMPARE(AppPref::getDiscountPercentage(),
                     std::optional<QString>(QStringLiteral("0.00")));
        }
        if (action != QStringLiteral("printBill"))
            QCOMPARE(AppPref::getDiscountedAmount(),
                     std::optional<QString>(QStringLiteral("0.00")));
        // The delivery checkout opens with the street empty.
        QCOMPARE(hub.streetController().isEmpty(), action == QStringLiteral("settle") &&
                                                       method == QStringLiteral("Home Delivery") &&
                                                       kind == Kind::CustomerDetails);

        // The settle actions always leave the cart's inputs empty, the composed mobile with
        // them; Print Bill presets them from a table and otherwise leaves them.
        const QStringList inputs = {
            hub.customerNameController().text(), hub.customerMobileController().text(),
            hub.customerEmailController().text(), hub.customerMobileWithCode()};
        // After a dine-in bill the table's mobile stands in both the plain and the composed field,
        // while the e-mail is still the one typed before: the preset leaves it alone.
        if (action != QStringLiteral("printBill"))
            QCOMPARE(inputs, texts({"", "", "", ""}));
        else if (kind == Kind::BillPrintStarted && method == QStringLiteral("Dine In"))
            QCOMPARE(inputs, texts({"Ravi", "91-321-IN", "some@one.in", "91-321-IN"}));
        else
            QCOMPARE(inputs, texts({"Someone", "999", "some@one.in", "91-999-IN"}));
    }
};

// Runs the tests with a core application and no GUI. The moc file is included after the class
// because Q_OBJECT is used in a source file rather than a header.
QTEST_GUILESS_MAIN(CheckoutActionsTest)
#include "checkout_actions_test.moc"
