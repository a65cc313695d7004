/*
 * Runs OrderChannel against a Socket.IO peer that needs Node and checks both ends of the
 * connection. Before each test, init starts a peer, points the realtime setting at it, and builds
 * a channel whose fetch signal feeds a counter. Tests connect with a shop id and wait until the
 * peer has recorded the shopId event, which shows the connection is up. Then they drop, release,
 * reconnect or emit, and compare the peer's records and the counter with what is expected.
 */
#include "online/order_channel.h"

#include "foundation/settings.h"
#include "harness/test_folders.h"
#include "support/socket_io_peer.h"

#include <QTest>

#include <memory>

using Json = nlohmann::ordered_json;
using kv::OrderChannel;
using kv::SocketIoClient;

namespace {

// Starts from the channel's own options and changes only the retry timing, so everything else is
// tested as the channel sets it. Waits begin at 50 ms, stop growing at 200 ms and have no random
// spread, which keeps the reconnect tests short.
kv::SocketIoOptions quickOptions() {
    kv::SocketIoOptions options = OrderChannel::channelOptions();
    options.reconnectionDelayMs = 50;
    options.reconnectionDelayMaxMs = 200;
    options.randomizationFactor = 0;
    return options;
}

// Dumps JSON in compact form, so a string value keeps its quotes and an argument list reads
// ["1042"]. The expected literals below include those quotes for this reason.
QString text(const Json& value) {
    return QString::fromStdString(value.dump());
}

} // namespace

class OrderChannelTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_folders = std::make_unique<kvtest::TestFolders>();
        kv::Settings::clearOverrides();
        kv::Settings::reload();
        if (!kvtest::SocketIoPeer::nodeAvailable())
            QSKIP(qPrintable(kvtest::SocketIoPeer::nodeMissingMessage()));
        m_peer = std::make_unique<kvtest::SocketIoPeer>();
        QString error;
        QVERIFY2(m_peer->start(&error), qPrintable(error));
        // The address comes from the running peer, so this follows start() and must precede any
        // connectSocket call.
        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::RealtimeUrl),
                                  m_peer->setting());
        m_channel = std::make_unique<OrderChannel>(quickOptions());
        connect(m_channel.get(), &OrderChannel::fetchNewOnlineOrders, this,
                [this] { ++m_fetches; });
        // Qt Test runs all functions and data rows on one object, so the count of the previous
        // test would otherwise carry over.
        m_fetches = 0;
    }
    void cleanup() {
        // The channel goes first, while its peer is still running; the folders, made first, go
        // last. A reset on a pointer that is already null does nothing, so a test may drop the
        // channel itself.
        m_channel.reset();
        m_peer.reset();
        kv::Settings::clearOverrides();
        m_folders.reset();
    }

    // Clearing the overrides takes away the address set by init. The connection must then fail
    // with a message naming the setting, and leave no socket behind.
    void unsetServerSettingLeavesTheScreenWithoutEvents() {
        kv::Settings::clearOverrides();
        const kv::Status status = m_channel->connectSocket(QStringLiteral("42"));
        QVERIFY(!status.ok());
        QVERIFY(status.errorMessage().contains(QStringLiteral("realtime_url")));
        QCOMPARE(m_channel->socket(), nullptr);
    }

    void announcesTheShopOnEveryConnection_data() {
        QTest::addColumn<QString>("loss");
        QTest::newRow("transport dropped") << QStringLiteral("drop");
        QTest::newRow("server stopped and started") << QStringLiteral("restart");
    }
    void announcesTheShopOnEveryConnection() {
        QFETCH(QString, loss);
        QVERIFY(m_channel->connectSocket(QStringLiteral("1042")).ok());
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("event", QStringLiteral("shopId")), 1, 15000);

        if (loss == u"drop") {
            QVERIFY(m_peer->dropAll());
        } else {
            int retries = 0;
            // Connected before the server stops, so the first scheduled retry is counted too.
            connect(m_channel->socket(), &SocketIoClient::reconnectScheduled, this,
                    [&retries] { ++retries; });
            QVERIFY(m_peer->stopListening());
            // The first retry finds nobody listening; later ones back off until it is back.
            QTRY_VERIFY_WITH_TIMEOUT(retries >= 2, 15000);
            QVERIFY(!m_channel->socket()->isConnected());
            QVERIFY(m_peer->startListening());
        }
        // The peer keeps its earlier records, so 2 means the first announcement plus one new one.
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("event", QStringLiteral("shopId")), 2, 15000);

        const auto connects = m_peer->records("connect");
        const auto announcements = m_peer->records("event", QStringLiteral("shopId"));
        QCOMPARE(connects.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(text(announcements[i]["args"]), QStringLiteral(R"(["1042"])"));
            QCOMPARE(text(announcements[i]["ack"]), QStringLiteral("false"));
            // Matching ids pair each announcement with its own connection: the first with the
            // first, the second with the second.
            QCOMPARE(text(announcements[i]["id"]), text(connects[i]["id"]));
        }
        // Different ids show that a new connection was made, not that the old one announced twice.
        QVERIFY(connects[0]["id"] != connects[1]["id"]);
    }

    // The payload is an object, nothing, text or a number; each must cause the same single fetch,
    // so its content cannot matter.
    void eachOrderEventFetchesOnce_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("payload");
        QTest::newRow("sendOrderId with an order")
            << QStringLiteral("sendOrderId") << QStringLiteral(R"({"OrderId":"W-17"})");
        QTest::newRow("sendOrderId bare") << QStringLiteral("sendOrderId") << QString();
        // The raw string keeps the backslashes, so the payload is JSON text with escapes in it,
        // not the control characters themselves.
        QTest::newRow("sendOrderIdTemp with text")
            << QStringLiteral("sendOrderIdTemp") << QStringLiteral(R"("\u0007\u001b@ tmp")");
        QTest::newRow("sendOrderIdTemp with a number")
            << QStringLiteral("sendOrderIdTemp") << QStringLiteral("12");
    }
    void eachOrderEventFetchesOnce() {
        QFETCH(QString, event);
        QFETCH(QString, payload);
        QVERIFY(m_channel->connectSocket(QStringLiteral("7")).ok());
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("event", QStringLiteral("shopId")), 1, 15000);
        int markers = 0;
        connect(m_channel->socket(), &SocketIoClient::eventReceived, this,
                [&markers](const QString& name) { markers += name == u"marker"; });

        QVERIFY(m_peer->emitToAll(event, payload));
        // Events arrive in order: once the marker is in, the order event has been handled, and
        // the marker itself is no order event.
        QVERIFY(m_peer->emitToAll(QStringLiteral("marker"), QStringLiteral(R"({"OrderId":1})")));
        QTRY_COMPARE_WITH_TIMEOUT(markers, 1, 15000);
        // Compared without waiting, since the marker proves the order event is through: 0 would be
        // a missed event, 2 a fetch for the marker as well.
        QCOMPARE(m_fetches, 1);
    }

    void releaseLeavesTheNamespace() {
        QVERIFY(m_channel->connectSocket(QStringLiteral("7")).ok());
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("event", QStringLiteral("shopId")), 1, 15000);

        m_channel->release();
        QCOMPARE(m_channel->socket(), nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("disconnect"), 1, 15000);
        // Socket.IO gives this reason when the client itself leaves; a lost transport is reported
        // differently.
        QCOMPARE(text(m_peer->records("disconnect").first()["reason"]),
                 QStringLiteral(R"("client namespace disconnect")"));
        // Leaving is a protocol step, so no ordinary event named "disconnect" may reach the peer.
        QCOMPARE(m_peer->count("event", QStringLiteral("disconnect")), 0);

        QVERIFY(m_peer->emitToAll(QStringLiteral("sendOrderId")));
        // The only client has left, so the peer's reply ends in 0 and the fetch count stays at 0.
        QCOMPARE(m_peer->replies().constLast(), QStringLiteral("emitted sendOrderId 0"));
        QCOMPARE(m_fetches, 0);
    }

    // Destroying the channel without calling release() must leave the namespace in the same way.
    void closingTheScreenReleases() {
        QVERIFY(m_channel->connectSocket(QStringLiteral("7")).ok());
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("event", QStringLiteral("shopId")), 1, 15000);
        m_channel.reset();
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("disconnect"), 1, 15000);
        QCOMPARE(text(m_peer->records("disconnect").first()["reason"]),
                 QStringLiteral(R"("client namespace disconnect")"));
    }

    // The second connectSocket comes with no release() in between, so the channel itself has to
    // give up the first connection.
    void showingTheScreenAgainOpensANewConnection() {
        QVERIFY(m_channel->connectSocket(QStringLiteral("7")).ok());
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("event", QStringLiteral("shopId")), 1, 15000);
        QVERIFY(m_channel->connectSocket(QStringLiteral("8")).ok());
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("event", QStringLiteral("shopId")), 2, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("disconnect"), 1, 15000);

        const auto connects = m_peer->records("connect");
        const auto disconnects = m_peer->records("disconnect");
        const auto announcements = m_peer->records("event", QStringLiteral("shopId"));
        QCOMPARE(connects.size(), 2);
        // The connection that closed must be the first one, not the one just opened for shop 8.
        QCOMPARE(text(disconnects[0]["id"]), text(connects[0]["id"]));
        QCOMPARE(text(disconnects[0]["reason"]),
                 QStringLiteral(R"("client namespace disconnect")"));
        QCOMPARE(text(announcements[1]["id"]), text(connects[1]["id"]));
        QCOMPARE(text(announcements[1]["args"]), QStringLiteral(R"(["8"])"));

        // Emitted only after the first connection has closed, so the fetch must come through the
        // second.
        QVERIFY(m_peer->emitToAll(QStringLiteral("sendOrderId")));
        QTRY_COMPARE_WITH_TIMEOUT(m_fetches, 1, 15000);
    }

private:
    // Members are destroyed in reverse order, so even without cleanup the channel would go before
    // the peer and the peer before the folders.
    std::unique_ptr<kvtest::TestFolders> m_folders;
    std::unique_ptr<kvtest::SocketIoPeer> m_peer;
    std::unique_ptr<OrderChannel> m_channel;
    int m_fetches = 0;
};

// Timers and sockets need an event loop but no window, so a core application is enough.
QTEST_GUILESS_MAIN(OrderChannelTest)
#include "order_channel_test.moc"
