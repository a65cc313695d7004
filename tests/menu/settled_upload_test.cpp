// Settled orders: storing them and their upload to the order service of the local back end.
#include "menu_fixture.h"
#include "support/event_turns.h"

#include "foundation/number_text.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "local_backend/order_endpoints.h"

#include <QSignalSpy>
#include <QTest>

using Json = nlohmann::ordered_json;
using kvtest::Answer;
using Upload = kv::MenuScreenProvider::UploadResult;

namespace {

using kvtest::t;

// Comparisons go by dumped text, so key order counts: fields the upload adds must come after
// user_name.
Json orderMap(const char* name, double total) {
    return {{"currency", "Rs."},
            {"delivery_method", "Take Away"},
            {"items", Json::array({{{"order_itemname", name}, {"order_item_price", total}}})},
            {"shop_id", "42"},
            {"total_amount", kv::twoDecimals(total)},
            {"user_name", "Guest"}};
}

} // namespace

// The tests store orders with settle(), let the hub send them, and compare both sides: the
// requests recorded by the back end and the records left in the box. Answers are set per test,
// either fixed, queued or made by a handler.
class SettledUploadTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::HubFixture> f;
    std::unique_ptr<kvtest::LocalBackend> m_backend;

    kv::MenuScreenProvider& hub() { return *f->hub; }
    std::shared_ptr<kv::OfflinePastOrdersListModel> settled(const QString& number) {
        return hub().pastOrderBox().get(kv::BoxKey(number));
    }
    // Stores an order closed by "ravi", while init() sets the user to "asha", so the two names
    // cannot be confused in the checks. Passing true for synced plants an order that counts as
    // already uploaded.
    void settle(const QString& number, const Json& map, bool synced = false) {
        QVERIFY(hub()
                    .insertIntoPastOrderDatabase(number, QString::fromStdString(map.dump()),
                                                 t("ravi"), synced)
                    .ok());
    }
    // Gives the upload bodies in the order the back end recorded them. A body that is not valid
    // JSON makes the parser throw.
    QList<Json> sentBodies() const {
        QList<Json> out;
        for (const auto& r : m_backend->requestsTo(kvtest::placeOrderPath()))
            out.push_back(Json::parse(r.body.toStdString()));
        return out;
    }

