/*
 * Drives the dashboard's provider against a local back end and checks the queries it sends, the
 * state it keeps and how often it signals a change. Each test sets an answer for a path, waits for
 * the provider's task, then reads the provider's getters and the last recorded query. The tests
 * pin down which shop id a call uses: setup status keeps the id held by the provider, while a
 * moved switch sends the one stored at that moment. They also fix what a failed read leaves
 * behind, which is the values read before, and whether listeners hear of it.
 */
#include "signup/dashboard_provider.h"
#include "signup_fixture.h"
#include "support/event_turns.h"

#include "foundation/app_pref.h"
#include "foundation/my_http_overrides.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using kvtest::Answer;
using kvtest::waitForTask;
using Json = nlohmann::ordered_json;
using signuptest::statusPath;

namespace {

using kvtest::t;

const QString MethodsPath = t("/api/KavrelloWD/GetOrderingMethods");
const QString ActivePath = t("/api/KavrelloWD/GetOrderingMethodForShop");
const QString UpdatePath = t("/api/KavrelloWD/InsertDefaultEntryForShopOrderMethod");

// The first back end keeps these lists as JSON text inside its envelope's data.
Answer listInData(const Json& list) {
    // dump() turns the list into a string before it is wrapped, so the provider has to parse
    // twice: the envelope first, then the text in its data.
    return Answer::json(kvtest::apiEnvelope(list.dump()));
}

const Json Methods = Json::parse(R"([{"id":1,"delivery_method_name":"Take Away"},)"
                                 R"({"id":2,"delivery_method_name":"Dine In"},)"
                                 R"({"id":3,"delivery_method_name":"Home Delivery"}])");

} // namespace

class DashboardProviderTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::TestFolders> m_folders;
    std::unique_ptr<kvtest::LocalBackend> m_backend;

    QByteArray lastQuery(const QString& path) const {
        const auto requests = m_backend->requestsTo(path);
        return requests.isEmpty() ? QByteArray("<none>") : requests.last().rawQuery;
    }

