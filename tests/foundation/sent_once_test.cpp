// A request that changes something reaches the back end at most once per call, even when the
// server closes the connection after reading it; a plain read may still be tried again.
#include "catalogue/service.h"
#include "foundation/api.h"
#include "foundation/my_http_overrides.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "local_backend/local_backend.h"
#include "local_backend/order_endpoints.h"
#include "menu/menu_fixture.h"
#include "online/online_order_requests.h"
#include "tables/tables_provider.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <functional>
#include <optional>

using kvtest::waitForTask;
using Upload = kv::MenuScreenProvider::UploadResult;

namespace {

// One request as the server read it, and which connection (counted from 0) it came on.
struct Arrival {
    QByteArray method;
    QString path;
    int connection = 0;
};

// A bare HTTP/1.1 server: it reads each request in full, body included, counts it, then follows
// its script: an answer kept alive for the next request, or a close without a word. With the
// script used up it answers defaultBody.
class ClosingServer : public QObject {
public:
    QByteArray defaultBody = QByteArrayLiteral("{}");

    // Listens on loopback at a port the system picks, so baseUrl gives a usable address only after
    // this has succeeded.
    bool start() {
        connect(&m_server, &QTcpServer::newConnection, this, &ClosingServer::accept);
        return m_server.listen(QHostAddress::LocalHost);
    }
    QString baseUrl() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }
    // Each queued step serves one request, in order: after close() then answer(x), the first
    // request is cut off and the second gets x. close() queues a step; it does not stop the
    // server.
    void answer(QByteArray body) { m_script.append(std::move(body)); }
    void close() { m_script.append(std::nullopt); }
    const QList<Arrival>& arrivals() const { return m_arrivals; }
    QList<Arrival> arrivalsAt(const QString& path) const {
        QList<Arrival> out;
        for (const Arrival& arrival : m_arrivals)
            if (arrival.path == path) out.append(arrival);
        return out;
    }

private:
    void accept() {
        // One signal can stand for several waiting connections, so the queue is emptied until it
        // gives null.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            const int connection = m_connections++;
            // One buffer per connection, shared with the lambda, because a request may arrive over
            // several readyRead signals and the rest must be kept between them.
            auto pending = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, pending, connection] {
                pending->append(socket->readAll());
                serve(*socket, *pending, connection);
            });
            // deleteLater, because serve itself can bring about the disconnect while it still
            // holds the socket.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    // Takes as many whole requests from the buffer as it holds and returns when the remainder is
    // incomplete, leaving it for the next read. Only Content-Length tells where a body ends; a
    // request without it is taken to have none.
    void serve(QTcpSocket& socket, QByteArray& pending, int connection) {
        for (;;) {
            const qsizetype headEnd = pending.indexOf("\r\n\r\n");
            if (headEnd < 0) return;
            const QList<QByteArray> lines = pending.left(headEnd).split('\n');
            qsizetype length = 0;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0 && lines[i].left(colon).trimmed().toLower() == "content-length")
                    length = lines[i].mid(colon + 1).trimmed().toLongLong();
            }
            // The 4 is the blank line's separator: a head ending at 100 with a 20-byte body makes
            // 124 bytes.
            const qsizetype whole = headEnd + 4 + length;
            if (pending.size() < whole) return; // the body is not in yet
            const QList<QByteArray> requestLine = lines[0].trimmed().split(' ');
            const QByteArray target = requestLine.value(1);
            // Recorded before the script is followed, so a request cut off without an answer still
            // counts as having arrived. The path /a?b=1 is kept as /a.
            m_arrivals.append({requestLine.value(0),
                               QString::fromLatin1(target.split('?').constFirst()), connection});
            pending.remove(0, whole);

            // An empty script must not reach takeFirst, so it falls back to defaultBody; a null
            // step means close.
            const std::optional<QByteArray> step =
                m_script.isEmpty() ? std::optional(defaultBody) : m_script.takeFirst();
            if (!step) {
                pending.clear();
                // Closes after the whole request was read and without writing anything, so the
                // client cannot tell whether it was carried out.
                socket.disconnectFromHost();
                return;
            }
            // Content-Length lets the client see the end of the answer while the connection stays
            // open for another request.
            socket.write("HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n"
                         "Content-Length: " +
                         QByteArray::number(step->size()) + "\r\n\r\n" + *step);
        }
    }

    QTcpServer m_server;
    int m_connections = 0;
    QList<std::optional<QByteArray>> m_script;
    QList<Arrival> m_arrivals;
};

// What the caller got back: nullopt for a success, else the failure text it was given (empty
// when the caller only tells that it failed).
using Outcome = std::optional<QString>;

