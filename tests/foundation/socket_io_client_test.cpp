/*
 * Tests kv::SocketIoClient against two kinds of server: a Node-based Socket.IO peer started by
 * init, and RawPeer, a small in-process WebSocket server that sends packets a real server would
 * not. In the connection tests a Heard records the client's signals, and the test spins the event
 * loop until the recorded counts reach what it expects. The Node peer keeps records of what it
 * saw, so many tests compare both ends of the same connection. The address and delay tests call
 * static functions and need no server. A fresh Node peer for every test row lets its counts start
 * from zero.
 */
#include "foundation/socket_io_client.h"

#include "harness/task_wait.h"
#include "support/socket_io_peer.h"

#include <QHostAddress>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

#include <memory>

using Json = nlohmann::ordered_json;
using kv::SocketIoClient;
using kv::SocketIoOptions;

namespace {

// Short delays so reconnections happen within the test; no randomisation, so they are sure.
SocketIoOptions quickOptions() {
    SocketIoOptions options;
    // With doubling from 50 ms and a cap of 200 ms, the waits run 50, 100, 200, 200, so several
    // retries fit well within the 15 s limits used below.
    options.reconnectionDelayMs = 50;
    options.reconnectionDelayMaxMs = 200;
    options.randomizationFactor = 0;
    options.timeoutMs = 5000;
    return options;
}

// JSON as compact text, so comparisons print what differs.
QString text(const Json& value) {
    // ordered_json dumps its keys in insertion order, so comparing these texts also compares key
    // order. Strings come out with their JSON quotes, which the expected values must include.
    return QString::fromStdString(value.dump());
}

// The result is dereferenced without a check, so pass a setting that addressFromSetting accepts.
// Refused settings are tested by calling that function directly.
QUrl addressOf(const QString& setting) {
    return *SocketIoClient::addressFromSetting(setting);
}

// What a client told its listeners.
struct Heard {
    // The client is the context object of every connection, so the lambdas are disconnected when
    // it is destroyed. They write through this, so a copy of a Heard would hear nothing. Build it
    // before connectToServer, or the first signals are missed.
    explicit Heard(SocketIoClient* client) {
        QObject::connect(client, &SocketIoClient::connected, client, [this, client] {
            ++connects;
            // The id is read inside the handler because a later reconnection gives the client
            // another one.
            sids << client->sid();
        });
        QObject::connect(client, &SocketIoClient::disconnected, client,
                         [this](const QString& reason) { disconnects << reason; });
        QObject::connect(client, &SocketIoClient::eventReceived, client,
                         [this](const QString& event, const Json& argument) {
                             events << event;
                             arguments.push_back(argument);
                         });
        QObject::connect(client, &SocketIoClient::reconnectScheduled, client,
                         [this](int, int) { ++retries; });
    }
    int connects = 0;
    // Counts retries that were scheduled, whether or not the attempt was made or succeeded.
    int retries = 0;
    QStringList sids;
    QStringList disconnects;
    // Grows in step with arguments, so the same index in both lists belongs to one event.
    QStringList events;
    std::vector<Json> arguments;
};

// A WebSocket peer that speaks just enough Engine.IO to show what the client does with a broken
// or silent server.
class RawPeer : public QObject {
public:
    // GarbageThenSilent sends bad packets, then a valid open packet, and no pings after it.
    // NeverOpens accepts the WebSocket but sends no open packet, so the client is left waiting
    // halfway through connecting.
    enum class Mode { GarbageThenSilent, NeverOpens };

    explicit RawPeer(Mode mode) : m_mode(mode) {
        // Port 0 lets the system pick a free port, so parallel runs do not collide. setting()
        // reads the chosen port back.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QWebSocketServer::newConnection, this, [this] {
            // Takes every waiting socket, since more than one may be pending when the signal is
            // handled.
            while (QWebSocket* socket = m_server.nextPendingConnection()) {
                // A pending socket starts as a child of the server object. Reparenting ties its
                // lifetime to the peer instead.
                socket->setParent(this);
                // Counts accepted WebSockets, including those on which Socket.IO never gets as far
                // as connecting.
                ++connections;
                connect(socket, &QWebSocket::textMessageReceived, this,
                        [this, socket](const QString& text) { onText(socket, text); });
                if (m_mode == Mode::GarbageThenSilent) sendGarbageThenOpen(socket);
            }
        });
    }
    QString setting() const {
        // The scheme is spelled out because a setting without one becomes wss, which this
        // non-secure server cannot answer.
        return QStringLiteral("ws://127.0.0.1:%1").arg(m_server.serverPort());
    }
    int connections = 0;

