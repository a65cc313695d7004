// The online-orders screen's own real-time connection against the npm socket.io server: the
// shop announced on every connection, one fetch of the new orders per order event with the tabs
// left as they are, and the connection ended, without any event, when the screen closes.
#include "pos_list_fixture.h"

#include "online/order_channel.h"
#include "support/socket_io_peer.h"

#include <QSignalSpy>

using postest::Json;
using postest::NewOrdersPath;
using postest::PosListRun;
using postest::t;

namespace {

// Values are compared as their JSON text, so strings keep their quotes: the argument list holding
// the string 42 reads ["42"], while a number would read [42].
QString text(const Json& value) {
    return QString::fromStdString(value.dump());
}

} // namespace

// Each case drives the screen through the run and then polls what the peer recorded; the screen's
// own state is checked beside it. Both are rebuilt before each case, so counts such as "1
// connection, then 2" start from zero.
class PosListSocketTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::SocketIoPeer> m_peer;
    std::unique_ptr<PosListRun> run;

private slots:
    void init() {
        if (!kvtest::SocketIoPeer::nodeAvailable())
            QSKIP(qPrintable(kvtest::SocketIoPeer::nodeMissingMessage()));
        // The peer must be started before the override below, which takes its address, and both
        // must be in place before a case opens the screen.
        m_peer = std::make_unique<kvtest::SocketIoPeer>();
        QString error;
        QVERIFY2(m_peer->start(&error), qPrintable(error));
        run = std::make_unique<PosListRun>();
        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::RealtimeUrl),
                                  m_peer->setting());
        // Starting from the channel's own options changes only the pace of reconnecting: waits
        // begin at 50 ms, stop growing at 200 ms and have no random part, which keeps a
        // reconnection well inside the 15 s limits below.
        kv::SocketIoOptions quick = kv::OrderChannel::channelOptions();
        quick.reconnectionDelayMs = 50;
        quick.reconnectionDelayMaxMs = 200;
        quick.randomizationFactor = 0;
        run->channelOptions = quick;
    }
    void cleanup() {
        // The run goes first, so that the screen closes while its server still exists.
        run.reset();
        m_peer.reset();
    }

    void announcesTheShopOnEveryConnection() {
        run->open();
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("event", t("shopId")), 1, 15000);
        // The screen is not touched after the drop, so the second announcement can only come from
        // its own reconnection.
        QVERIFY(m_peer->dropAll());
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("event", t("shopId")), 2, 15000);
        const auto connects = m_peer->records("connect");
        const auto announcements = m_peer->records("event", t("shopId"));
        QCOMPARE(connects.size(), 2);
        // Announcement i must carry the id of connection i; two announcements on one connection
        // would also give a count of 2, but would fail here.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(text(announcements[i]["args"]), t(R"(["42"])"));
            QCOMPARE(text(announcements[i]["ack"]), t("false"));
            QCOMPARE(text(announcements[i]["id"]), text(connects[i]["id"]));
        }
    }

    void eachOrderEventFetchesOnce_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("payload");
        QTest::newRow("sendOrderId with an order")
            << t("sendOrderId") << t(R"({"OrderId":"W-17"})");
        // The payload column is JSON text, hence the inner quotes. Both rows expect the same
        // result, whether an object or a plain string arrives.
        QTest::newRow("sendOrderIdTemp with text") << t("sendOrderIdTemp") << t(R"("tmp")");
    }
    void eachOrderEventFetchesOnce() {
        QFETCH(QString, event);
        QFETCH(QString, payload);
        run->service->addWebOrder(postest::webOrder(100));
        kv::PosListScreen* screen = run->openSetUp();
        QVERIFY(screen);
        // An event emitted before the screen is connected would not reach it, so the announcement
        // is awaited first.
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("event", t("shopId")), 1, 15000);
        QCOMPARE(run->cardIds(), QStringList{t("100")});
        // Opening the screen may already have asked for the orders, so the fetch is measured
        // against this count rather than from zero.
        const int asked = run->requestCount(NewOrdersPath);
        // A new order is waiting by the time the event comes.
        run->service->addWebOrder(postest::webOrder(101));
        QSignalSpy fetched(screen, &kv::PosListScreen::newOnlineOrdersFetched);

        QVERIFY(m_peer->emitToAll(event, payload));
        QTRY_COMPARE_WITH_TIMEOUT(fetched.count(), 1, 15000);
        QCOMPARE(fetched.first().first().toBool(), true);
        QCOMPARE(run->requestCount(NewOrdersPath), asked + 1);
        // The fetched list is not kept: the tab and its count wait for their next refresh.
        run->settle();
        // The service now holds orders 100 and 101, yet the count, cards and tab label must still
        // show just the first.
        QCOMPARE(run->ordering().newOrderCount(), 1);
        QCOMPARE(run->cardIds(), QStringList{t("100")});
        QCOMPARE(run->button("newOrderTab")->text(), t("New Order(1)"));
        // The wait above ends at the first fetch; this pause gives a second one time to show up.
        QTest::qWait(200);
        QCOMPARE(run->requestCount(NewOrdersPath), asked + 1);
    }

    // Closing leaves the namespace, sends no "disconnect" event and empties the selection;
    // showing the screen again opens a new connection.
    void closingEndsTheConnection() {
        run->open();
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("event", t("shopId")), 1, 15000);
        // Without a selection made here, the emptiness check after reopening would pass even if
        // closing cleared nothing.
        run->ordering().setSelectedOrder(postest::webOrder(100));
        QPointer<kv::PosListScreen> first = run->screen;

        run->reopen();
        QVERIFY(run->ordering().selectedOrder().empty());
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("disconnect"), 1, 15000);
        // Socket.IO gives this reason when the client itself leaves; a connection that merely
        // broke would carry another one.
        QCOMPARE(text(m_peer->records("disconnect").first()["reason"]),
                 t(R"("client namespace disconnect")"));
        QCOMPARE(m_peer->count("event", t("disconnect")), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("event", t("shopId")), 2, 15000);
        const auto connects = m_peer->records("connect");
        QCOMPARE(connects.size(), 2);
        QVERIFY(connects[0]["id"] != connects[1]["id"]);
        // Deletion may come on a later turn of the event loop, so the guarded pointer is polled
        // until it turns null.
        QTRY_VERIFY(!first);

        // A plain widget takes the route this time, so no new screen connects and the emit that
        // follows is answered with 0.
        run->navigator()->replace(kv::Navigator::routeOf(run->screen), new QWidget);
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("disconnect"), 2, 15000);
        QVERIFY(m_peer->emitToAll(t("sendOrderId")));
        QCOMPARE(m_peer->replies().constLast(), t("emitted sendOrderId 0"));
        QCOMPARE(m_peer->count("event", t("disconnect")), 0);
    }
};

QTEST_MAIN(PosListSocketTest)
#include "pos_list_socket_test.moc"
