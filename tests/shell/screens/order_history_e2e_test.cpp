// The order history on the real window after a "Watch Demo" sign-in. Desktop: a take-away cart
// quick-settled stays open until its kitchen ticket is done; moved to "Pick-Up" in the history, it
// leaves the open KOTs, is stored as a settled order, reaches the back end once and is listed
// among the past orders. Phone width: a past order's payment is changed to "Card/Online" and the
// page shown after "Proceed" says so.
#include "app_machine.h"

#include "foundation/my_http_overrides.h"
#include "foundation/screens/kit_fonts.h"
#include "history/order_details_provider.h"
#include "ordering/screens/menu_screen_m.h"

#include <QPushButton>
#include <QTableWidget>

using e2etest::t;

namespace {

bool pastTableLists(QTableWidget* table, const QString& orderNumber) {
    if (!table) return false;
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            if (table->item(row, column) && table->item(row, column)->text() == orderNumber)
                return true;
    return false;
}

} // namespace

class OrderHistoryE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    void quickSettledTakeAwayClosedFromTheHistory() {
        e2etest::DemoCounter counter;
        QVERIFY(counter.startSignedIn(kvtest::desktopWindow, t("HomePage"), [] {
            kv::AppRegistry::get<kv::MenuScreenProvider>().setUploadPause(0);
        }));
        QTRY_VERIFY(counter.orderScreen());
        QCOMPARE(counter.tapItems({t("Filter Coffee")}), 1);
        counter.click("quickSettleButton");
        counter.click("customerDetailsProceed");
        counter.click("settleKeypadKey5");
        counter.click("settleKeypadKey0");
        counter.click("settleKeypadSettle");
        counter.click("quickSettleSettleOrder");
        if (QTest::currentTestFailed()) return;

        // Settled, but open until the kitchen is done: nothing uploaded yet.
        auto& history = kv::AppRegistry::get<kv::OrderDetailsProvider>();
        QTRY_COMPARE(history.activeOrdersList().size(), size_t(1));
        const auto entry = history.activeOrdersList().at(0);
        QCOMPARE(entry.value("isSettled", false), true);
        const QString order = QString::fromStdString(entry.value("order_id", std::string()));
        QVERIFY(!order.isEmpty());
        QCOMPARE(counter.uploadsOf(order), 0);

        QTRY_VERIFY(counter.orderScreen());
        counter.click("activeOrdersButton");
        QTRY_VERIFY(counter.shown("orderDetailsCard"));
        counter.click("orderDetailsCardStatus");
        QTRY_VERIFY(counter.shown("changeOrderStatusAlertDialog"));
        counter.click("changeOrderStatusButtonPickUp");

        // The card goes, the order is stored settled under its own number and goes up once.
        QTRY_VERIFY(!counter.shown("changeOrderStatusAlertDialog"));
        QTRY_VERIFY(!counter.shown("orderDetailsCard"));
        QVERIFY(history.activeOrdersList().empty());
        auto& hub = kv::AppRegistry::get<kv::MenuScreenProvider>();
        QVERIFY(hub.pastOrderBox().get(kv::BoxKey(order)) != nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(counter.uploadsOf(order), 1, 15000);
        QTRY_VERIFY(hub.pastOrderBox().get(kv::BoxKey(order))->isSynced);
        QCOMPARE(counter.shown("OrderDetails") != nullptr, true);

        // The past orders list it.
        counter.click("orderDetailsPastEntry");
        QTRY_VERIFY_WITH_TIMEOUT(
            pastTableLists(counter.shown<QTableWidget>("orderDetailsPastTable"), order), 15000);
        QCOMPARE(counter.uploadsOf(order), 1);
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 15000);
    }

    void phonePaymentChangeShowsOnTheNewPage() {
        e2etest::DemoCounter counter;
        QVERIFY(counter.startSignedIn(kvtest::phoneWindow, t("HomePageM")));
        // A settled order of this counter, not uploaded yet.
        nlohmann::ordered_json settled = {{"delivery_method", "Take Away"},
                                          {"delivery_datetime", "16 Dec 2026 09:15 AM"},
                                          {"payment_method_id", 111},
                                          {"payment_method", "Cash"},
                                          {"user_name", "Asha"},
                                          {"user_mobile", ""},
                                          {"total_amount", "60.00"},
                                          {"discounted_amount", "0"},
                                          {"taxes", nlohmann::ordered_json::array()},
                                          {"items",
                                           {{{"order_itemname", "Filter Coffee"},
                                             {"order_item_qty", "2"},
                                             {"order_item_price", "30"},
                                             {"order_size", ""},
                                             {"subTotal", "30"}}}}};
        auto& hub = kv::AppRegistry::get<kv::MenuScreenProvider>();
        QVERIFY(hub.insertIntoPastOrderDatabase(t("7001"), QString::fromStdString(settled.dump()),
                                                t("democashier"), false)
                    .ok());

        // The menu tab has opened (it puts the history on its active view as it does).
        QTRY_VERIFY(counter.shown<kv::MenuScreenM>("MenuScreenM") &&
                    !counter.shown<kv::MenuScreenM>("MenuScreenM")->isScreenLoading());
        counter.click("tabOrders");
        counter.click("orderDetailsMPastOrders");
        QTRY_VERIFY_WITH_TIMEOUT(counter.shown("orderDetailsMPastCard"), 15000);
        QTest::mouseClick(counter.shown("orderDetailsMPastCard"), Qt::LeftButton, {},
                          QPoint(10, 10));
        QTRY_COMPARE(counter.topName(), t("ViewDetailsPageM"));
        QTRY_COMPARE(counter.shown<QPushButton>("viewDetailsPayment")->text(), t("Cash"));
        counter.click("viewDetailsPayment");
        QTRY_VERIFY(counter.shown("payTermsAlertDialog"));
        counter.click("payTermsTileCard");
        counter.click("payTermsProceed");
        QTRY_VERIFY(!counter.shown("payTermsAlertDialog"));
        QTRY_COMPARE(counter.topName(), t("ViewDetailsPageM"));
        QTRY_COMPARE(counter.shown<QPushButton>("viewDetailsPayment")->text(), t("Card/Online"));
        const auto stored = hub.pastOrderBox().get(kv::BoxKey(t("7001")));
        QVERIFY(stored != nullptr);
        QCOMPARE(stored->orderObject.value("payment_method", std::string()), std::string("Card"));
        QCOMPARE(stored->orderObject.value("payment_method_id", 0), 222);
        // The day's download started by "Past Orders" ends before the machine goes.
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 15000);
    }
};

QTEST_MAIN(OrderHistoryE2eTest)
#include "order_history_e2e_test.moc"
