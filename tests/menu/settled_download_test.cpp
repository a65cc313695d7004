// The download of a day's settled orders from the local back end.
#include "menu_fixture.h"
#include "support/event_turns.h"

#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "local_backend/order_endpoints.h"

#include <QTest>

using Json = nlohmann::ordered_json;
using kvtest::Answer;

namespace {

using kvtest::t;

// Keys keep their written order, so two maps can be compared as dumped text.
Json orderMap(const char* name) {
    return {{"delivery_method", "Take Away"},
            {"items", Json::array({{{"order_itemname", name}, {"order_item_qty", 1}}})},
            {"shop_id", "42"}};
}

} // namespace

// Each test sets the back end's answer, runs one download to its end and then checks the past
// order box, the flag and the counters. One object serves all tests, so init() has to renew the
// state they share.
class SettledDownloadTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::HubFixture> f;
    std::unique_ptr<kvtest::LocalBackend> m_backend;
    // Raised by download() and lowered only by the hooks, so false after a run proves that one of
    // them was called.
    bool m_loading = false;
    // Counts calls of the second hook, which tells a finished download from a failed one.
    int m_rebuilt = 0;
    QStringList m_toasts;

    // Valid only between init() and cleanup(), as the fixture is empty outside them.
    kv::MenuScreenProvider& hub() { return *f->hub; }
    // Gives an empty pointer when no order is stored under the number.
    std::shared_ptr<kv::OfflinePastOrdersListModel> settled(const QString& number) {
        return hub().pastOrderBox().get(kv::BoxKey(number));
    }
    // The order history's side, as its state object wires it.
    kv::MenuScreenProvider::PastOrdersHooks hooks() {
        // The hooks are filled by position. The first only lowers the flag and serves the failing
        // ways out; the second also counts a rebuild and serves the successful ones; the third
        // collects toast messages.
        return {[this] { m_loading = false; },
                [this]() -> QCoro::Task<void> {
                    // The co_return below makes this lambda a coroutine, so it yields a finished
                    // task without awaiting anything.
                    ++m_rebuilt;
                    m_loading = false;
                    co_return;
                },
                [this](const QString& message) { m_toasts.push_back(message); }};
    }
    // The flag is raised before the task starts, as a hook may lower it at any point of the run.
    // The wait returns once the whole download is over.
    kv::Status download(const QString& day) {
        m_loading = true;
        return kvtest::waitForTask(hub().getAllPastOnlineOrders(hooks(), day));
    }

