// Settling once the change is handed back: for each kind of order and each printing mode, what is
// stored where under which number, what the table becomes, which print starts and which dialog
// follows; the refusals that keep the cart and the table; the keypad's arithmetic.
#include "local_backend/local_backend.h"
#include "local_backend/order_endpoints.h"
#include "ordering/keypad_change.h"
#include "ordering/settle_order.h"
#include "settle_fixture.h"
#include "support/failing_box_writer.h"

using namespace settletest;
using kv::SettleOutcome;

// Needed for the "path" column, whose values are kept in a QVariant. It stands at global scope
// because the macro specialises a global template.
Q_DECLARE_METATYPE(SettleOutcome::Path)

namespace {

// What the cart looks like when the keypad hands over: some input left in the fields and the
// card tile lit, so the clean-up shows.
void fillInputs(kv::MenuScreenProvider& hub) {
    // Each value here differs from what a finished settle leaves behind: empty texts, an empty
    // keypad and method 111. The refusal tests use the same values the other way round, as proof
    // that nothing was cleaned up.
    hub.customerNameController().setText(QStringLiteral("Ravi"));
    hub.customerEmailController().setText(QStringLiteral("ravi@example.com"));
    hub.customerMobileController().setText(QStringLiteral("9876543210"));
    hub.updateKeypadInputString(QStringLiteral("500"));
    hub.updatePaymentMethodSelected(222);
}

// Puts the run in the state the named start describes.
void prepare(SettleRun& run, const QString& start) {
    // A start that is not in this chain changes nothing, so a misspelt name would test an
    // untouched run. The refusal test sets up its own extra starts for that reason.
    if (start == t("table")) {
        // The table's order gets the number 7001, which later appears on its bill but not as the
        // number of the settled order.
        run.placeTableKot(t("T1"), t("7001"));
    } else if (start == t("openTakeAway")) {
        run.placeOpenOrder(t("Take Away"), t("601"));
    } else if (start == t("openDelivery")) {
        run.placeOpenOrder(t("Home Delivery"), t("602"));
    } else if (start == t("newTakeAway")) {
        // No order method is chosen here; the start relies on a new run standing at take-away.
        run.addItems({Samosa, Coffee});
    } else if (start == t("newDelivery")) {
        run.hub().updateSelectedOrderMethod(t("Home Delivery"));
        run.addItems({Samosa, Coffee});
    } else if (start == t("newTableCart")) {
        // The table record has to exist before the settle. Without one the answer is "No Table
        // Found!", as a refusal row below shows.
        run.addTable(t("T1"));
        run.hub().updateSelectedOrderMethod(t("Dine In"));
        run.hub().updateSelectedTableNumber(t("T1"));
        run.addItems({Samosa, Coffee});
    }
}

} // namespace