private slots:
    void init() {
        f = std::make_unique<kvtest::HubFixture>();
        m_backend = std::make_unique<kvtest::LocalBackend>();
        QVERIFY(m_backend->start());
        m_backend->useAsBackends();
        kv::AppPref::setShopId(t("42"));
        kv::AppPref::setUserName(t("asha"));
        // No pause between the orders of a run, so that tests do not wait for it.
        hub().setUploadPause(0);
    }
    // The hub is destroyed before its server, so it never outlives the back end it was pointed at.
    void cleanup() {
        f.reset();
        m_backend.reset();
        kv::Settings::clearOverrides();
    }

    // An open order is put under the same number first, so the test sees both halves of the move:
    // the record appears in the past box and disappears from the open one.
    void settlingMovesTheOrder() {
        auto open = std::make_shared<kv::OfflineActiveOrderListModel>();
        QVERIFY(hub().orderBox().put(kv::BoxKey(t("512")), open).ok());
        // Created after the open order is stored, so the count covers settling alone.
        QSignalSpy changed(&hub(), &kv::MenuScreenProvider::changed);
        settle(t("512"), orderMap("Tea", 150));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!hub().orderBox().get(kv::BoxKey(t("512"))));
        const auto record = settled(t("512"));
        QVERIFY(record);
        QVERIFY(!record->isSynced);
        // Before any upload the id is present but empty. That differs from no value at all, which
        // is what an accepted upload without an id leaves.
        QCOMPARE(record->serverOrderId, std::optional<QString>(QString()));
        QCOMPARE(record->orderNumber, t("512"));
        QCOMPARE(record->closedByUserName, t("ravi"));
        QCOMPARE(record->orderShopId, t("42"));
        QCOMPARE(kvtest::text(hub().getOrderObjFromPastOrderDatabase(t("512"))),
                 kvtest::text(orderMap("Tea", 150)));
        QCOMPARE(kv::AppPref::getOfflineOrderIdList(), QStringList{t("512")});
    }

    // The last two rows are valid JSON but not maps, so being parseable is not enough for an order
    // to be stored.
    void emptyOrdersAreNeverStored_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty text") << t("");
        QTest::newRow("empty map") << t("{}");
        QTest::newRow("not JSON") << t("{\"items\": [");
        QTest::newRow("a list") << t("[1,2]");
        QTest::newRow("null") << t("null");
    }
    // The refusal must come before anything is changed: no past record, no number in the id list,
    // and the open order still in its box.
    void emptyOrdersAreNeverStored() {
        QFETCH(QString, text);
        auto open = std::make_shared<kv::OfflineActiveOrderListModel>();
        QVERIFY(hub().orderBox().put(kv::BoxKey(t("512")), open).ok());
        QVERIFY(!hub().insertIntoPastOrderDatabase(t("512"), text, t("ravi"), false).ok());
        QVERIFY(!settled(t("512")));
        QVERIFY(hub().orderBox().get(kv::BoxKey(t("512")))); // the open order is kept
        QVERIFY(kv::AppPref::getOfflineOrderIdList().isEmpty());
    }

    // Follows one order through its upload: the request as sent, the record afterwards, and then
    // two further attempts that must send nothing.
    void uploadBodyAndSyncedMark() {
        settle(t("512"), orderMap("Tea", 150));
        m_backend->setAnswer(kvtest::placeOrderPath(), kvtest::placeOrderAccepted(987));
        QSignalSpy changed(&hub(), &kv::MenuScreenProvider::changed);
        QCOMPARE(kvtest::waitForTask(hub().syncCurrentOrder(t("512"))), Upload::Accepted);
        QCOMPARE(changed.count(), 1);

        const auto requests = m_backend->requestsTo(kvtest::placeOrderPath());
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("POST"));
        QCOMPARE(requests[0].header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        // Dumped before the extra fields are added, so the text inside pos_order_object is the
        // plain order and does not contain itself.
        const std::string stored = orderMap("Tea", 150).dump();
        Json expected = orderMap("Tea", 150);
        // The three fields are appended in this order because the body is compared as text. The
        // number travels as a text, and the user is the one from the preferences, not the one who
        // closed the order.
        expected["pos_order_id"] = "512";
        expected["pos_user_name"] = "asha";
        expected["pos_order_object"] = stored;
        QCOMPARE(QString::fromUtf8(requests[0].body), kvtest::text(expected));

        const auto record = settled(t("512"));
        QVERIFY(record->isSynced);
        // The answer's id is the number 987, and the record keeps it as text.
        QCOMPARE(record->serverOrderId, std::optional<QString>(t("987")));
        // Once accepted, the record holds the map as it was sent, with the three added fields.
        QCOMPARE(kvtest::text(record->orderObject), kvtest::text(expected));

        // Synced: never sent again.
        QCOMPARE(kvtest::waitForTask(hub().syncCurrentOrder(t("512"))), Upload::NothingToSend);
        // An empty callback is allowed: the run has to cope with having no dialog to close.
        const auto outcome = kvtest::waitForTask(hub().syncPosPastOrders({}));
        QCOMPARE(outcome.sent, 0);
        QCOMPARE(m_backend->requestsTo(kvtest::placeOrderPath()).size(), 1);
    }

    // Acceptance depends on two things: the message matches exactly, including case, and the data
    // is a text holding a list that is not empty. The HTTP status plays no part, so a 500 with the
    // right content is accepted.
    void uploadSuccessRule_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<Json>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("serverId"); // "none": no id
        const Json one = Json::array({{{"OrderId", 987}}});
        QTest::newRow("accepted") << 200
                                  << kvtest::apiEnvelope(one.dump(), "Your order is being placed!")
                                  << true << t("987");
        QTest::newRow("status is not looked at")
            << 500 << kvtest::apiEnvelope(one.dump(), "Your order is being placed!") << true
            << t("987");
        QTest::newRow("text id") << 200
                                 << kvtest::apiEnvelope(Json::array({{{"OrderId", "A-7"}}}).dump(),
                                                        "Your order is being placed!")
                                 << true << t("A-7");
        // An entry without OrderId is still accepted, and the record then has no server id at all.
        QTest::newRow("no id") << 200
                               << kvtest::apiEnvelope(Json::array({Json::object()}).dump(),
                                                      "Your order is being placed!")
                               << true << t("none");
        QTest::newRow("other message")
            << 200 << kvtest::apiEnvelope(one.dump(), "error") << false << t("");
        QTest::newRow("message differs in case")
            << 200 << kvtest::apiEnvelope(one.dump(), "your order is being placed!") << false
            << t("");
        QTest::newRow("empty list")
            << 200 << kvtest::apiEnvelope("[]", "Your order is being placed!") << false << t("");
        // The same list as in the accepted row, but placed directly as JSON instead of as its
        // text, which is enough to be rejected.
        QTest::newRow("data not a text")
            << 200 << kvtest::apiEnvelope(one, "Your order is being placed!") << false << t("");
    }
    void uploadSuccessRule() {
        QFETCH(int, status);
        QFETCH(Json, answer);
        QFETCH(bool, accepted);
        QFETCH(QString, serverId);
        settle(t("512"), orderMap("Tea", 150));
        m_backend->setAnswer(kvtest::placeOrderPath(), Answer::json(answer, status));
        const Upload result = kvtest::waitForTask(hub().syncCurrentOrder(t("512")));
        QCOMPARE(result, accepted ? Upload::Accepted : Upload::Rejected);
        const auto record = settled(t("512"));
        QCOMPARE(record->isSynced, accepted);
        // Turns the "none" marker into a missing value. Rejected rows expect an empty text
        // instead, the value the record had from the start.
        const std::optional<QString> id =
            serverId == t("none") ? std::nullopt : std::optional<QString>(serverId);
        QCOMPARE(record->serverOrderId, id);
        if (!accepted) {
            // Nothing changed: the next attempt sends the very same body.
            QCOMPARE(kvtest::text(record->orderObject), kvtest::text(orderMap("Tea", 150)));
            // The set answer still applies, so this attempt is rejected too; only the body it
            // sends matters here.
            kvtest::waitForTask(hub().syncCurrentOrder(t("512")));
            const auto sent = sentBodies();
            QCOMPARE(sent.size(), 2);
            QCOMPARE(kvtest::text(sent[0]), kvtest::text(sent[1]));
        }
    }

    // The order exists only in the box of open orders, and uploads look at settled ones. Nothing
    // is requested, yet listeners are still told once.
    void nothingToSendForAnOpenOrder() {
        auto open = std::make_shared<kv::OfflineActiveOrderListModel>();
        QVERIFY(hub().orderBox().put(kv::BoxKey(t("77")), open).ok());
        QSignalSpy changed(&hub(), &kv::MenuScreenProvider::changed);
        QCOMPARE(kvtest::waitForTask(hub().syncCurrentOrder(t("77"))), Upload::NothingToSend);
        QCOMPARE(changed.count(), 1);
        QVERIFY(m_backend->requests().isEmpty());
    }

    // Three orders are stored but the one marked as synced is left out, so two are sent. The
    // callback must run once for the whole run, not once per order.
    void syncAllSkipsSyncedAndClosesTheCallersDialog() {
        kvtest::OrderService service(*m_backend, 900);
        settle(t("9"), orderMap("Tea", 10));
        settle(t("10023"), orderMap("Cake", 20));
        settle(t("3"), orderMap("Bun", 5), true);
        int closed = 0;
        const auto outcome = kvtest::waitForTask(hub().syncPosPastOrders([&] { ++closed; }));
        QCOMPARE(closed, 1);
        QCOMPARE(outcome.sent, 2);
        QCOMPARE(outcome.accepted, 2);
        QCOMPARE(outcome.failed, 0);
        // Key order: texts by code units, so 10023 goes before 9.
        QCOMPARE(service.uploads().size(), 2);
        // The field is compared as JSON text, so the quotes belong to the expected value and prove
        // that the number was sent as a text.
        QCOMPARE(kvtest::text(service.uploads()[0]["pos_order_id"]), t(R"("10023")"));
        QCOMPARE(kvtest::text(service.uploads()[1]["pos_order_id"]), t(R"("9")"));
        // The service hands out ids from 900 upwards in order of arrival, so 10023, sent first,
        // gets 900 and 9 gets 901.
        QCOMPARE(settled(t("10023"))->serverOrderId, std::optional<QString>(t("900")));
        QCOMPARE(settled(t("9"))->serverOrderId, std::optional<QString>(t("901")));
    }

    // The callback must also run when there is nothing to upload, or the caller's dialog would
    // stay open.
    void syncOfAnEmptyBoxClosesAtOnce() {
        int closed = 0;
        const auto outcome = kvtest::waitForTask(hub().syncPosPastOrders([&] { ++closed; }));
        QCOMPARE(closed, 1);
        QCOMPARE(outcome.sent, 0);
        QVERIFY(m_backend->requests().isEmpty());
    }

    // The queued answers are used up one per request: order 1 gets 901, order 2 gets none and
    // order 3 gets 903. Sending order 2 again within the run would take the answer meant for order
    // 3, and the ids checked below would no longer fit.
    void aFailedOrderIsCountedAndTheRestStillSent() {
        settle(t("1"), orderMap("Tea", 10));
        settle(t("2"), orderMap("Cake", 20));
        settle(t("3"), orderMap("Bun", 5));
        m_backend->queueAnswer(kvtest::placeOrderPath(), kvtest::placeOrderAccepted(901));
        // No answer at all, and the upload is not sent again within the run.
        m_backend->queueAnswer(kvtest::placeOrderPath(), Answer::drop());
        m_backend->queueAnswer(kvtest::placeOrderPath(), kvtest::placeOrderAccepted(903));
        int closed = 0;
        const auto outcome = kvtest::waitForTask(hub().syncPosPastOrders([&] { ++closed; }));
        QCOMPARE(closed, 1);
        QCOMPARE(outcome.sent, 3);
        QCOMPARE(outcome.accepted, 2);
        QCOMPARE(outcome.failed, 1);
        QVERIFY(settled(t("1"))->isSynced);
        QVERIFY(!settled(t("2"))->isSynced);
        // The failed order keeps its empty id and stays unsynced, so a later run can pick it up.
        QCOMPARE(settled(t("2"))->serverOrderId, std::optional<QString>(QString()));
        QVERIFY(settled(t("3"))->isSynced);
        QCOMPARE(settled(t("3"))->serverOrderId, std::optional<QString>(t("903")));
    }

    // Two full runs and one single upload compete for the same three orders. The mark for an
    // upload in flight has to keep them apart, so that each order reaches the server exactly once.
    void overlappingUploadsSendEachOrderOnce() {
        kvtest::OrderService service(*m_backend, 900);
        settle(t("1"), orderMap("Tea", 10));
        settle(t("2"), orderMap("Cake", 20));
        settle(t("3"), orderMap("Bun", 5));
        // Slow answers, so the runs overlap.
        m_backend->setHandler(kvtest::placeOrderPath(), [&](const kvtest::RecordedRequest& r) {
            // Answers with the order's own number as its server id, 60 ms late, which keeps each
            // upload in flight long enough for the others to meet it.
            const Json body = Json::parse(r.body.toStdString());
            return kvtest::placeOrderAccepted(body["pos_order_id"]).delayed(60);
        });
        hub().setUploadPause(10);
        int closed = 0;
        // The task starts running when it is called, not when it is waited for, so order 1 is
        // already in flight on the next line without a turn of the event loop.
        auto first = hub().syncPosPastOrders([&] { ++closed; });
        QVERIFY(hub().isUploadInFlight(t("1")));
        auto second = hub().syncPosPastOrders([&] { ++closed; });
        auto single = hub().syncCurrentOrder(t("1"));
        // The single upload does not wait for the one under way; it reports at once that the order
        // is taken.
        QCOMPARE(kvtest::waitForTask(std::move(single)), Upload::AlreadyInFlight);
        // Both runs must be awaited before the test ends, because their callbacks refer to the
        // local counter.
        const auto a = kvtest::waitForTask(std::move(first));
        const auto b = kvtest::waitForTask(std::move(second));
        QCOMPARE(closed, 2);
        // Which run sends which order is left open, so only the sums are fixed: three sent and
        // three accepted between them.
        QCOMPARE(a.sent + b.sent, 3);
        QCOMPARE(a.accepted + b.accepted, 3);

        QStringList sent;
        for (const auto& body : sentBodies())
            sent.push_back(QString::fromStdString(body["pos_order_id"].get<std::string>()));
        // Two runs may interleave, so the order of arrival is not part of the check. A duplicate
        // would still show as an extra entry.
        sent.sort();
        QCOMPARE(sent, (QStringList{t("1"), t("2"), t("3")}));
        for (const char* number : {"1", "2", "3"})
            QVERIFY(settled(t(number))->isSynced);
    }

    // The caller gets no task to hold, so the upload has to keep itself alive. The 30 ms delay
    // makes the in-flight state visible before the answer arrives.
    void startedUploadOutlivesItsCaller() {
        settle(t("512"), orderMap("Tea", 150));
        m_backend->setAnswer(kvtest::placeOrderPath(), kvtest::placeOrderAccepted(987).delayed(30));
        hub().startSyncCurrentOrder(t("512"));
        QVERIFY(hub().isUploadInFlight(t("512")));
        QTRY_VERIFY(settled(t("512"))->isSynced);
        // Checked right after the record turns synced, so the mark has to be gone by the time the
        // event loop returns to the test.
        QVERIFY(!hub().isUploadInFlight(t("512")));
    }

    // Destroys the hub while an answer is still 30 ms away. The pending run must not touch the hub
    // afterwards, but it still owes the caller its callback.
    void hubGoneWhileUploading() {
        settle(t("512"), orderMap("Tea", 150));
        m_backend->setAnswer(kvtest::placeOrderPath(), kvtest::placeOrderAccepted(987).delayed(30));
        int closed = 0;
        hub().startSyncPosPastOrders([&] { ++closed; });
        // From here on hub() must not be called, as it would dereference an empty pointer;
        // cleanup() only resets the fixture.
        f->hub.reset();
        // The run ends quietly and still closes the caller's dialog.
        QTRY_COMPARE(closed, 1);
    }
};

// The uploads need an event loop but no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(SettledUploadTest)
#include "settled_upload_test.moc"