// One kind of call to try: path is what the server should see, and send makes the call once and
// waits for its outcome. changes goes by effect and not by HTTP method, since some GET requests
// here alter data.
struct RequestKind {
    const char* name;
    QString path;
    bool changes;
    std::function<Outcome(kvtest::HubFixture&)> send;
};

template <typename R> Outcome failedWith(const R& result) {
    return result.ok() ? Outcome() : Outcome(result.errorMessage());
}

// Built once, so references to its entries stay valid. The order upload must stay first, because
// syncOrdersSendsTheUnansweredUploadOnceMore takes it by index 0.
const QList<RequestKind>& requestKinds() {
    static const QList<RequestKind> kinds{
        {"order upload", kvtest::placeOrderPath(), true,
         [](kvtest::HubFixture& f) -> Outcome {
             // The order has to be in the past-order store before syncCurrentOrder can find it by
             // its number.
             const nlohmann::ordered_json order{{"items", {{{"order_itemname", "Tea"}}}},
                                                {"total_amount", "150.00"}};
             (void)f.hub->insertIntoPastOrderDatabase(QStringLiteral("512"),
                                                      QString::fromStdString(order.dump()),
                                                      QStringLiteral("ravi"), false);
             const Upload result = waitForTask(f.hub->syncCurrentOrder(QStringLiteral("512")));
             // The upload result carries no message, so a failure becomes an empty text.
             return result == Upload::Accepted ? Outcome() : Outcome(QString());
         }},
        {"catalogue add", QStringLiteral("/api/MenuMaster/AddStoreCategory"), true,
         [](kvtest::HubFixture&) -> Outcome {
             kv::Service service;
             const auto added = waitForTask(service.addNewStoreCategory(QStringLiteral("Soups")));
             return failedWith(added);
         }},
        {"staff insert", QStringLiteral("/api/UserMaster/InsertPOSUser"), true,
         [](kvtest::HubFixture&) -> Outcome {
             kv::Api api;
             const auto saved = waitForTask(api.insertStaff(
                 QStringLiteral("asha"), QStringLiteral("Asha"), QStringLiteral("Rao"),
                 QStringLiteral("4321"), QStringLiteral("asha@example.com"),
                 QStringLiteral("9800000000"), 2));
             return failedWith(saved);
         }},
        {"table save", QStringLiteral("/api/TableMaster/SaveDineInTable"), true,
         [](kvtest::HubFixture&) -> Outcome {
             kv::TablesProvider tables;
             const auto upload = waitForTask(tables.uploadTable(QStringLiteral("7")));
             return upload.ok() ? Outcome() : Outcome(upload.error);
         }},
        {"stock save", QStringLiteral("/api/KavrelloWD/InsertItemStock"), true,
         [](kvtest::HubFixture&) -> Outcome {
             kv::Api api;
             return failedWith(waitForTask(api.addStock(11, 0, 40)));
         }},
        {"online order approval (GET)", kv::OnlineOrderRequests::approvePath(), true,
         [](kvtest::HubFixture&) -> Outcome {
             const QUrl url =
                 kv::OnlineOrderRequests::approve(QStringLiteral("9001"), QStringLiteral("15"));
             const auto answer = waitForTask(kv::sendOnlineOrderAction(url));
             return answer.answered ? Outcome() : Outcome(QString());
         }},
        {"item status change (GET)", QStringLiteral("/api/MenuMaster/ChangeStoreItemStatus"), true,
         [](kvtest::HubFixture&) -> Outcome {
             const auto changed = waitForTask(
                 kv::Service().changeStatusOfStoreItem(QStringLiteral("11"), QStringLiteral("0")));
             return changed ? Outcome() : Outcome(QString());
         }},
        {"staff removal (GET)", QStringLiteral("/api/UserMaster/DeletePOSUser"), true,
         [](kvtest::HubFixture&) -> Outcome {
             kv::Api api;
             return failedWith(waitForTask(api.deleteStaff(QStringLiteral("77"))));
         }},
        {"role list (plain read)", QStringLiteral("/api/UserMaster/GetAllPOSUserType"), false,
         [](kvtest::HubFixture&) -> Outcome {
             kv::Api api;
             return failedWith(waitForTask(api.getUserType()));
         }},
    };
    return kinds;
}

} // namespace

class SentOnceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::HubFixture> f;
    std::unique_ptr<ClosingServer> m_server;