// Each settling test builds its own SettleRun as a local, so stores, cart and printed tickets end
// with the test and no init() is needed. The keypad tests further down call plain functions and
// need no run.
class SettleOrderTest : public QObject {
    Q_OBJECT
private slots:
    void settlesEachKindOfOrder_data() {
        // The number is the one the order is stored under. An empty "completed" means that no
        // completion dialog follows, and an empty "toast" that no message is shown.
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("printingMode");
        QTest::addColumn<SettleOutcome::Path>("path");
        QTest::addColumn<SettleOutcome::Store>("storedIn");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("prints");
        QTest::addColumn<QString>("completed");
        QTest::addColumn<QString>("toast");

        using P = SettleOutcome::Path;
        using S = SettleOutcome::Store;
        const QString placed = t("Order Placed!");
        const QStringList none;
        // A table's order goes to the settled orders under a new number; its bill carries the
        // table's own number.
        for (int mode : {2, 1, 0}) {
            // Mode 2 prints for each start and mode 0 for none. Mode 1 prints only for the two
            // carts whose print column tests "mode" itself: the new delivery and the new table
            // cart.
            const bool automatic = mode == 2;
            const QByteArray m = "-mode" + QByteArray::number(mode);
            QTest::newRow("table" + m)
                << t("table") << mode << P::Table << S::SettledOrders << t("501")
                << (automatic ? QStringList{t("bill 7001 paid")} : none)
                << (automatic ? QString() : t("Past")) << QString();
            // An open order was numbered when it was placed and keeps that number, 601, in the
            // settled orders. Unlike a table's order it takes no new one.
            QTest::newRow("openTakeAway" + m)
                << t("openTakeAway") << mode << P::OpenTakeAway << S::SettledOrders << t("601")
                << (automatic ? QStringList{t("bill 601 paid")} : none)
                << (automatic ? QString() : t("Past")) << QString();
            // A paid take-away cart still has to be cooked, so it goes to the open orders under a
            // new number. Its one print carries both the bill and the KOT.
            QTest::newRow("newTakeAway" + m)
                << t("newTakeAway") << mode << P::NewTakeAway << S::OpenOrders << t("501")
                << (automatic ? QStringList{t("billAndKot 501 AB-1")} : none)
                << (automatic ? QString() : t("Active")) << QString();
            // A delivery order always ends in the completion dialog, printed or not.
            QTest::newRow("openDelivery" + m)
                << t("openDelivery") << mode << P::OpenDelivery << S::SettledOrders << t("602")
                << (automatic ? QStringList{t("bill 602 paid")} : none) << t("Past") << placed;
            // A new delivery cart prints in both modes and no dialog follows.
            QTest::newRow("newDelivery" + m)
                << t("newDelivery") << mode << P::NewDelivery << S::OpenOrders << t("501")
                << (mode ? QStringList{t("billAndKot 501 AB-1")} : none) << QString() << placed;
            // A table cart never placed, reached with an empty amount: settled as the quick
            // settle settles a table.
            QTest::newRow("newTableCart" + m)
                << t("newTableCart") << mode << P::NewTableCart << S::Table << t("501")
                << (mode ? QStringList{t("billAndKot 501 AB-1")} : none) << QString() << placed;
        }
    }
    // One body serves the whole table: it prepares the start, settles once, checks the outcome,
    // then checks the store that the outcome names, and finally the clean-up common to all starts.
    void settlesEachKindOfOrder() {
        QFETCH(QString, start);
        QFETCH(int, printingMode);
        QFETCH(SettleOutcome::Path, path);
        QFETCH(SettleOutcome::Store, storedIn);
        QFETCH(QString, number);
        QFETCH(QStringList, prints);
        QFETCH(QString, completed);
        QFETCH(QString, toast);

        SettleRun run;
        prepare(run, start);
        run.setPrintingMode(printingMode);
        fillInputs(run.hub());
        // Read before the settle, because a settled order's text is removed from the preference.
        // It is what the stored order is compared with.
        const QString settledText = AppPref::getSelectedOrderObj();
        const int openBefore = run.openOrderCount();

        const SettleOutcome out = kvtest::waitForTask(kv::SettleOrder::settle(nullptr));
        QCOMPARE(out.banner, QString());
        QCOMPARE(out.path, path);
        QCOMPARE(out.storedIn, storedIn);
        QCOMPARE(out.orderNumber, number);
        // Comparing the whole log catches a missing print as well as one too many; an empty list
        // means that no ticket was started.
        QCOMPARE(run.tickets.log(), prints);
        QCOMPARE(out.completedStatus, completed);
        QCOMPARE(out.toast, toast);
        QVERIFY(!out.uploadStarted); // offline

        if (storedIn == SettleOutcome::Store::SettledOrders) {
            const auto settled = run.settledOrder(number);
            QVERIFY(settled);
            // Both sides are compared as parsed JSON, so spacing in the stored text does not
            // matter.
            QVERIFY(settled->orderObject == Json::parse(settledText.toStdString()));
            QVERIFY(!settled->isSynced);
            QCOMPARE(settled->closedByUserName, t("cashier1"));
            QCOMPARE(settled->orderShopId, t("42"));
            QVERIFY(!run.openOrder(number));
            // A table's order was not among the open orders, so their count is 0. For the other
            // starts the settled order has left the list, which makes it one shorter.
            QCOMPARE(run.openOrderCount(), start == t("table") ? 0 : openBefore - 1);
            // Text and id must both go. With the text empty, a further settle is refused with "No
            // Order Found!" and cannot store the same order again.
            QCOMPARE(AppPref::getSelectedOrderObj(), QString());
            QCOMPARE(AppPref::getSelectedOrderId(), QString());
        } else if (storedIn == SettleOutcome::Store::OpenOrders) {
            // Settled in one step: still open, marked settled, its only KOT cooking.
            const auto open = run.openOrder(number);
            QVERIFY(open);
            // Being paid and being closed are separate things here: the order carries the settled
            // mark and yet stays in the open list.
            QVERIFY(open->isSettled);
            QCOMPARE(open->kotList.size(), std::size_t(1));
            // The KOT list holds JSON, so the status is read through OrderKot.
            QCOMPARE(kv::OrderKot::fromJson(open->kotList.at(0)).status, t("Cooking"));
            QCOMPARE(out.kotId, t("AB-1"));
            QVERIFY(out.fillsHolder);
            QCOMPARE(QString::fromStdString(out.cartOrder.value("total_amount", "")), t("51.50"));
            // The order must stand in one store only; a copy among the settled orders would count
            // it twice.
            QCOMPARE(run.settledOrderCount(), 0);
        } else {
            // The cart's order now lives on the table itself: cooking, marked as settled by the
            // text "true", and found under the new number as the table's active order.
            const auto table = run.table(t("T1"));
            QCOMPARE(table->tableStatus, t("Cooking"));
            QCOMPARE(table->settledMark, t("true"));
            QCOMPARE(table->kotList.size(), std::size_t(1));
            QCOMPARE(run.tables().getTableActiveOrderId(t("T1")), number);
            QCOMPARE(run.settledOrderCount(), 0);
            QCOMPARE(run.openOrderCount(), 0);
        }
        // Only a table whose KOTs were already placed is freed by the settle. The new table cart
        // also belongs to T1, but has just started cooking there and keeps the table.
        if (start == t("table")) {
            const auto table = run.table(t("T1"));
            QCOMPARE(table->tableStatus, t("Available"));
            QVERIFY(table->kotList.empty());
            QCOMPARE(table->guestName, QString());
            // The table has to leave the list in the preferences as well as change its own record,
            // or the two would disagree about it.
            QVERIFY(!AppPref::getOfflineTableList().contains(t("T1")));
        }
        if (printingMode == 2 && start == t("table")) {
            // The bill is the table's order (paid, as the log says).
            const QStringList bill = run.tickets.lines(0);
            QVERIFY2(bill.contains(t("Delivery : Dine In")), qPrintable(bill.join(u'\n')));
            QVERIFY2(bill.contains(t("Table Number : T1")), qPrintable(bill.join(u'\n')));
            // Each line gives quantity, name, price and amount: 2 * 20 = 40.0 for the samosas and
            // 1 * 30.5 = 30.5 for the coffee.
            QCOMPARE(run.tickets.items(0),
                     (QStringList{t("2 Samosa 20 40.0"), t("1 Filter Coffee 30.5 30.5")}));
        }

        // Whatever was settled, the cart and the inputs are ready for the next order.
        QVERIFY(run.hub().cartItemList().isEmpty());
        // The KOTs loaded from an earlier order are cleared along with the cart; left behind, they
        // would be taken as part of the next order.
        QVERIFY(run.hub().oldKotList().isEmpty());
        QCOMPARE(run.hub().keypadController().text(), QString());
        QCOMPARE(run.hub().customerNameController().text(), QString());
        QCOMPARE(run.hub().customerMobileController().text(), QString());
        QCOMPARE(run.hub().customerEmailController().text(), QString());
        // The selection goes back from the 222 set by fillInputs() to 111.
        QCOMPARE(run.hub().selectedPaymentMethod(), 111);
        const bool tableStart = start == t("table") || start == t("newTableCart");
        // After a table the next order starts as a take-away with no table chosen, so it cannot
        // land on the table just settled. The other starts keep their method: after a delivery the
        // hub still stands at "Home Delivery".
        if (tableStart) {
            QCOMPARE(run.hub().selectedOrderMethod(), t("Take Away"));
            QCOMPARE(run.hub().selectedTableNumber(), QString());
        } else {
            QCOMPARE(run.hub().selectedOrderMethod(),
                     start.contains(t("Delivery")) ? t("Home Delivery") : t("Take Away"));
        }
    }

