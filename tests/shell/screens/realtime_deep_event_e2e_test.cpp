// The real-time server as a misbehaving one would treat the counter: with the order screen open
// on the real window and its channel connected, the npm socket.io peer sends "sendOrderId" with
// an argument nested 100,000 levels deep. The application stays up, names the refusal in its
// diagnostics, and the next ordinary event still fetches the new online orders.
#include "app_machine.h"

#include "foundation/screens/kit_fonts.h"
#include "foundation/settings.h"
#include "support/log_capture.h"
#include "support/socket_io_peer.h"

using e2etest::Machine;
using e2etest::t;

namespace {

const QString newOrdersPath = QStringLiteral("/api/KavrelloRMS/GetDashboardNewOrdersWD");

} // namespace

class RealtimeDeepEventE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        KitFonts::install();
        QCoreApplication::setApplicationVersion(kv::buildVersion());
    }

    void deeplyNestedEventLeavesTheCounterUp() {
        if (!kvtest::SocketIoPeer::nodeAvailable())
            QSKIP(qPrintable(kvtest::SocketIoPeer::nodeMissingMessage()));
        kvtest::SocketIoPeer peer;
        QString error;
        QVERIFY2(peer.start(&error), qPrintable(error));
        Machine machine;
        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::RealtimeUrl), peer.setting());
        QVERIFY(machine.start(kvtest::desktopWindow));
        machine.signInAsDemoCashier(t("dashboardPage"), t("LoginDashboardPage"),
                                    t("CashierLoginPage"), t("HomePage"));
        if (QTest::currentTestFailed()) return;
        QTRY_VERIFY(machine.orderScreen());
        // The order screen's channel has announced the demo shop.
        QTRY_COMPARE_WITH_TIMEOUT(peer.count("event", t("shopId")), 1, 15000);
        machine.settle();
        const qsizetype fetchesBefore = machine.backend.requestsTo(newOrdersPath).size();

        // About 200 KB, well under the client's 1 MB frame cap. The peer's own encoder recurses
        // over the argument, so the packet goes out as the raw frame it would have sent.
        constexpr int depth = 100000;
        const QString deep = QString(depth, u'[') + QString(depth, u']');
        kvtest::LogCapture log;
        QVERIFY(peer.sendRaw(t("42[\"sendOrderId\",") + deep + u']'));
        QTRY_VERIFY_WITH_TIMEOUT(
            log.all().contains(t("Ignored a real-time packet: packet data: The answer is nested "
                                 "deeper than 512 levels")),
            15000);
        log.stop();
        // Nothing of the argument was printed, and no fetch came of the refused event.
        QVERIFY(!log.all().contains(t("[[[[")));
        QVERIFY(!log.all().contains(t("get Order Id Event Triggered")));
        QCOMPARE(machine.backend.requestsTo(newOrdersPath).size(), fetchesBefore);

        // Still up, on the same connection: the next ordinary event is handled as always.
        QVERIFY(machine.orderScreen());
        QVERIFY(peer.emitToAll(t("sendOrderId"), t("{\"OrderId\":5001}")));
        QTRY_COMPARE_WITH_TIMEOUT(machine.backend.requestsTo(newOrdersPath).size(),
                                  fetchesBefore + 1, 15000);
        QCOMPARE(peer.count("connect"), 1);
        QCOMPARE(peer.count("disconnect"), 0);
        // The fetch is answered before the window goes.
        machine.settle();
    }
};

QTEST_MAIN(RealtimeDeepEventE2eTest)
#include "realtime_deep_event_e2e_test.moc"
