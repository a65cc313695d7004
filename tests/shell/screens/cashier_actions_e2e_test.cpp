// The cashier frame's actions that wait on the back end, pressed on the real window again and
// again after a "Watch Demo" sign-in: "Sync Orders" and "Sync Menu" from the desktop app bar and
// from the phone frame's drawer, with nothing to send and after a table settled by card (chosen
// through the tile's accessible action) whose upload was refused, or dropped by a server that
// closed the connection after reading it (the staff dashboard's drawer:
// frames_sync_test); and, behind a proxy that loses the settle upload's answer after the back end
// stored it, that "Sync Orders" finds the order among the day's past orders rather than sending
// it twice. The same program also runs under valgrind in an
// optimised build (label "valgrind"), where a callback destroyed twice inside an awaited call
// showed as heap corruption that the sanitizer build does not see.
#include "app_machine.h"

#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/toast_overlay.h"
#include "local_backend/order_endpoints.h"
#include "menu/screens/cashier_actions.h"
#include "support/accessible_action.h"
#include "support/answer_proxy.h"
#include "support/manual_toast_scheduler.h"

using e2etest::Machine;
using e2etest::t;
using Json = nlohmann::ordered_json;
Q_DECLARE_METATYPE(kvtest::AnswerProxy::Mode)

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
    // A Masala Tea ordered at the first table and settled by card, whose upload then starts.
    void settleTableByCard() {
        const QString table = kvtest::demoTables().at(0);
        openTable(table);
        QCOMPARE(tapItems({t("Masala Tea")}), 1);
        QTRY_COMPARE(hub().cartItemCount(), 1);
        placeOrder();
        QTRY_COMPARE(hub().cartItemCount(), 0);
        openTable(table);
        click("settleOrderButton");
        QTRY_VERIFY(shown("paymentTileCard"));
        QVERIFY(kvtest::doFirstAccessibleAction(shown("paymentTileCard")));
        QTRY_VERIFY(kvtest::accessibleChecked(shown("paymentTileCard")));
        click("settleOrderProceed");
        click("settleKeypadSettle");
        click("amountToPaySettleOrder");
        click("orderCompletedDone");
    }
};

// The demo counter behind a proxy that damages the answers it is told to.
struct ProxiedCounter : Counter {
    std::unique_ptr<kvtest::AnswerProxy> proxy;
    bool start() {
        return DemoCounter::startSignedIn(kvtest::desktopWindow, t("HomePage"), [this] {
            hub().setUploadPause(0);
            proxy = std::make_unique<kvtest::AnswerProxy>(backend.port());
            if (proxy->start()) proxy->useAsBackends();
        });
    }
    kvtest::OrderService& service() const { return *backend.findChild<kvtest::OrderService*>(); }
    // The table settled, and its first upload ended.
    void settleAndAwaitUpload() {
        settleTableByCard();
        if (QTest::currentTestFailed()) return;
        QTRY_COMPARE(proxy->countOf(kvtest::placeOrderPath()), 1);
        QTRY_COMPARE(routes(), 1);
        QCOMPARE(hub().pastOrderBox().length(), 1);
        QTRY_VERIFY(!hub().isUploadInFlight(hub().pastOrderBox().keys().at(0).toString()));
    }
    std::shared_ptr<kv::OfflinePastOrdersListModel> settled() const {
        return hub().pastOrderBox().get(hub().pastOrderBox().keys().at(0));
    }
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
        counter.settleTableByCard();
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

    // The settle's upload reaches the back end, which stores it; its answer is then lost. The
    // next "Sync Orders" finds the order among the day's past orders: it is held once, synced.
    void lostUploadAnswer_data() {
        QTest::addColumn<kvtest::AnswerProxy::Mode>("damage");
        QTest::newRow("connection dropped") << kvtest::AnswerProxy::Mode::DropAnswer;
        QTest::newRow("answer cut short") << kvtest::AnswerProxy::Mode::CutShort;
        QTest::newRow("wrong charset") << kvtest::AnswerProxy::Mode::WrongCharset;
    }
    void lostUploadAnswer() {
        QFETCH(kvtest::AnswerProxy::Mode, damage);
        ProxiedCounter counter;
        QVERIFY(counter.start());
        counter.proxy->queue(kvtest::placeOrderPath(), {damage});
        counter.settleAndAwaitUpload();
        if (QTest::currentTestFailed()) return;
        QVERIFY(!counter.settled()->isSynced);
        QCOMPARE(counter.service().uploads().size(), 1);

        for (int i = 0; i < 2; ++i) {
            counter.press("syncOrdersButton", false, allSynced);
            if (QTest::currentTestFailed()) return;
        }
        QCOMPARE(counter.service().uploads().size(), 1);
        QCOMPARE(counter.proxy->countOf(kvtest::placeOrderPath()), 1);
        QCOMPARE(counter.proxy->countOf(kvtest::pastOrderPath()), 1);
        QVERIFY(counter.settled()->isSynced);
        QCOMPARE(counter.settled()->serverOrderId, std::optional<QString>(t("1000")));
    }

    // The same lost answer, and the first lookup fails: nothing is sent until a lookup answers.
    void lookupFailingOnce() {
        ProxiedCounter counter;
        QVERIFY(counter.start());
        counter.proxy->queue(kvtest::placeOrderPath(), {kvtest::AnswerProxy::Mode::DropAnswer});
        counter.proxy->queue(kvtest::pastOrderPath(), {kvtest::AnswerProxy::Mode::HtmlPage});
        counter.settleAndAwaitUpload();
        if (QTest::currentTestFailed()) return;

        counter.press("syncOrdersButton", false, kv::CashierActions::ordersLeftMessage(1));
        if (QTest::currentTestFailed()) return;
        QCOMPARE(counter.proxy->countOf(kvtest::pastOrderPath()), 1);
        QCOMPARE(counter.proxy->countOf(kvtest::placeOrderPath()), 1);
        QVERIFY(!counter.settled()->isSynced);

        counter.press("syncOrdersButton", false, allSynced);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(counter.proxy->countOf(kvtest::pastOrderPath()), 2);
        QCOMPARE(counter.proxy->countOf(kvtest::placeOrderPath()), 1);
        QCOMPARE(counter.service().uploads().size(), 1);
        QVERIFY(counter.settled()->isSynced);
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