    // Online, the settled order is uploaded at once and marked synced on the server's answer.
    void uploadsASettledOrderWhenOnline() {
        SettleRun run;
        kvtest::LocalBackend backend;
        QVERIFY(backend.start());
        backend.useAsBackends();
        // The answer is set before the settle because the upload starts within it. The server's
        // number 9001 differs from the order's own 601, so the checks below can tell which one was
        // stored.
        backend.setAnswer(kvtest::placeOrderPath(), kvtest::placeOrderAccepted(9001));
        run.placeOpenOrder(t("Take Away"), t("601"));
        // Brings the run online. Without this the order would be stored only, as in the test
        // above, where uploadStarted stays false.
        run.connectivity->deliver(t("wifi"));

        const SettleOutcome out = kvtest::waitForTask(kv::SettleOrder::settle(nullptr));
        QVERIFY(out.uploadStarted);
        // The outcome says only that the upload has begun. The synced mark follows once the answer
        // has come back through the event loop, so the check is repeated until it holds or times
        // out.
        QTRY_VERIFY(run.settledOrder(t("601"))->isSynced);
        QCOMPARE(run.settledOrder(t("601"))->serverOrderId.value_or(QString()), t("9001"));
        const auto sent = backend.requestsTo(kvtest::placeOrderPath());
        // One settle makes one request, and its body names the order by the local number 601 and
        // not by the server's.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(QString::fromStdString(
                     Json::parse(sent.at(0).body.toStdString()).value("pos_order_id", "")),
                 t("601"));
    }

    // An order that is missing, empty or unreadable is never stored as settled: the banner says
    // why and the cart, the table and the open order stay as they were.
    void refusesWhatItCannotSettle_data() {
        QTest::addColumn<QString>("start");
        // This text replaces whatever the start left as the selected order, so a table or an open
        // order can be tested with a damaged one.
        QTest::addColumn<QString>("orderText");
        QTest::addColumn<QString>("banner");
        const QString noOrder = t("No Order Found!");
        QTest::newRow("table, empty order") << t("table") << QString() << noOrder;
        // The text breaks off after the colon and cannot be parsed. The next rows do parse, as an
        // empty object and as a list, but hold no order either, so they end in the same banner.
        QTest::newRow("table, unreadable order")
            << t("table") << t("{\"total_amount\":") << noOrder;
        QTest::newRow("table, empty map") << t("table") << t("{}") << noOrder;
        QTest::newRow("open take-away, empty order") << t("openTakeAway") << QString() << noOrder;
        QTest::newRow("open delivery, a list") << t("openDelivery") << t("[1]") << noOrder;
        // A table with no KOT and no cart has nothing to settle, whatever the preference holds.
        QTest::newRow("free table, no cart") << t("freeTable") << QString() << noOrder;
        // The cart holds an item, so it is the missing record of T9 that stops the settle.
        QTest::newRow("table without a record")
            << t("unknownTable") << QString() << t("No Table Found!");
        // Here too the cart is filled; the missing table number alone is the reason for the
        // refusal.
        QTest::newRow("dine in without a table")
            << t("noTable") << QString() << t("Please Select Table Number");
        QTest::newRow("empty take-away cart") << t("emptyCart") << QString() << t("Cart is Empty!");
    }
    void refusesWhatItCannotSettle() {
        QFETCH(QString, start);
        QFETCH(QString, orderText);
        QFETCH(QString, banner);

        SettleRun run;
        // Mode 2 prints whenever a settle succeeds, so the empty ticket log below does show that
        // nothing was started.
        run.setPrintingMode(2);
        // These starts are unknown to prepare() and are built here; "emptyCart" leaves the run as
        // it is, and the rest go to prepare().
        if (start == t("freeTable")) {
            run.addTable(t("T1"));
            run.hub().updateSelectedOrderMethod(t("Dine In"));
            run.hub().updateSelectedTableNumber(t("T1"));
        } else if (start == t("unknownTable")) {
            run.hub().updateSelectedOrderMethod(t("Dine In"));
            run.hub().updateSelectedTableNumber(t("T9"));
            run.addItems({Samosa});
        } else if (start == t("noTable")) {
            run.hub().updateSelectedOrderMethod(t("Dine In"));
            run.addItems({Samosa});
        } else if (start != t("emptyCart")) {
            prepare(run, start);
        }
        // Must come after the start is prepared, since placing an order fills this preference
        // itself. The id is left alone and noted for the comparison below.
        AppPref::setSelectedOrderObj(orderText);
        const QString selectedId = AppPref::getSelectedOrderId();
        // Empty for the starts that have no T1, which is why the table checks at the end are
        // guarded.
        const auto tableBefore = run.table(t("T1"));
        const int cartBefore = run.hub().cartItemCount();
        const int openBefore = run.openOrderCount();
        fillInputs(run.hub());

        const SettleOutcome out = kvtest::waitForTask(kv::SettleOrder::settle(nullptr));
        QCOMPARE(out.banner, banner);
        QCOMPARE(out.storedIn, SettleOutcome::Store::Nothing);
        QCOMPARE(out.completedStatus, QString());
        QCOMPARE(run.settledOrderCount(), 0);
        QCOMPARE(run.openOrderCount(), openBefore);
        QCOMPARE(run.tickets.log(), QStringList());
        QCOMPARE(run.hub().cartItemCount(), cartBefore);
        // The keypad and the customer's name are still there, the opposite of a successful settle,
        // so the cashier can put things right and try again.
        QCOMPARE(run.hub().keypadController().text(), t("500"));
        QCOMPARE(run.hub().customerNameController().text(), t("Ravi"));
        QCOMPARE(AppPref::getSelectedOrderId(), selectedId);
        QCOMPARE(AppPref::getSelectedOrderObj(), orderText);
        if (tableBefore) {
            const auto table = run.table(t("T1"));
            QCOMPARE(table->tableStatus, tableBefore->tableStatus);
            QVERIFY(table->kotList == tableBefore->kotList);
            // The placed table still has its one KOT loaded; the free table never had any.
            QCOMPARE(run.hub().oldKotList().size(), start == t("table") ? 1 : 0);
        }
    }

    // The disk is full when the order is settled: nothing is stored, the order stays where it
    // was and the banner says so (never that there is no such order). Once there is room again
    // the same settle goes through, and a settled order goes up once.
    void aFullDiskKeepsTheOrder_data() {
        QTest::addColumn<QString>("settle"); // "keypad" (the settle dialogs) or "quick"
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("banner");
        // The banner depends on where the order already stood: on its table, among the open
        // orders, or nowhere yet because the cart was not placed.
        const QString onTable = t("The order could not be saved. It is still on its table.");
        const QString open = t("The order could not be saved. It is still in Active Orders.");
        const QString notPlaced = t("Failed to place order");
        QTest::newRow("table") << t("keypad") << t("table") << onTable;
        QTest::newRow("open take-away") << t("keypad") << t("openTakeAway") << open;
        QTest::newRow("open delivery") << t("keypad") << t("openDelivery") << open;
        QTest::newRow("new take-away cart") << t("keypad") << t("newTakeAway") << notPlaced;
        QTest::newRow("new delivery cart") << t("keypad") << t("newDelivery") << notPlaced;
        QTest::newRow("new table cart") << t("keypad") << t("newTableCart") << notPlaced;
        // The quick settle must refuse in the same way as the dialogs, so it goes through the same
        // body with the same banner.
        QTest::newRow("quick, take-away cart") << t("quick") << t("newTakeAway") << notPlaced;
        QTest::newRow("quick, table cart") << t("quick") << t("newTableCart") << notPlaced;
    }
    // Settles twice with nothing entered in between: first while writing fails, then with room
    // again. The second pass can succeed only if the first left the order, the cart and the inputs
    // whole.
    void aFullDiskKeepsTheOrder() {
        QFETCH(QString, settle);
        QFETCH(QString, start);
        QFETCH(QString, banner);
        SettleRun run;
        kvtest::LocalBackend backend;
        QVERIFY(backend.start());
        backend.useAsBackends();
        backend.setAnswer(kvtest::placeOrderPath(), kvtest::placeOrderAccepted(9001));
        prepare(run, start);
        run.setPrintingMode(2);
        // The run is online from the start, so an upload begun by the refused settle would be
        // counted by the backend.
        run.connectivity->deliver(t("wifi"));
        fillInputs(run.hub());
        const auto tableBefore = run.table(t("T1"));
        const int cartBefore = run.hub().cartItemCount();
        const int openBefore = run.openOrderCount();
        const QString orderText = AppPref::getSelectedOrderObj();
        // Both attempts go through this one call, so the repeated settle is the very same action
        // as the refused one.
        const auto settleNow = [&settle] {
            return kvtest::waitForTask(settle == t("quick") ? kv::QuickSettle::settle(nullptr)
                                                            : kv::SettleOrder::settle(nullptr));
        };

        // The disk fills up only after the order is prepared and the state noted, because placing
        // the order has to be stored first.
        kvtest::FullDisk disk;
        const SettleOutcome refused = settleNow();
        QCOMPARE(refused.banner, banner);
        QCOMPARE(refused.storedIn, SettleOutcome::Store::Nothing);
        QCOMPARE(run.settledOrderCount(), 0);
        QCOMPARE(run.openOrderCount(), openBefore);
        QCOMPARE(run.hub().cartItemCount(), cartBefore);
        QCOMPARE(run.hub().customerNameController().text(), t("Ravi"));
        // The order's text has to survive the refusal, as the second attempt reads the order from
        // it.
        QCOMPARE(AppPref::getSelectedOrderObj(), orderText);
        // Mode 2 is set, yet nothing may be printed for an order that was not stored.
        QCOMPARE(run.tickets.log(), QStringList());
        if (tableBefore) {
            const auto table = run.table(t("T1"));
            QCOMPARE(table->tableStatus, tableBefore->tableStatus);
            QVERIFY(table->kotList == tableBefore->kotList);
        }

        // From here on writing works again; nothing else about the run has changed.
        disk.free();
        const SettleOutcome settled = settleNow();
        QCOMPARE(settled.banner, QString());
        QVERIFY(settled.storedIn != SettleOutcome::Store::Nothing);
        // The starts split by where their order ends. Orders from a placed table or from the open
        // orders become settled orders and are uploaded; new carts stay open or on the table.
        if (settled.storedIn == SettleOutcome::Store::SettledOrders) {
            const QString number = settled.orderNumber;
            // The record is tested before it is dereferenced, because the condition is evaluated
            // again and again while waiting. The single request afterwards shows that the refused
            // attempt sent nothing.
            QTRY_VERIFY(run.settledOrder(number) && run.settledOrder(number)->isSynced);
            QCOMPARE(backend.requestsTo(kvtest::placeOrderPath()).size(), 1);
        } else {
            // An order that is paid but still cooking is not sent to the place-order address.
            QCOMPARE(backend.requestsTo(kvtest::placeOrderPath()).size(), 0);
        }
    }

    // Where "Settle" on the keypad leads, with the change handed on.
    void keypadStep_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("earlierKots");
        QTest::addColumn<int>("next");
        QTest::addColumn<QString>("change");
        using N = kv::KeypadSettleStep::Next;
        // The enum goes through the table as an int. The trailing underscore is there because
        // "short" is a C++ keyword.
        const int quick = int(N::QuickSettle), pay = int(N::AmountToPay),
                  short_ = int(N::InsufficientAmount);
        // An amount equal to the total is enough: 250 - 250.0 = 0.0, and as there are no earlier
        // KOTs the quick settle takes over.
        QTest::newRow("exact") << t("250") << t("250.0") << t("Take Away") << false << quick
                               << t("0.0");
        // One less than the total is refused, and no change is worked out.
        QTest::newRow("one short")
            << t("249") << t("250.0") << t("Take Away") << false << short_ << QString();
        // The amount would do, but the order has earlier KOTs, so it goes to the amount-to-pay
        // step with 250 - 249.5 = 0.5.
        QTest::newRow("half back")
            << t("250") << t("249.5") << t("Take Away") << true << pay << t("0.5");
        QTest::newRow("shortest text")
            << t("300") << t("250.5") << t("Dine In") << true << pay << t("49.5");
        QTest::newRow("new take-away")
            << t("500") << t("250.0") << t("Take Away") << false << quick << t("250.0");
        QTest::newRow("new table cart")
            << t("500") << t("250.0") << t("Dine In") << false << quick << t("250.0");
        // An empty amount is not treated as insufficient. It leads to the amount-to-pay step even
        // for a new cart, with the fixed text "00.00" and not a calculated "0.0".
        QTest::newRow("empty, new cart")
            << QString() << t("250.0") << t("Take Away") << false << pay << t("00.00");
        // A delivery goes to the amount-to-pay step although it has no earlier KOTs; a take-away
        // with such a cart would be settled quickly.
        QTest::newRow("delivery, new cart")
            << t("300") << t("250.5") << t("Home Delivery") << false << pay << t("49.5");
        QTest::newRow("delivery, empty")
            << QString() << t("250.5") << t("Home Delivery") << false << pay << t("00.00");
        // 10000 - 9999.99 is not exactly 0.01 as a double, so the expected text is built by the
        // same subtraction and the same number formatting.
        QTest::newRow("five keys") << t("10000") << t("9999.99") << t("Take Away") << false << quick
                                   << kv::numberQText(10000 - 9999.99);
        // A missing total counts as zero, so the whole 5 comes back as change.
        QTest::newRow("no total stored")
            << t("5") << QString() << t("Take Away") << false << quick << t("5.0");
    }
    void keypadStep() {
        QFETCH(QString, amount);
        QFETCH(QString, total);
        QFETCH(QString, method);
        QFETCH(bool, earlierKots);
        QFETCH(int, next);
        QFETCH(QString, change);
        // An empty total in the table stands for a preference that was never set, and is passed on
        // as nullopt and not as empty text.
        const auto step = kv::KeypadChange::settleStep(
            amount, total.isEmpty() ? std::nullopt : std::optional<QString>(total), method,
            earlierKots);
        QCOMPARE(int(step.next), next);
        QCOMPARE(step.change, change);
    }

    // The keypad's title runs currency and total together; the change dialogs put a blank
    // between them.
    void keypadTexts() {
        using kv::KeypadChange;
        QCOMPARE(KeypadChange::dueTitle(t("Due"), t("Rs."), t("250")), t("Due: Rs.250.00"));
        // 104.475 has no exact double and is shown as 104.47, not rounded up to 104.48.
        QCOMPARE(KeypadChange::dueTitle(t("Due"), t("Rs."), t("104.475")), t("Due: Rs.104.47"));
        QCOMPARE(KeypadChange::dueTitle(t("Due"), t("Rs."), std::nullopt), t("Due: Rs.0.00"));
        // The fixed "00.00" of an empty amount is read as a number, so it looks the same as a
        // calculated "0.0" on the dialog.
        QCOMPARE(KeypadChange::changeText(t("Rs."), t("00.00")), t("Rs. 0.00"));
        QCOMPARE(KeypadChange::changeText(t("Rs."), t("0.0")), t("Rs. 0.00"));
        QCOMPARE(KeypadChange::changeText(t("Rs."), t("49.5")), t("Rs. 49.50"));
        // 0.125 is exact as a double, and this tie is rounded up, unlike 104.475 above.
        QCOMPARE(KeypadChange::changeText(t("Rs."), t("0.125")), t("Rs. 0.13"));
    }
};

// The settles run without a window here, so a QCoreApplication is sufficient; it also supplies the
// event loop that the waiting checks rely on.
QTEST_GUILESS_MAIN(SettleOrderTest)
#include "settle_order_test.moc"