private slots:
    void init() {
        f = std::make_unique<kvtest::HubFixture>();
        m_backend = std::make_unique<kvtest::LocalBackend>();
        QVERIFY(m_backend->start());
        m_backend->useAsBackends();
        kv::AppPref::setShopId(t("42"));
        // Pins the hub's today to 3 May 2024, the date the "today" row of noRecords expects in the
        // request.
        hub().setOrderClock([] { return QDateTime(QDate(2024, 5, 3), QTime(9, 0)); });
        m_rebuilt = 0;
        m_toasts.clear();
    }
    // The hub goes before the server it talks to. Overrides outlive a single test, so the address
    // set for the "no connection" row must be cleared here.
    void cleanup() {
        f.reset();
        m_backend.reset();
        kv::Settings::clearOverrides();
    }

    // Four server records meet one local order. 512 exists here already, 77 is new, 78 holds an
    // empty map and 79 holds broken JSON, so only 77 may be added. One id is sent as text to show
    // that both forms are read.
    void storesWhatIsMissing() {
        QVERIFY(hub()
                    .insertIntoPastOrderDatabase(t("512"),
                                                 QString::fromStdString(orderMap("Local").dump()),
                                                 t("ravi"), false)
                    .ok());
        m_backend->setAnswer(kvtest::pastOrderPath(),
                             kvtest::pastOrdersAnswer(Json::array(
                                 {kvtest::serverPastOrder(512, orderMap("Server"), "meera"),
                                  kvtest::serverPastOrder(77, orderMap("Tea"), "meera"),
                                  kvtest::serverPastOrder("78", Json::object(), "meera"),
                                  {{"pos_order_id", 79}, {"order_object", "{not json"}}})));
        QVERIFY(download(t("2024-05-01")).ok());

        const auto requests = m_backend->requestsTo(kvtest::pastOrderPath());
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].rawQuery, QByteArray("shop_id=42&date=2024-05-01"));

        // An order stored here is left as it is.
        QCOMPARE(kvtest::text(settled(t("512"))->orderObject), kvtest::text(orderMap("Local")));
        // Still waiting for its upload: the server's copy must not mark the local order as synced.
        QVERIFY(!settled(t("512"))->isSynced);
        const auto fetched = settled(t("77"));
        QVERIFY(fetched);
        QVERIFY(fetched->isSynced);
        QCOMPARE(kvtest::text(fetched->orderObject), kvtest::text(orderMap("Tea")));
        QCOMPARE(fetched->closedByUserName, t("meera"));
        QCOMPARE(fetched->orderNumber, t("77"));
        QCOMPARE(fetched->orderShopId, t("42"));
        // Empty and unreadable orders are not stored.
        QVERIFY(!settled(t("78")));
        QVERIFY(!settled(t("79")));
        // 512 was listed when it was stored above and 77 joins after it; the two skipped orders
        // leave no number behind.
        QCOMPARE(kv::AppPref::getOfflineOrderIdList(), (QStringList{t("512"), t("77")}));
        // The server list keeps all four records of the answer, including those that were not
        // stored.
        QCOMPARE(hub().serverPastOrderList().size(), std::size_t{4});
        // One rebuild for the whole download, not one per order.
        QCOMPARE(m_rebuilt, 1);
        QVERIFY(!m_loading);
        QVERIFY(m_toasts.isEmpty());
    }

    // The text "null" stands for no chosen day. The request then carries the clock's date and no
    // toast is shown, while a chosen day gets one. The message is compared exactly, including its
    // two spaces before the date.
    void noRecords_data() {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("sentDate");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("chosen day") << t("2024-05-01") << t("2024-05-01")
                                    << QStringList{t("No order found on  2024-05-01")};
        QTest::newRow("today") << t("null") << t("2024-05-03") << QStringList{};
    }
    // A day without orders counts as success: the status is ok and the history is rebuilt once.
    void noRecords() {
        QFETCH(QString, day);
        QFETCH(QString, sentDate);
        QFETCH(QStringList, toasts);
        m_backend->setAnswer(kvtest::pastOrderPath(),
                             kvtest::pastOrdersAnswer(Json::array(), "No any records found!"));
        QVERIFY(download(day).ok());
        QCOMPARE(m_backend->requestsTo(kvtest::pastOrderPath())[0].queryValue(t("date")), sentDate);
        QCOMPARE(m_toasts, toasts);
        QVERIFY(!m_loading);
        QCOMPARE(m_rebuilt, 1);
    }

    void everyWayOutClearsTheLoadingFlag_data() {
        QTest::addColumn<int>("kind"); // 0: answer below, 1: no server
        QTest::addColumn<Answer>("answer");
        QTest::newRow("status 500") << 0 << Answer::json(kvtest::apiEnvelope("[]"), 500);
        QTest::newRow("not JSON") << 0 << Answer::bytes("<html>", "text/html");
        QTest::newRow("data not a list") << 0 << Answer::json(kvtest::apiEnvelope("{\"a\":1}"));
        // Here the record list is put in directly as JSON, not as a text that holds JSON, and the
        // download must fail although the record itself is well formed.
        QTest::newRow("data not a text")
            << 0
            << Answer::json(kvtest::apiEnvelope(
                   Json::array({kvtest::serverPastOrder(5, orderMap("Tea"), "m")})));
        // The message is the one noRecords succeeds with, but the data is an empty text where a
        // list is needed, so this counts as a failure.
        QTest::newRow("no records, empty data")
            << 0 << Answer::json(kvtest::apiEnvelope("", "No any records found!"));
        // The answer is only a filler here, as kind 1 never sets it.
        QTest::newRow("no connection") << 1 << Answer();
    }
    void everyWayOutClearsTheLoadingFlag() {
        QFETCH(int, kind);
        QFETCH(Answer, answer);
        // Points the hub at a port where nothing listens, so the connection itself fails.
        if (kind == 1)
            kv::Settings::setOverride(
                QString::fromLatin1(kv::Settings::FirstBackendUrl),
                t("http://127.0.0.1:%1").arg(kvtest::LocalBackend::unusedPort()));
        else
            m_backend->setAnswer(kvtest::pastOrderPath(), answer);
        // Every row must end alike: a failed status, the flag lowered, no rebuild and nothing
        // stored.
        QVERIFY(!download(t("2024-05-01")).ok());
        QVERIFY(!m_loading);
        QCOMPARE(m_rebuilt, 0);
        QCOMPARE(hub().pastOrderBox().length(), 0);
    }

    // A round trip through upload and download. The box is cleared in between because a stored
    // order would be left as it is, and the download would then prove nothing.
    void uploadedOrdersComeBack() {
        kvtest::OrderService service(*m_backend, 900);
        kv::AppPref::setUserName(t("asha"));
        hub().setUploadPause(0);
        QVERIFY(hub()
                    .insertIntoPastOrderDatabase(
                        t("512"), QString::fromStdString(orderMap("Tea").dump()), t("asha"), false)
                    .ok());
        QCOMPARE(kvtest::waitForTask(hub().syncCurrentOrder(t("512"))),
                 kv::MenuScreenProvider::UploadResult::Accepted);
        // A fresh device: the synced orders were cleared before the day's download.
        QVERIFY(hub().pastOrderBox().clear().ok());
        QVERIFY(download(t("null")).ok());
        const auto record = settled(t("512"));
        QVERIFY(record);
        QVERIFY(record->isSynced);
        QCOMPARE(record->closedByUserName, t("asha"));
        // The upload adds fields of its own to the map it sends, yet the order that comes back
        // must equal the plain one.
        QCOMPARE(kvtest::text(record->orderObject), kvtest::text(orderMap("Tea")));
    }
};

// Runs with a core application only, so no widgets can be created in these tests.
QTEST_GUILESS_MAIN(SettledDownloadTest)
#include "settled_download_test.moc"
