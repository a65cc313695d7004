// The cashier frame's actions that wait on the back end, pressed on the real window again and
// again after a "Watch Demo" sign-in: "Sync Orders" and "Sync Menu" from the desktop app bar and
// from the phone frame's drawer, with nothing to send and after a table settled by card (chosen
// through the tile's accessible action) whose upload was refused, or dropped by a server that
// closed the connection after reading it (the staff dashboard's drawer:
// frames_sync_test). The same program also runs under valgrind in an
// optimised build (label "valgrind"), where a callback destroyed twice inside an awaited call
// showed as heap corruption that the sanitizer build does not see.
#include "app_machine.h"

#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/toast_overlay.h"
#include "support/accessible_action.h"
#include "support/local_backend/order_endpoints.h"
#include "support/manual_toast_scheduler.h"

using e2etest::Machine;
using e2etest::t;
using Json = nlohmann::ordered_json;

namespace {

// The demo machine signed in, its uploads not paced.
struct Counter : e2etest::DemoCounter {
    bool startSignedIn(QSize size, const QString& frame) {
        return DemoCounter::startSignedIn(size, frame, [this] { hub().setUploadPause(0); });
    }
    kv::MenuScreenProvider& hub() const { return kv::AppRegistry::get<kv::MenuScreenProvider>(); }
    int routes() const { return root->navigator()->depth(); }
    // Presses a control of the frame (from its drawer when asked) and waits until the action has
    // ended: its dialogs closed and the one toast it ends with shown.
    void press(const char* control, bool fromDrawer, const QString& toast) {
        takeToasts();
        if (fromDrawer) click("drawerButton");
        click(control);
        QTRY_VERIFY_WITH_TIMEOUT(!shown("syncOrdersProgressDialog"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(shownToasts(), QStringList{toast}, 30000);
        QTRY_COMPARE(routes(), 1);
        takeToasts();
    }
    int uploads() const { return int(backend.requestsTo(kvtest::placeOrderPath()).size()); }
};

const QString allSynced = QStringLiteral("All Orders Sync Successfully!");
const QString menuUpdated = QStringLiteral("Menu Updated Successfully..!!");

} // namespace

class CashierActionsE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    // The first upload fails: the back end refuses it, or reads it and closes the connection
    // without an answer (a server that crashed after taking it). Either way it went out once.
    void desktopFrame_data() {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("refused") << false;
        QTest::newRow("connection dropped") << true;
    }
    void desktopFrame() {
        QFETCH(bool, dropped);
        Counter counter;
        QVERIFY(counter.startSignedIn(kvtest::desktopWindow, t("HomePage")));
        QTRY_VERIFY(counter.orderScreen());

        // Nothing stored yet: every press ends in success and sends nothing.
        for (int i = 0; i < 3; ++i) {
            counter.press("syncOrdersButton", false, allSynced);
            if (QTest::currentTestFailed()) return;
        }
        QCOMPARE(counter.uploads(), 0);

        // A table settled by card through the tile's accessible action, while the back end
        // fails its upload: stored settled and not synced.
        counter.backend.queueAnswer(kvtest::placeOrderPath(),
                                    dropped ? kvtest::Answer::drop()
                                            : kvtest::Answer::withStatus(500));
        const QString table = kvtest::demoTables().at(0);
        counter.openTable(table);
        QCOMPARE(counter.tapItems({t("Masala Tea")}), 1);
        QTRY_COMPARE(counter.hub().cartItemCount(), 1);
        counter.placeOrder();
        QTRY_COMPARE(counter.hub().cartItemCount(), 0);
        counter.openTable(table);
        counter.click("settleOrderButton");
        QTRY_VERIFY(counter.shown("paymentTileCard"));
        QVERIFY(kvtest::doFirstAccessibleAction(counter.shown("paymentTileCard")));
        QTRY_VERIFY(kvtest::accessibleChecked(counter.shown("paymentTileCard")));
        counter.click("settleOrderProceed");
        counter.click("settleKeypadSettle");
        counter.click("amountToPaySettleOrder");
        counter.click("orderCompletedDone");
        if (QTest::currentTestFailed()) return;
        QTRY_COMPARE(counter.uploads(), 1);
        QTRY_COMPARE(counter.routes(), 1);
        QCOMPARE(counter.hub().pastOrderBox().length(), 1);
        const kv::BoxKey settled = counter.hub().pastOrderBox().keys().at(0);
        // The failed answer has come back.
        QTRY_VERIFY(!counter.hub().isUploadInFlight(settled.toString()));
        QVERIFY(!counter.hub().pastOrderBox().get(settled)->isSynced);
        QCOMPARE(counter.uploads(), 1);

        // "Sync Orders" sends it again and marks it synced; later presses send nothing more.
        counter.press("syncOrdersButton", false, allSynced);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(counter.uploads(), 2);
        QVERIFY(counter.hub().pastOrderBox().get(settled)->isSynced);
        const Json body = Json::parse(
            counter.backend.requestsTo(kvtest::placeOrderPath()).at(1).body.toStdString(), nullptr,
            false);
        const Json order =
            Json::parse(body.value("pos_order_object", std::string()), nullptr, false);
        QCOMPARE(QString::fromStdString(order.value("payment_method", std::string())), t("Card"));
        counter.press("syncOrdersButton", false, allSynced);
        counter.press("syncOrdersButton", false, allSynced);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(counter.uploads(), 2);

        // "Sync Menu" from the app bar (it opens a fresh frame), and "Sync Orders" on that frame.
        for (int i = 0; i < 2; ++i) {
            counter.press("syncMenuButton", false, menuUpdated);
            counter.press("syncOrdersButton", false, allSynced);
            if (QTest::currentTestFailed()) return;
        }
        QTRY_COMPARE(counter.topName(), t("HomePage"));
    }

    void phoneFrame() {
        Counter counter;
        QVERIFY(counter.startSignedIn(kvtest::phoneWindow, t("HomePageM")));
        const QString number = t("9001");
        const Json order = {{"order_id", "9001"}, {"total_amount", "10.00"}};
        QVERIFY(counter.hub().insertIntoPastOrderDatabase(
            number, QString::fromStdString(order.dump()), t("democashier"), false));
        for (int i = 0; i < 3; ++i) {
            counter.press("drawerSyncOrders", true, allSynced);
            counter.press("drawerSyncMenu", true, menuUpdated);
            if (QTest::currentTestFailed()) return;
        }
        QCOMPARE(counter.uploads(), 1);
        QVERIFY(counter.hub().pastOrderBox().get(kv::BoxKey(number))->isSynced);
    }
};

QTEST_MAIN(CashierActionsE2eTest)
#include "cashier_actions_e2e_test.moc"