private slots:
    void init() {
        m_folders = std::make_unique<kvtest::TestFolders>();
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init().ok());
        // The shop id has to be stored before a test creates its provider, because the provider
        // takes its own copy then; each one therefore starts with 101.
        kv::AppPref::setShopId(t("101"));
        m_backend = std::make_unique<kvtest::LocalBackend>();
        QVERIFY(m_backend->start());
        m_backend->useAsBackends();
    }
    void cleanup() {
        // Requests still under way are given up to 10 seconds to end before the back end they talk
        // to is destroyed and the preferences are reset.
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 10000);
        m_backend.reset();
        kv::Settings::clearOverrides();
        kv::AppPref::resetForTests();
        m_folders.reset();
    }

    // The status is read for the shop kept at creation or at setShopId, never the one stored
    // since; a failed read keeps the positions read before and tells nobody either way.
    void setupStatus() {
        kv::DashboardProvider dashboard;
        QSignalSpy changes(&dashboard, &kv::DashboardProvider::changed);
        // The stored id becomes 202 after the provider was created, yet the query below must still
        // say 101.
        kv::AppPref::setShopId(t("202"));
        m_backend->setAnswer(statusPath, Answer::json(kvtest::newApiEnvelope("1|0|1")));
        QVERIFY(waitForTask(dashboard.getDashboardSetupData()));
        QCOMPARE(lastQuery(statusPath), QByteArray("shop_id=101"));
        QCOMPARE(dashboard.setupStatus(), (QStringList{t("1"), t("0"), t("1")}));

        // Three kinds of failure: an error status, a dropped connection, and a good envelope whose
        // data is a list where the status text is expected.
        for (const Answer& failing : {Answer::withStatus(500), Answer::drop(),
                                      Answer::json(kvtest::newApiEnvelope(Json::array({"x"})))}) {
            m_backend->setAnswer(statusPath, failing);
            QVERIFY(!waitForTask(dashboard.getDashboardSetupData()).ok());
            QCOMPARE(dashboard.setupStatus(), (QStringList{t("1"), t("0"), t("1")}));
        }
        // This call makes the provider take up the stored id, so the next read asks for 202.
        dashboard.setShopId();
        m_backend->setAnswer(statusPath, Answer::json(kvtest::newApiEnvelope("1")));
        QVERIFY(waitForTask(dashboard.getDashboardSetupData()));
        QCOMPARE(lastQuery(statusPath), QByteArray("shop_id=202"));
        // A position the status lacks is a step not finished.
        QVERIFY(dashboard.isStepFinished(0));
        QVERIFY(!dashboard.isStepFinished(1));
        // With the status "1", the second position is absent: it does not count as finished, but
        // it does not count as an open step either.
        QVERIFY(!dashboard.hasOpenStep());
        QCOMPARE(changes.count(), 0);
    }

    void orderingMethods() {
        kv::DashboardProvider dashboard;
        QSignalSpy changes(&dashboard, &kv::DashboardProvider::changed);
        m_backend->setAnswer(MethodsPath, listInData(Methods));
        QVERIFY(waitForTask(dashboard.getOrderingMethods()));
        QCOMPARE(QString::fromStdString(dashboard.orderingMethods().dump()),
                 QString::fromStdString(Methods.dump()));
        QCOMPARE(lastQuery(MethodsPath), QByteArray());
        QCOMPARE(changes.count(), 1);
        // Besides the error status, each answer breaks a different stage: text that is not JSON,
        // text holding an object instead of a list, and a real array where text is expected. The
        // three methods read earlier must survive all of them.
        for (const Answer& failing :
             {Answer::withStatus(500), Answer::json(kvtest::apiEnvelope("not json")),
              listInData(Json::object()), Answer::json(kvtest::apiEnvelope(Json::array()))}) {
            m_backend->setAnswer(MethodsPath, failing);
            QVERIFY(!waitForTask(dashboard.getOrderingMethods()).ok());
            QCOMPARE(dashboard.orderingMethods().size(), 3u);
        }
        // Still the one signal from the successful read: failures here are silent, unlike those of
        // activeOrderingMethods().
        QCOMPARE(changes.count(), 1);
    }

    // Active is "method_status" written as text reading "1": the number 1 counts, 1.0 and "0"
    // do not; names are kept lower-cased, in the order sent.
    void activeMethods() {
        kv::DashboardProvider dashboard;
        QSignalSpy changes(&dashboard, &kv::DashboardProvider::changed);
        m_backend->setAnswer(
            ActivePath,
            listInData(Json::parse(R"([{"method_name":"DINE IN","method_status":1},)"
                                   R"({"method_name":"Take Away","method_status":"0"},)"
                                   R"({"method_name":"Curbside","method_status":1.0},)"
                                   R"({"method_name":"Home Delivery","method_status":"1"}])")));
        QVERIFY(waitForTask(dashboard.activeOrderingMethods()));
        QCOMPARE(lastQuery(ActivePath), QByteArray("shop_id=101&menu_id=0"));
        // Two of the four remain. The number 1 reads as "1" and counts, while 1.0 reads as "1.0"
        // and drops Curbside, just as "0" drops Take Away.
        QCOMPARE(dashboard.activeMethodNames(), (QStringList{t("dine in"), t("home delivery")}));
        QVERIFY(dashboard.isMethodActive(t("Dine In")));
        // The lookup ignores case but needs the whole name, so "Dine" does not match "dine in".
        QVERIFY(!dashboard.isMethodActive(t("Dine")));
        QCOMPARE(changes.count(), 1);

        // A failed read announces the names read last, so a moved switch goes back to them.
        m_backend->setAnswer(ActivePath, Answer::withStatus(500));
        QVERIFY(!waitForTask(dashboard.activeOrderingMethods()).ok());
        QCOMPARE(dashboard.activeMethodNames(), (QStringList{t("dine in"), t("home delivery")}));
        QCOMPARE(changes.count(), 2);
    }

    // A switch moved: the update with the shop stored now, then the re-read, whose list decides
    // what the switches show; a failed update reads nothing and announces the names as they are.
    void toggle_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<Answer>("update");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QByteArray>("query");
        // How many times the active list is read after the update: 1 when the back end answered at
        // all, 0 when it did not.
        QTest::addColumn<int>("rereads");
        QTest::newRow("off")
            << false << Answer::json(kvtest::apiEnvelope("", "Updated")) << true
            << QByteArray(
                   "shop_id=303&order_method_id=3&method_status=0&menu_id=0&flag=order_method")
            << 1;
        QTest::newRow("on")
            << true << Answer::json(kvtest::apiEnvelope("", "Updated")) << true
            << QByteArray(
                   "shop_id=303&order_method_id=3&method_status=1&menu_id=0&flag=order_method")
            << 1;
        // The refusal's fallback message is only a diagnostic line.
        QTest::newRow("refused update still re-reads")
            << false << Answer::withStatus(500) << true
            << QByteArray(
                   "shop_id=303&order_method_id=3&method_status=0&menu_id=0&flag=order_method")
            << 1;
        // A dropped connection differs from the refusal above: with no answer the toggle itself
        // fails and the list is not read again.
        QTest::newRow("no answer")
            << false << Answer::drop() << false
            << QByteArray(
                   "shop_id=303&order_method_id=3&method_status=0&menu_id=0&flag=order_method")
            << 0;
    }
    void toggle() {
        QFETCH(bool, on);
        QFETCH(Answer, update);
        QFETCH(bool, succeeds);
        QFETCH(QByteArray, query);
        QFETCH(int, rereads);
        kv::DashboardProvider dashboard;
        m_backend->setAnswer(
            ActivePath,
            listInData(Json::parse(R"([{"method_name":"Home Delivery","method_status":"1"}])")));
        QVERIFY(waitForTask(dashboard.activeOrderingMethods()));
        // The first read only gives the provider a name to show. Its request is cleared, and the
        // spy is created after it, so the counts below belong to the toggle alone.
        m_backend->clearRequests();
        QSignalSpy changes(&dashboard, &kv::DashboardProvider::changed);
        // The provider was created with 101, so finding 303 in the query proves that the toggle
        // reads the stored id when it is called.
        kv::AppPref::setShopId(t("303"));
        m_backend->setAnswer(UpdatePath, update);
        QCOMPARE(waitForTask(dashboard.toggleOrderingMethod(on, t("3"))).ok(), succeeds);
        QCOMPARE(lastQuery(UpdatePath), query);
        QCOMPARE(m_backend->requestsTo(ActivePath).size(), rereads);
        // The server kept the method on: the switch springs back after the re-read.
        QCOMPARE(dashboard.activeMethodNames(), QStringList{t("home delivery")});
        // One signal in every row: from the re-read when there is one, otherwise from the failed
        // update. Switches that listen are thus always told to show the kept names again.
        QCOMPARE(changes.count(), 1);
    }
};

// No widgets are involved, so a QCoreApplication is enough for the event loop that the requests
// need.
QTEST_GUILESS_MAIN(DashboardProviderTest)
#include "dashboard_provider_test.moc"
