// The new web orders: the request of the web-API object against the local back end, and the
// new-order list and count of the desktop online-orders state.
#include "foundation/api.h"
#include "foundation/app_pref.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "local_backend/local_backend.h"
#include "online/online_ordering_provider.h"
#include "online_test_fixture.h"
#include "support/event_turns.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Json = nlohmann::ordered_json;
using kvtest::Answer;
using kvtest::waitForTask;

namespace {

// The path is matched in two ways below: the scripted answer is set on it, and the recorded
// requests are filtered by it.
const QString NewOrdersPath = QStringLiteral("/api/KavrelloRMS/GetDashboardNewOrdersWD");

using kvtest::t;

// Compares lists as compact JSON text. The ordered JSON type keeps keys in insertion order, so a
// reordered key would count as a difference.
QString dumped(const Json& json) {
    return QString::fromStdString(json.dump());
}

// Two orders as the order service sends them: capitalised keys, amounts real and whole.
const Json TwoOrders = Json::array(
    {{{"OrderId", 501},
      {"UserName", "Meera"},
      {"Delivery_method", "Home Delivery"},
      {"totalAmount", 120.0},
      {"amountN", "1,120.00"},
      {"OrderItemList", Json::array({{{"quantity", 2}, {"itemName", "Tea"}, {"price", 60}}})}},
     {{"OrderId", 502}, {"UserName", "Ravi"}, {"OrderItemList", nullptr}}});

} // namespace

class NewOnlineOrdersTest : public QObject {
    Q_OBJECT
    kvtest::OnlineTestFixture m_fixture;
    // Borrowed from the fixture and set again in init() for each data row, so it must not be used
    // after cleanup() has stopped the fixture.
    kvtest::LocalBackend* m_backend = nullptr;

private slots:
    void init() {
        QVERIFY(m_fixture.start());
        m_backend = m_fixture.backend.get();
    }
    void cleanup() { m_fixture.stop(); }

    // The "orders" column is compared only when "ok" is true, so the failing rows leave it null.
    void newOrdersAnswers_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("orders");

        QTest::newRow("200 with orders")
            << Answer::json(kvtest::apiEnvelope(TwoOrders.dump())) << true << dumped(TwoOrders);
        QTest::newRow("200, empty data")
            << Answer::json(kvtest::apiEnvelope("")) << true << t("[]");
        QTest::newRow("200, no data")
            << Answer::json(kvtest::apiEnvelope(nullptr)) << true << t("[]");
        // An error status counts as a successful fetch of no orders, unlike the rows below, where
        // a 200 answer with unusable data is reported as a failure.
        QTest::newRow("500") << Answer::withStatus(500, "{\"message\":\"down\"}") << true
                             << t("[]");
        QTest::newRow("data is no JSON text")
            << Answer::json(kvtest::apiEnvelope("[{\"OrderId\":")) << false << QString();
        // Here the data field holds the array itself. The first row passes TwoOrders.dump(), the
        // same orders as JSON text inside a string, which is the form that is accepted.
        QTest::newRow("data is no list text")
            << Answer::json(kvtest::apiEnvelope(TwoOrders)) << false << QString();
        QTest::newRow("list of non-orders")
            << Answer::json(kvtest::apiEnvelope("[1,2]")) << false << QString();
        QTest::newRow("envelope without message")
            << Answer::json(Json{{"data", TwoOrders.dump()}}) << false << QString();
    }
    void newOrdersAnswers() {
        QFETCH(Answer, answer);
        QFETCH(bool, ok);
        m_backend->setAnswer(NewOrdersPath, answer);
        // Made before the shop id changes to 99. Swapping the two steps would make the request
        // carry 99 and fail the ShopId check at the end.
        kv::Api api;
        // The object serves the shop it was made for.
        kv::AppPref::setShopId(t("99"));

        const auto got = waitForTask(api.getOrderData());
        QCOMPARE(got.ok(), ok);
        if (ok) QTEST(dumped(*got), "orders");
        const auto requests = m_backend->requestsTo(NewOrdersPath);
        QCOMPARE(requests.size(), 1);
        // The id holds spaces and an ampersand: sent unescaped, the query would break at the "&"
        // and the value would read back without its "& 3".
        QCOMPARE(requests[0].queryValue(t("ShopId")), t("12 & 3"));
    }

    void transportFailureReachesTheCaller() {
        // Refuses the connection itself, so no status or envelope exists. This must come back as
        // an error with a text, not as the empty list a 500 gives.
        kvtest::OnlineTestFixture::refuseFirstBackend();
        kv::Api api;
        const auto got = waitForTask(api.getOrderData());
        QVERIFY(!got.ok());
        QVERIFY(!got.errorMessage().isEmpty());
    }

    void newOrderCountFollowsTheList() {
        kv::OnlineOrderingProvider online;
        QCOMPARE(online.newOrderCount(), 0);
        // Attached before the first list is set, so the final count of 2 covers both calls: one
        // signal for filling the list and one for emptying it.
        QSignalSpy changed(&online, &kv::OnlineOrderingProvider::changed);
        online.setNewOrders(TwoOrders);
        QCOMPARE(online.newOrderCount(), 2);
        QCOMPARE(dumped(online.newOrders()), dumped(TwoOrders));
        // An empty fetch (a failed answer) empties the list and the badge.
        online.setNewOrders(Json::array());
        QCOMPARE(online.newOrderCount(), 0);
        QCOMPARE(changed.size(), 2);
    }
};

QTEST_GUILESS_MAIN(NewOnlineOrdersTest)
#include "new_online_orders_test.moc"