private:
    // Goes through bad openings in turn: empty text, an unknown type, an open packet without a
    // body, one with broken JSON, one with a list, one without ping times, one with a negative
    // interval, and an event before the open. The valid open packet must stay last: each new
    // connection gets the same garbage, so a client that gave up on it would not get as far as
    // connected.
    void sendGarbageThenOpen(QWebSocket* socket) {
        for (const char* text : {"", "9", "0", "0{bad", "0[]", "0{\"sid\":\"a\"}",
                                 "0{\"sid\":\"a\",\"pingInterval\":-1,"
                                 "\"pingTimeout\":100}",
                                 "42[\"early\",1]"})
            socket->sendTextMessage(QString::fromUtf8(text));
        // The length is passed explicitly because the first byte is zero, which would otherwise
        // end the string at once.
        socket->sendBinaryMessage(QByteArray("\x00\x01\xff", 3));
        // Short ping times and then no ping at all: the client must call the connection dead.
        socket->sendTextMessage(
            QStringLiteral(R"(0{"sid":"raw","upgrades":[],"pingInterval":100,"pingTimeout":100})"));
    }
    // Answers the client's request to join the default namespace: 4 marks an Engine.IO message and
    // 0 a Socket.IO connect. The first four replies must not count as a connection, as they have
    // no body, no sid, a numeric sid or another namespace. The fifth is valid. The packets after
    // it are malformed, meant for another namespace or matched to nothing, up to the closing hello
    // event.
    void onText(QWebSocket* socket, const QString& text) {
        // The whole text must match, so pongs and other packets get no reply.
        if (text != u"40") return;
        for (const char* reply :
             {"40", "40{}", "40{\"sid\":7}", "40/admin,{\"sid\":\"n\"}", "40{\"sid\":\"raw-1\"}",
              "42", "42[", "42{}", "42[1]", "42[\"a\"]junk", "43[]", "4399999999999999999[]",
              "451-[\"bin\",{\"_placeholder\":true,\"num\":0}]", "42/admin,[\"other\",1]", "4x",
              "42[\"hello\",\"world\"]"})
            socket->sendTextMessage(QString::fromUtf8(reply));
    }

    Mode m_mode;
    QWebSocketServer m_server{QStringLiteral("raw"), QWebSocketServer::NonSecureMode};
};

} // namespace