private slots:
    // Runs before every data row, so each starts with an empty script and connection numbers from
    // 0. The server must be listening before its address is put into the settings.
    void init() {
        f = std::make_unique<kvtest::HubFixture>();
        m_server = std::make_unique<ClosingServer>();
        QVERIFY(m_server->start());
        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::FirstBackendUrl),
                                  m_server->baseUrl());
        // Both back-end addresses lead to the one server, so a request is counted whichever of
        // them it uses.
        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::SecondBackendUrl),
                                  m_server->baseUrl());
        kv::AppPref::setShopId(QStringLiteral("42"));
        kv::AppPref::setUserName(QStringLiteral("asha"));
        f->hub->setUploadPause(0);
    }
    // The fixture is released while the server still exists, and the overrides are cleared so the
    // next test does not inherit a closed port.
    void cleanup() {
        f.reset();
        m_server.reset();
        kv::Settings::clearOverrides();
    }

    void closedBeforeTheAnswer_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("keptAlive");
        // Nine kinds, each on a fresh and on a reused connection, make 18 rows. The reused case
        // matters because HTTP clients may take a close there for an expired idle connection and
        // send again.
        for (int i = 0; i < requestKinds().size(); ++i)
            for (const bool keptAlive : {false, true})
                QTest::addRow("%s, %s", requestKinds()[i].name,
                              keptAlive ? "reused connection" : "fresh connection")
                    << i << keptAlive;
    }
    void closedBeforeTheAnswer() {
        QFETCH(int, kind);
        QFETCH(bool, keptAlive);
        const RequestKind& request = requestKinds()[kind];
        const QString warmUpPath = QStringLiteral("/api/KavrelloWD/GetCountryDetails");
        // Opens connection 0 and leaves it alive. It must run before close() is queued, or it
        // would use up that step itself.
        if (keptAlive) {
            const auto answered = waitForTask(kv::httpGet(QUrl(m_server->baseUrl() + warmUpPath)));
            QVERIFY(answered && answered->statusCode == 200);
        }
        m_server->close();
        // A read's second try meets an answer.
        if (!request.changes)
            m_server->answer(QByteArray::fromStdString(
                kvtest::newApiEnvelope(nlohmann::ordered_json::array()).dump()));

        const Outcome outcome = request.send(*f);

        const QList<Arrival> arrivals = m_server->arrivalsAt(request.path);
        // Nothing went to another path: the total is the calls to this path plus the warm-up, if
        // any.
        QCOMPARE(m_server->arrivals().size(), arrivals.size() + (keptAlive ? 1 : 0));
        QVERIFY(!arrivals.isEmpty());
        // The first try went out on the kept-alive connection when there was one.
        QCOMPARE(arrivals[0].connection, 0);
        if (!request.changes) {
            QCOMPARE(arrivals.size(), 2);
            QCOMPARE(outcome, Outcome());
            return;
        }
        QCOMPARE(arrivals.size(), 1);
        QVERIFY(outcome.has_value());
        // Empty text means the call reports failure without a reason; where there is one, it must
        // name the path and the cause.
        if (!outcome->isEmpty())
            QCOMPARE(*outcome,
                     QStringLiteral("Request to %1 failed: the server closed the connection")
                         .arg(request.path));
    }

    void syncOrdersSendsTheUnansweredUploadOnceMore() {
        const RequestKind& upload = requestKinds()[0];
        m_server->close();
        // The upload fails but the order stays in the past-order store, which is what the sync
        // below works from.
        QVERIFY(upload.send(*f).has_value());
        QCOMPARE(m_server->arrivalsAt(upload.path).size(), 1);

        // Its outcome was unknown: the day's past orders are asked first, and only because
        // they do not hold it does it go again.
        m_server->answer(
            kvtest::pastOrdersAnswer(nlohmann::ordered_json::array(), "No any records found!")
                .body);
        // Steps go out in request order, so the acceptance is queued after the past-orders answer:
        // asking comes first, uploading second.
        m_server->answer(kvtest::placeOrderAccepted(987).body);
        const auto outcome = waitForTask(f->hub->syncPosPastOrders({}));
        QCOMPARE(outcome.sent, 1);
        QCOMPARE(outcome.accepted, 1);
        QCOMPARE(m_server->arrivalsAt(kvtest::pastOrderPath()).size(), 1);
        // The cut-off upload and this one, so the sync sent it a single time.
        QCOMPARE(m_server->arrivalsAt(upload.path).size(), 2);
        const auto record = f->hub->pastOrderBox().get(kv::BoxKey(QStringLiteral("512")));
        QVERIFY(record && record->isSynced);
        QCOMPARE(record->serverOrderId, std::optional<QString>(QStringLiteral("987")));
    }
};

QTEST_GUILESS_MAIN(SentOnceTest)
#include "sent_once_test.moc"
