// Quick settle of a new cart: what is stored where under which number, what the table becomes and
// what is printed in each printing mode; and the carts it refuses, which are never cleared.
#include "settle_fixture.h"

using namespace settletest;
using kv::SettleOutcome;

// Runs the quick settle against a cart built through the hub and compares the returned outcome
// with what the stores, the printer log and the hub hold afterwards. Each test reads a row from
// its data slot, builds a SettleRun, sets mode, method and table, then adds items and customer
// before the settle starts. One test follows an accepted cart into an open order or a table and
// checks that the cart is reset; the other takes refused carts and checks that cart, customer,
// table and order counts stay as they were.
class QuickSettleTest : public QObject {
    Q_OBJECT
private slots:
    void settlesANewCart_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("printingMode");
        QTest::addColumn<SettleOutcome::Store>("storedIn");
        QTest::addColumn<QStringList>("prints");
        // Bill and KOT in one job in both printing modes; nothing without a mode.
        for (int mode : {2, 1, 0}) {
            // A mode other than zero expects one log entry for order 501 and KOT AB-1; mode 0
            // expects an empty log, although the order is still stored.
            const QStringList prints = mode ? QStringList{t("billAndKot 501 AB-1")} : QStringList();
            const QByteArray m = "-mode" + QByteArray::number(mode);
            QTest::newRow("take away" + m)
                << t("Take Away") << mode << SettleOutcome::Store::OpenOrders << prints;
            QTest::newRow("free table" + m)
                << t("Dine In") << mode << SettleOutcome::Store::Table << prints;
        }
    }
    void settlesANewCart() {
        QFETCH(QString, method);
        QFETCH(int, printingMode);
        QFETCH(SettleOutcome::Store, storedIn);
        QFETCH(QStringList, prints);

        SettleRun run;
        run.setPrintingMode(printingMode);
        // The method is chosen before the table, and a dine-in row must add T1 to the store first:
        // a table without a record is refused, as the "unknownTable" row shows.
        run.hub().updateSelectedOrderMethod(method);
        if (method == t("Dine In")) {
            run.addTable(t("T1"));
            run.hub().updateSelectedTableNumber(t("T1"));
        }
        // Two samosas at 20 with 5 % tax and one coffee at 30.50 untaxed: 40 + 2 + 30.50 = 72.50,
        // the net total expected on paper.
        run.addItems({Samosa, Samosa, Coffee});
        run.hub().customerNameController().setText(t("Ravi"));
        run.hub().setCustomerMobileWithCode(t("919876543210"));
        run.hub().updateKeypadInputString(t("100"));
        // Card is picked here so that the later check for 111 shows a real reset, not a value that
        // was there from the start.
        run.hub().updatePaymentMethodSelected(222);
        // The spy is made after the setup, so the count below holds the reloads that come from the
        // settle itself.
        QSignalSpy historyReloads(&run.history(), &kv::OrderDetailsProvider::changed);

        const SettleOutcome out = kvtest::waitForTask(kv::QuickSettle::settle(nullptr));
        QCOMPARE(out.banner, QString());
        QCOMPARE(out.storedIn, storedIn);
        QCOMPARE(out.orderNumber, t("501"));
        QCOMPARE(out.kotId, t("AB-1"));
        QCOMPARE(run.tickets.log(), prints);
        QCOMPARE(out.toast, t("Order Placed!"));
        // No completion dialog, no upload, and the holder keeps what it had.
        QCOMPARE(out.completedStatus, QString());
        QVERIFY(!out.uploadStarted);
        QVERIFY(!out.fillsHolder);
        // The order is kept as an open order or on its table, marked as settled; the list of
        // settled orders gains nothing yet.
        QCOMPARE(run.settledOrderCount(), 0);
        QVERIFY(historyReloads.count() >= 1);

        if (storedIn == SettleOutcome::Store::OpenOrders) {
            const auto open = run.openOrder(t("501"));
            QVERIFY(open);
            // Settled and still cooking go together: the payment mark is set while the single KOT
            // keeps the status "Cooking".
            QVERIFY(open->isSettled);
            QCOMPARE(open->kotList.size(), std::size_t(1));
            QCOMPARE(kv::OrderKot::fromJson(open->kotList.at(0)).status, t("Cooking"));
            QCOMPARE(QString::fromStdString(open->customerDetails.value("user_name", "")),
                     t("Ravi"));
        } else {
            const auto table = run.table(t("T1"));
            QCOMPARE(table->tableStatus, t("Cooking"));
            QCOMPARE(table->settledMark, t("true"));
            QCOMPARE(table->kotList.size(), std::size_t(1));
            QCOMPARE(table->guestName, t("Ravi"));
            QCOMPARE(table->guestMobile, t("919876543210"));
            QCOMPARE(run.tables().getTableActiveOrderId(t("T1")), t("501"));
            // A dine-in order lives on its table, which points to 501 as its active order; a
            // second copy among the open orders would fail here.
            QCOMPARE(run.openOrderCount(), 0);
        }
        if (printingMode) {
            // The printed order is the stored one: two samosas merged, taxes and total recomputed.
            const QStringList printed = run.tickets.lines(0);
            QVERIFY2(printed.contains(t("Order type : ") + method),
                     qPrintable(printed.join(u'\n')));
            QVERIFY(printed.contains(t("Net Total Rs.72.50")));
            // The bill's lines, then the KOT's.
            QCOMPARE(run.tickets.items(0),
                     (QStringList{t("2 Samosa 20.00 40.0"), t("1 Filter Coffee 30.50 30.5"),
                                  t("2 X Samosa"), t("1 X Filter Coffee")}));
        }

        // After a success the hub must be ready for the next customer: no items, amount or name,
        // Cash (111), "Take Away" and no table, whichever method the row used.
        QVERIFY(run.hub().cartItemList().isEmpty());
        QCOMPARE(run.hub().keypadController().text(), QString());
        QCOMPARE(run.hub().customerNameController().text(), QString());
        QCOMPARE(run.hub().selectedPaymentMethod(), 111);
        QCOMPARE(run.hub().selectedOrderMethod(), t("Take Away"));
        QCOMPARE(run.hub().selectedTableNumber(), QString());
        QCOMPARE(AppPref::getSelectedOrderId(), QString());
    }

    // A cart the quick settle cannot store is kept whole: the banner says why.
    void keepsACartItCannotStore_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("banner");
        QTest::newRow("table with an order")
            << t("busyTable") << t("This table already has an order!");
        QTest::newRow("table without a record") << t("unknownTable") << t("No Table Found!");
        QTest::newRow("dine in without a table") << t("noTable") << t("Please Select Table Number");
        QTest::newRow("delivery cart")
            << t("delivery") << t("Home Delivery orders cannot be quick settled!");
        QTest::newRow("open order selected")
            << t("openOrder") << t("Please clear New cart to settle order!");
        QTest::newRow("empty cart") << t("emptyCart") << t("Cart is Empty!");
    }
    void keepsACartItCannotStore() {
        QFETCH(QString, start);
        QFETCH(QString, banner);

        SettleRun run;
        run.setPrintingMode(2);
        // The chain puts the hub into the state that causes the refusal. "emptyCart" matches no
        // branch and differs just by getting no items below.
        if (start == t("busyTable")) {
            // A table whose KOT the cart does not show (its earlier KOTs were not loaded).
            run.placeTableKot(t("T1"), t("7001"));
            run.hub().oldKotList().clear();
        } else if (start == t("unknownTable")) {
            run.hub().updateSelectedOrderMethod(t("Dine In"));
            run.hub().updateSelectedTableNumber(t("T9"));
        } else if (start == t("noTable")) {
            run.hub().updateSelectedOrderMethod(t("Dine In"));
        } else if (start == t("delivery")) {
            run.hub().updateSelectedOrderMethod(t("Home Delivery"));
        } else if (start == t("openOrder")) {
            run.placeOpenOrder(t("Take Away"), t("601"));
        }
        // Items go in after the start state, so the cart under test is the new one, beside a
        // table's KOT or an open order that was placed before it.
        if (start != t("emptyCart")) run.addItems({Samosa, Coffee});
        run.hub().customerNameController().setText(t("Ravi"));
        run.hub().updateKeypadInputString(t("100"));
        // The counts and the method are read after the setup, because "openOrder" has already
        // stored order 601 and several starts change the method.
        const int openBefore = run.openOrderCount();
        const auto tableBefore = run.table(t("T1"));
        const QString methodBefore = run.hub().selectedOrderMethod();

        const SettleOutcome out = kvtest::waitForTask(kv::QuickSettle::settle(nullptr));
        QCOMPARE(out.banner, banner);
        QCOMPARE(out.storedIn, SettleOutcome::Store::Nothing);
        QCOMPARE(out.toast, QString());
        QCOMPARE(run.tickets.log(), QStringList());
        QCOMPARE(run.openOrderCount(), openBefore);
        QCOMPARE(run.settledOrderCount(), 0);
        // Two different items were added, so a count of 2 means that neither was dropped or stored
        // away; the empty cart has to stay at 0.
        QCOMPARE(run.hub().cartItemCount(), start == t("emptyCart") ? 0 : 2);
        QCOMPARE(run.hub().customerNameController().text(), t("Ravi"));
        QCOMPARE(run.hub().keypadController().text(), t("100"));
        QCOMPARE(run.hub().selectedOrderMethod(), methodBefore);
        // Checked when T1 has a record: its status and KOTs must equal the earlier copy, and the
        // settled mark, "true" after an accepted settle, must still be empty.
        if (tableBefore) {
            const auto table = run.table(t("T1"));
            QCOMPARE(table->tableStatus, tableBefore->tableStatus);
            QVERIFY(table->kotList == tableBefore->kotList);
            QCOMPARE(table->settledMark, QString());
        }
    }
};

// No widget is used, so the guiless main with a plain QCoreApplication is enough. The .moc include
// has to follow because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(QuickSettleTest)
#include "quick_settle_test.moc"