// Qt Test runs each private slot as a test and uses a slot ending in _data to fill the rows of its
// namesake. init and cleanup run around every row.
class SocketIoClientTest : public QObject {
    Q_OBJECT
private slots:
    void addressFromSetting_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("address");
        // Expected on every accepted address: the fixed Socket.IO path, protocol version 4, and
        // WebSocket as the only transport.
        const QString tail = QStringLiteral("/socket.io/?EIO=4&transport=websocket");
        QTest::newRow("plain ws kept") << QStringLiteral("ws://127.0.0.1:4000")
                                       << QStringLiteral("ws://127.0.0.1:4000") + tail;
        // Without a scheme the secure one is assumed. Plain ws has to be asked for, as in the row
        // above.
        QTest::newRow("no scheme is wss") << QStringLiteral("rt.example.com:3001")
                                          << QStringLiteral("wss://rt.example.com:3001") + tail;
        QTest::newRow("no port is 3001") << QStringLiteral("wss://rt.example.com/")
                                         << QStringLiteral("wss://rt.example.com:3001") + tail;
        // Covers two things at once: the spaces around the setting are trimmed, and http maps to
        // ws.
        QTest::newRow("http stands for ws") << QStringLiteral(" http://10.0.0.5:3001 ")
                                            << QStringLiteral("ws://10.0.0.5:3001") + tail;
        // The upper-case scheme shows that schemes are matched without regard to case.
        QTest::newRow("https stands for wss") << QStringLiteral("HTTPS://rt.example.com")
                                              << QStringLiteral("wss://rt.example.com:3001") + tail;
        // An empty expected address means that the setting must be refused, here and in the rows
        // below.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("other scheme") << QStringLiteral("ftp://rt.example.com") << QString();
        QTest::newRow("path") << QStringLiteral("wss://rt.example.com/chat") << QString();
        QTest::newRow("query") << QStringLiteral("wss://rt.example.com/?token=1") << QString();
        QTest::newRow("user info") << QStringLiteral("wss://user:pw@rt.example.com") << QString();
        QTest::newRow("no host") << QStringLiteral("ws://:3001") << QString();
    }
    void addressFromSetting() {
        QFETCH(QString, setting);
        QFETCH(QString, address);
        const auto result = SocketIoClient::addressFromSetting(setting);
        // Checked first, so the branches below can rely on the result being of the expected kind.
        // A refusal must also name the setting, realtime_url, in its message.
        QCOMPARE(result.ok(), !address.isEmpty());
        if (result)
            QCOMPARE(result->toString(QUrl::FullyEncoded), address);
        else
            QVERIFY(result.errorMessage().contains(QStringLiteral("realtime_url")));
    }

    void reconnectionDelay_data() {
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("attempt");
        QTest::addColumn<double>("randomUnit");
        QTest::addColumn<int>("delay");
        QTest::newRow("first") << 0.0 << 1 << 0.3 << 1000;
        QTest::newRow("doubles") << 0.0 << 2 << 0.3 << 2000;
        QTest::newRow("doubles again") << 0.0 << 3 << 0.3 << 4000;
        QTest::newRow("capped") << 0.0 << 4 << 0.3 << 5000;
        // Doubling 1000 ms 99999 times would overflow, so the cap has to hold without computing
        // that product.
        QTest::newRow("far past the cap") << 0.0 << 100000 << 0.3 << 5000;
        // With factor 0.5 the random unit spreads the delay from half to one and a half times its
        // base: 0.0 gives 500, 0.5 gives 1000. For the second attempt 0.75 gives 2000 * 1.25 =
        // 2500.
        QTest::newRow("jitter low end") << 0.5 << 1 << 0.0 << 500;
        QTest::newRow("jitter middle") << 0.5 << 1 << 0.5 << 1000;
        QTest::newRow("jitter high end") << 0.5 << 2 << 0.75 << 2500;
        QTest::newRow("jitter never passes the cap") << 0.5 << 5 << 0.99 << 5000;
        // Shows that the cap comes before the jitter as well as after it. The fifth attempt would
        // be 16000 ms, capped to 5000 and then halved to 2500; halving first would give 8000 and
        // end at 5000.
        QTest::newRow("jitter below the cap") << 0.5 << 5 << 0.0 << 2500;
    }
    // The random unit is an argument rather than drawn inside, so every row has one exact answer.
    void reconnectionDelay() {
        QFETCH(double, factor);
        QFETCH(int, attempt);
        QFETCH(double, randomUnit);
        QFETCH(int, delay);
        SocketIoOptions options; // 1000 ms doubling to 5000 ms
        options.randomizationFactor = factor;
        QCOMPARE(SocketIoClient::reconnectionDelay(options, attempt, randomUnit), delay);
    }

    void init() {
        // Only the tests against the real server need it.
        const QByteArray name(QTest::currentTestFunction());
        // Tests are matched by name prefix, so a new test that needs no server must start with one
        // of these. reconnectsAfterTheServerGoes does not match "reconnection" and therefore gets
        // its peer.
        if (name.startsWith("raw") || name.startsWith("address") || name.startsWith("reconnection"))
            return;
        // Without Node the test is skipped rather than failed.
        if (!kvtest::SocketIoPeer::nodeAvailable())
            QSKIP(qPrintable(kvtest::SocketIoPeer::nodeMissingMessage()));
        m_peer = std::make_unique<kvtest::SocketIoPeer>();
        QString error;
        // Pings every 150 ms, so a client that does not answer them is dropped during the test.
        QVERIFY2(m_peer->start(&error, {QStringLiteral("--ping-interval"), QStringLiteral("150"),
                                        QStringLiteral("--ping-timeout"), QStringLiteral("2000")}),
                 qPrintable(error));
    }
    // Drops the peer after each row. Tests that ran without one leave the pointer null, and
    // resetting it does nothing.
    void cleanup() { m_peer.reset(); }

    void connectsOverWebSocketAndKeepsAlive() {
        SocketIoClient client(addressOf(m_peer->setting()), quickOptions());
        Heard heard(&client);
        // Constructing the client does not connect it, which leaves time to attach listeners
        // first.
        QCOMPARE(client.state(), SocketIoClient::State::Idle);
        client.connectToServer();
        QTRY_COMPARE_WITH_TIMEOUT(heard.connects, 1, 15000);
        QVERIFY(client.isConnected());

        // The server's records come through a pipe and may trail what the client has seen.
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("connect"), 1, 15000);
        // The list is kept in a local so that the reference to its first record stays valid.
        const auto connects = m_peer->records("connect");
        const Json& record = connects.first();
        QCOMPARE(text(record["transport"]), QStringLiteral(R"("websocket")"));
        QCOMPARE(text(record["protocol"]), QStringLiteral("4"));
        QCOMPARE(text(record["nsp"]), QStringLiteral(R"("/")"));
        // The transport's own parameters and nothing else.
        QCOMPARE(text(record["query"]), QStringLiteral(R"({"EIO":"4","transport":"websocket"})"));
        QCOMPARE(QString::fromStdString(record["id"].get<std::string>()), client.sid());

        // Answered pings keep the server from dropping the client.
        QTRY_VERIFY_WITH_TIMEOUT(m_peer->count("pong") >= 4, 15000);
        // Four pongs at one ping per 150 ms mean the connection has already lasted through several
        // ping rounds.
        QCOMPARE(m_peer->count("disconnect"), 0);
        QVERIFY(client.isConnected());
        QCOMPARE(heard.disconnects, QStringList());
    }

    void eventsTravelBothWays_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expectedJson");
        QTest::newRow("object") << QStringLiteral(R"({"OrderId":12,"total":120.5})")
                                << QStringLiteral(R"({"OrderId":12,"total":120.5})");
        // An event sent without an argument must reach the listener as JSON null.
        QTest::newRow("no argument") << QString() << QStringLiteral("null");
        // Text outside ASCII must survive UTF-8 encoding in both directions.
        QTest::newRow("text") << QStringLiteral(R"("Café ٣")") << QStringLiteral(R"("Café ٣")");
    }
    void eventsTravelBothWays() {
        QFETCH(QString, argument);
        QFETCH(QString, expectedJson);
        const Json expected = Json::parse(expectedJson.toStdString());
        SocketIoClient client(addressOf(m_peer->setting()), quickOptions());
        Heard heard(&client);
        client.connectToServer();
        // Waits for the connection first, since both emitting directions below need it.
        QTRY_COMPARE_WITH_TIMEOUT(heard.connects, 1, 15000);

        QVERIFY(m_peer->emitToAll(QStringLiteral("news"), argument));
        QTRY_COMPARE_WITH_TIMEOUT(heard.events.size(), 1, 15000);
        QCOMPARE(heard.events.first(), QStringLiteral("news"));
        QCOMPARE(text(heard.arguments.front()), text(expected));

        QVERIFY(client.emitEvent(QStringLiteral("reply"), expected));
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("event", QStringLiteral("reply")), 1, 15000);
        const Json record = m_peer->records("event", QStringLiteral("reply")).first();
        // The server sees the arguments as a list, so a single value arrives wrapped: null becomes
        // [null].
        QCOMPARE(text(record["args"]), text(Json::array({expected})));
        QCOMPARE(text(record["ack"]), QStringLiteral("false"));
    }

    void acknowledgements() {
        SocketIoClient client(addressOf(m_peer->setting()), quickOptions());
        Heard heard(&client);

        // The client is still idle here. The test requires an error, but not that it comes before
        // the ten seconds are over.
        const auto early = kvtest::waitForTask(
            client.emitWithAck(QStringLiteral("echo"), "x", std::chrono::seconds(10)));
        QVERIFY2(!early.ok(), "nothing can be acknowledged before the connection");

        client.connectToServer();
        QTRY_COMPARE_WITH_TIMEOUT(heard.connects, 1, 15000);
        // The braces build the object {"n":1}, because nlohmann reads a list of pairs with text
        // keys as an object. The answer comes back as the list of acknowledged arguments, hence
        // the brackets in the expected text.
        const auto answered = kvtest::waitForTask(
            client.emitWithAck(QStringLiteral("echo"), Json{{"n", 1}}, std::chrono::seconds(10)));
        QVERIFY2(answered.ok(), qPrintable(answered.errorMessage()));
        QCOMPARE(text(*answered), QStringLiteral(R"([{"n":1}])"));
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("event", QStringLiteral("echo")), 1, 15000);
        QCOMPARE(text(m_peer->records("event", QStringLiteral("echo")).first()["ack"]),
                 QStringLiteral("true"));

        // The server leaves this event unanswered, so the 300 ms limit ends the wait. That is an
        // error for this call alone, and the connection stays up.
        const auto unanswered = kvtest::waitForTask(
            client.emitWithAck(QStringLiteral("noReply"), 1, std::chrono::milliseconds(300)));
        QVERIFY(!unanswered.ok());
        QVERIFY(client.isConnected());
    }

    void pendingAcknowledgementEndsOnRelease() {
        auto client =
            std::make_unique<SocketIoClient>(addressOf(m_peer->setting()), quickOptions());
        Heard heard(client.get());
        client->connectToServer();
        QTRY_COMPARE_WITH_TIMEOUT(heard.connects, 1, 15000);
        // The 60 s limit is far longer than the test should take, so the error has to come from
        // destroying the client and not from the timeout.
        auto task = client->emitWithAck(QStringLiteral("noReply"), 1, std::chrono::seconds(60));
        client.reset();
        const auto result = kvtest::waitForTask(std::move(task));
        QVERIFY(!result.ok());
    }

    void releaseLeavesTheNamespace_data() {
        QTest::addColumn<bool>("deleteAtOnce");
        QTest::newRow("released and kept") << false;
        QTest::newRow("released and deleted at once") << true;
    }
    void releaseLeavesTheNamespace() {
        QFETCH(bool, deleteAtOnce);
        auto client =
            std::make_unique<SocketIoClient>(addressOf(m_peer->setting()), quickOptions());
        Heard heard(client.get());
        client->connectToServer();
        QTRY_COMPARE_WITH_TIMEOUT(heard.connects, 1, 15000);

        client->release();
        // Checked with no event loop in between: release must change the state and report the
        // disconnect before it returns.
        QCOMPARE(client->state(), SocketIoClient::State::Released);
        QCOMPARE(heard.disconnects, QStringList{QStringLiteral("io client disconnect")});
        QVERIFY(!client->emitEvent(QStringLiteral("late"), 1));
        // Destroys the client before the event loop runs again. The leave packet must still get
        // out, which the server's record below proves.
        if (deleteAtOnce) client.reset();

        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("disconnect"), 1, 15000);
        // This reason means that the server received a Socket.IO disconnect packet. A socket that
        // merely closed would be reported as a transport failure.
        QCOMPARE(text(m_peer->records("disconnect").first()["reason"]),
                 QStringLiteral(R"("client namespace disconnect")"));
        QCOMPARE(m_peer->count("event"), 0);
        // The client is null in the row that deleted it. Where it still exists, Released is final:
        // connecting again changes nothing and schedules no retry.
        if (client) {
            client->connectToServer();
            QCOMPARE(client->state(), SocketIoClient::State::Released);
            QCOMPARE(heard.retries, 0);
        }
    }

    void reconnectsAfterTheServerGoes_data() {
        QTest::addColumn<bool>("restart");
        QTest::newRow("transport dropped") << false;
        QTest::newRow("server stopped and started") << true;
    }
    void reconnectsAfterTheServerGoes() {
        QFETCH(bool, restart);
        SocketIoClient client(addressOf(m_peer->setting()), quickOptions());
        Heard heard(&client);
        client.connectToServer();
        QTRY_COMPARE_WITH_TIMEOUT(heard.connects, 1, 15000);
        const QString firstSid = client.sid();

        // One row takes the server away so that attempts are refused for a while; the other cuts
        // the connection while the server keeps listening.
        if (restart) {
            QVERIFY(m_peer->stopListening());
            // Refused attempts keep coming while the server is away.
            QTRY_VERIFY_WITH_TIMEOUT(heard.retries >= 3, 15000);
            QVERIFY(!client.isConnected());
            QVERIFY(m_peer->startListening());
        } else {
            QVERIFY(m_peer->dropAll());
        }
        QTRY_COMPARE_WITH_TIMEOUT(heard.connects, 2, 15000);
        // One loss gives one disconnect, however many attempts failed before the new connection.
        QCOMPARE(heard.disconnects.size(), 1);
        QVERIFY(client.isConnected());
        QVERIFY(client.sid() != firstSid);
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->count("connect"), 2, 15000);
    }

    void serverDisconnectEndsTheConnection() {
        SocketIoClient client(addressOf(m_peer->setting()), quickOptions());
        Heard heard(&client);
        client.connectToServer();
        QTRY_COMPARE_WITH_TIMEOUT(heard.connects, 1, 15000);
        QVERIFY(m_peer->kickAll());
        QTRY_COMPARE_WITH_TIMEOUT(heard.disconnects,
                                  QStringList{QStringLiteral("io server disconnect")}, 15000);
        // A disconnect ordered by the server is obeyed: the client goes idle and schedules no
        // retry, unlike after a dropped transport.
        QCOMPARE(client.state(), SocketIoClient::State::Idle);
        QCOMPARE(heard.retries, 0);
        // Asked again, it connects again.
        client.connectToServer();
        QTRY_COMPARE_WITH_TIMEOUT(heard.connects, 2, 15000);
    }

    void malformedPacketsFromTheServerAreIgnored() {
        SocketIoClient client(addressOf(m_peer->setting()), quickOptions());
        Heard heard(&client);
        client.connectToServer();
        QTRY_COMPARE_WITH_TIMEOUT(heard.connects, 1, 15000);
        // These arrive on a working connection. Obeying the second open packet would set ping
        // times of 1 ms and soon end the connection; obeying the second connect packet would raise
        // the connect count.
        for (const char* text :
             {"", "7", "4", "42", "42[", "42{}", "42[1]", "42[]", "43", "43x", "4312[]",
              "0{\"sid\":\"again\",\"pingInterval\":1,\"pingTimeout\":1}", "40{\"sid\":\"again\"}",
              "451-[\"bin\",{\"_placeholder\":true}]", "42/other,[\"news\",1]", "42[\"news\",1,",
              "44{\"message\":1"})
            QVERIFY(m_peer->sendRaw(QString::fromUtf8(text)));
        // Sent last on purpose. WebSocket keeps messages in order, so once this event is heard the
        // packets before it have been handled. Its argument 2 tells it apart from the bad news
        // events, which carry 1.
        QVERIFY(m_peer->emitToAll(QStringLiteral("news"), QStringLiteral("2")));
        QTRY_COMPARE_WITH_TIMEOUT(heard.events.size(), 1, 15000);
        QCOMPARE(text(heard.arguments.front()), QStringLiteral("2"));
        QVERIFY(client.isConnected());
        QCOMPARE(heard.connects, 1);
        QCOMPARE(m_peer->count("disconnect"), 0);
    }

    // Against a peer that is not a real server.
    void rawPeerGarbageAndMissingPings() {
        // Declared before the client so that it is destroyed after it.
        RawPeer peer(RawPeer::Mode::GarbageThenSilent);
        SocketIoClient client(addressOf(peer.setting()), quickOptions());
        Heard heard(&client);
        client.connectToServer();
        QTRY_VERIFY_WITH_TIMEOUT(heard.connects >= 1, 15000);
        // The open packet said "raw" and the connect reply "raw-1", so sid() must come from the
        // namespace and not from the transport.
        QCOMPARE(heard.sids.first(), QStringLiteral("raw-1"));
        QTRY_VERIFY_WITH_TIMEOUT(!heard.events.isEmpty(), 15000);
        QCOMPARE(text(heard.arguments.front()), QStringLiteral(R"("world")"));
        // No ping within pingInterval + pingTimeout: dead, so a new connection follows.
        QTRY_COMPARE_WITH_TIMEOUT(heard.disconnects.value(0), QStringLiteral("ping timeout"),
                                  15000);
        // The dead connection is noticed after about 100 + 100 = 200 ms, and the retry follows 50
        // ms later. The cycle repeats, so counts are checked as minimums.
        QTRY_VERIFY_WITH_TIMEOUT(heard.connects >= 2, 15000);
        QVERIFY(peer.connections >= 2);
        // Only the one well-formed event of each connection got through.
        QCOMPARE(heard.events.count(QStringLiteral("hello")), heard.events.size());
    }

    void rawPeerThatNeverOpensIsRetried() {
        RawPeer peer(RawPeer::Mode::NeverOpens);
        SocketIoOptions options = quickOptions();
        // Shortens the wait for an open packet. With the 5000 ms of quickOptions, the second
        // connection would take over five seconds to appear.
        options.timeoutMs = 300;
        SocketIoClient client(addressOf(peer.setting()), options);
        Heard heard(&client);
        client.connectToServer();
        QTRY_VERIFY_WITH_TIMEOUT(peer.connections >= 2, 15000);
        QVERIFY(heard.retries >= 1);
        QCOMPARE(heard.connects, 0);
        // Release must also work between or during attempts, when no connection was ever made.
        client.release();
        QCOMPARE(client.state(), SocketIoClient::State::Released);
    }

private:
    // Null in the tests that init leaves without a server.
    std::unique_ptr<kvtest::SocketIoPeer> m_peer;
};

// The sockets need an event loop but no display, which a core application provides.
QTEST_GUILESS_MAIN(SocketIoClientTest)
#include "socket_io_client_test.moc"
