// The order-management requests as they reach the local back end, the answers' decoding, the
// lists and counts of both online-order states, the notification lookup and the new-order sound.
#include "foundation/preferences_store.h"
#include "harness/task_wait.h"
#include "local_backend/demo_shop.h"
#include "local_backend/local_backend.h"
#include "local_backend/online_order_endpoints.h"
#include "online/online_order_requests.h"
#include "online/online_ordering_provider.h"
#include "online/orders_api_service.h"
#include "online_test_fixture.h"
#include "support/event_turns.h"

#include <QSignalSpy>
#include <QTest>

using Json = nlohmann::ordered_json;
using kv::OnlineOrderRequests;
using kv::OrderStatus;
using kvtest::Answer;
using kvtest::waitForTask;

namespace {

using kvtest::t;

// Comparing the JSON text also tells types apart: the number 501 gives 501, while the string gives
// "501" with its quotes.
QString js(const Json& json) {
    return QString::fromStdString(json.dump());
}

// Builds minimal orders in the given sequence. An id that parses as a whole number is stored as
// one, so "123" becomes 123 while "ORD-7" stays text; both forms occur in the lookup tests.
Json ordersWithIds(const QStringList& ids) {
    Json orders = Json::array();
    for (const QString& id : ids) {
        bool number = false;
        const qint64 n = id.toLongLong(&number);
        orders.push_back(
            {{"OrderId", number ? Json(n) : Json(id.toStdString())}, {"UserName", "Guest"}});
    }
    return orders;
}

// Selects which service method a row of requests() calls.
enum class Call { NewOrders, InProgress, Delivered, Accept, Decline, Status, DoorDash };

} // namespace

Q_DECLARE_METATYPE(Call)

class OnlineOrderServiceTest : public QObject {
    Q_OBJECT
    kvtest::OnlineTestFixture m_fixture;
    // Borrowed from the fixture and set again by init() for each row; it is not valid after
    // cleanup().
    kvtest::LocalBackend* m_backend = nullptr;

    // Sets the standing answer for the new-order list. Calling it again replaces the list that the
    // next fetch receives, which is how the sound test changes the number of orders.
    void answerNewOrders(const Json& orders) {
        m_backend->setAnswer(OnlineOrderRequests::newOrdersPath(),
                             kvtest::onlineOrderListAnswer(orders));
    }

private slots:
    void init() {
        QVERIFY(m_fixture.start());
        m_backend = m_fixture.backend.get();
    }
    void cleanup() { m_fixture.stop(); }

    // The "argument" column is a date, a ready time or a reason, depending on the call. The query
    // is compared as raw bytes, since a decoded comparison would hide differences in escaping.
    void requests_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<OrderStatus>("status");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("rawQuery");

        // Fills the status column for calls that do not read it.
        const auto any = OrderStatus::orderPreparing;
        // The test changes the shop to "77/8" after the service is made. This request follows the
        // change, while the in-progress and delivered ones keep "12 & 3" from creation.
        QTest::newRow("new orders: shop of the moment")
            << Call::NewOrders << QString() << any << OnlineOrderRequests::newOrdersPath()
            << QByteArray("ShopId=77%2F8");
        QTest::newRow("in progress: shop at creation, date ignored")
            << Call::InProgress << t("2024-1-1") << any << OnlineOrderRequests::inProgressPath()
            << QByteArray("shopId=12%20%26%203");
        // With no date given, the day comes from the fixed clock and is written without leading
        // zeros: 5 March 2024 becomes 2024-3-5. The next row shows that a given date is sent
        // exactly as passed.
        QTest::newRow("delivered today")
            << Call::Delivered << QString() << any << OnlineOrderRequests::deliveredPath()
            << QByteArray("shopId=12%20%26%203&order_date=2024-3-5");
        QTest::newRow("delivered on a given day")
            << Call::Delivered << t("2024-03-05") << any << OnlineOrderRequests::deliveredPath()
            << QByteArray("shopId=12%20%26%203&order_date=2024-03-05");
        // This ready time is already escaped. Escaping it again would turn "%3A" into "%253A", and
        // the service would read the wrong time.
        QTest::newRow("accept: ready time byte for byte")
            << Call::Accept << t("9%3A5+14+Feb+2024") << any << OnlineOrderRequests::approvePath()
            << QByteArray("OrderID=50%201&ready_time=9%3A5+14+Feb+2024");
        // Characters that are not yet escaped are: the colon, the space, "&" and "=" become %3A,
        // %20, %26 and %3D, so "x=1" stays part of the ready time.
        QTest::newRow("accept: a ready time cannot add a query item")
            << Call::Accept << t("9:5 14&x=1") << any << OnlineOrderRequests::approvePath()
            << QByteArray("OrderID=50%201&ready_time=9%3A5%2014%26x%3D1");
        QTest::newRow("decline: the reason is one value")
            << Call::Decline << t("item not available & more") << any
            << OnlineOrderRequests::declinePath()
            << QByteArray("OrderID=50%201&Reason=item%20not%20available%20%26%20more");
        // Ready and being prepared share one path and differ in the status number, 100 against 2.
        // Picked up and delivered have paths of their own and send an empty ready_time instead.
        QTest::newRow("ready") << Call::Status << QString() << OrderStatus::orderIsReady
                               << OnlineOrderRequests::driverStatusPath()
                               << QByteArray("OrderID=50%201&status=100");
        QTest::newRow("picked up")
            << Call::Status << QString() << OrderStatus::orderIsPicked
            << OnlineOrderRequests::dispatchPath() << QByteArray("OrderID=50%201&ready_time=");
        QTest::newRow("delivered")
            << Call::Status << QString() << OrderStatus::orderIsDelivered
            << OnlineOrderRequests::deliverPath() << QByteArray("OrderID=50%201&ready_time=");
        QTest::newRow("being prepared")
            << Call::Status << QString() << OrderStatus::orderPreparing
            << OnlineOrderRequests::driverStatusPath() << QByteArray("OrderID=50%201&status=2");
        QTest::newRow("delivery status lookup")
            << Call::DoorDash << QString() << any << OnlineOrderRequests::deliveryStatusPath()
            << QByteArray("delivery_id=");
    }
    void requests() {
        QFETCH(Call, call);
        QFETCH(QString, argument);
        QFETCH(OrderStatus, status);
        QFETCH(QString, path);
        QFETCH(QByteArray, rawQuery);
        // An empty list in an envelope satisfies the list fetches and the actions alike. The
        // delivery status lookup reads a bare map instead, so its case replaces this answer.
        m_backend->setAnswer(path, Answer::json(kvtest::apiEnvelope("[]")));
        kv::OrdersApiService service;
        // Fixes "today" so that the delivered row without a date does not depend on the day the
        // test runs.
        service.setClock([] { return QDate(2024, 3, 5); });
        // Has to follow the construction of the service; set earlier, it would hide which requests
        // use the shop at creation and which the current one.
        kv::AppPref::setShopId(t("77/8"));
        const QString id = t("50 1");

        switch (call) {
        case Call::NewOrders:
            QVERIFY(waitForTask(service.setNewOrderData()).ok());
            break;
        case Call::InProgress:
            QVERIFY(waitForTask(service.getOrderData(kv::OrderDetail::inProgress, argument)).ok());
            break;
        case Call::Delivered:
            QVERIFY(waitForTask(service.setDeliveredOrderData(argument)).ok());
            break;
        case Call::Accept:
            // The returned text is not checked for the actions in this test, only the request they
            // send; acceptAnswers() covers the result.
            waitForTask(service.acceptOrder(id, argument));
            break;
        case Call::Decline:
            waitForTask(service.declineOrder(id, argument));
            break;
        case Call::Status:
            waitForTask(service.changeOrderStatus(id, status));
            break;
        case Call::DoorDash:
            m_backend->setAnswer(path, Answer::json(Json{{"status", "delivered"}}));
            QVERIFY(waitForTask(service.getOrderFromDoorDash()).ok());
            QCOMPARE(service.deliveryStatus().dump(), std::string(R"({"status":"delivered"})"));
            break;
        }
        const auto& sent = m_backend->requests();
        // Exactly one request also shows that an action does not fetch the lists by itself.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QByteArray("GET"));
        QCOMPARE(sent[0].path, path);
        QCOMPARE(sent[0].rawQuery, rawQuery);
        QVERIFY(sent[0].body.isEmpty());
        // Decoding must give back the original reason, "&" included, so the escaping loses
        // nothing.
        if (call == Call::Decline) QCOMPARE(sent[0].queryValue(t("Reason")), argument);
    }

    // A failed fetch keeps the last list and stays silent; a fetch the service answered with
    // nothing usable empties it.
    void newOrdersDecoding_data() {
        // "count" is the list size after the fetch, starting from two orders, and "notified" is
        // the number of changed signals that the fetch itself causes.
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("notified");
        QTest::newRow("data empty") << Answer::json(kvtest::apiEnvelope("")) << true << 0 << 1;
        QTest::newRow("500") << Answer::withStatus(500, "down") << true << 0 << 1;
        // One bad entry rejects the whole answer: order 1 is not taken over, and the two earlier
        // orders stay.
        QTest::newRow("an entry is no order")
            << Answer::json(kvtest::apiEnvelope(R"([{"OrderId":1},"x"])")) << false << 2 << 0;
        QTest::newRow("no answer") << Answer() << false << 2 << 0;
    }
    void newOrdersDecoding() {
        QFETCH(Answer, answer);
        QFETCH(bool, ok);
        // A default Answer, status 200 with an empty body, is the marker for "no answer". It is
        // recognised here and turned into a refused connection.
        const bool refused = answer.body.isEmpty() && answer.status == 200;
        kv::OnlineOrderingProvider online;
        // The two starting orders are set before the spy is attached, so their own signal is not
        // counted.
        online.setNewOrders(ordersWithIds({t("1"), t("2")}));
        m_backend->setAnswer(OnlineOrderRequests::newOrdersPath(), answer);
        if (refused) kvtest::OnlineTestFixture::refuseFirstBackend();
        QSignalSpy changed(&online, &kv::OnlineOrderingProvider::changed);

        const auto result = waitForTask(online.setNewOrderData());
        QCOMPARE(result.ok(), ok);
        if (!ok) QVERIFY(!result.errorMessage().isEmpty());
        // The count and the list are checked against the same column, so they cannot drift apart.
        QTEST(online.newOrderCount(), "count");
        QTEST(static_cast<int>(online.newOrderList().size()), "count");
        QTEST(static_cast<int>(changed.size()), "notified");
    }

    // An action that was not done gives the empty text and acknowledges nothing; any 200
    // envelope is done, even with an empty message.
    void acceptAnswers_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("acknowledged");
        QTest::newRow("200") << Answer::json(kvtest::apiEnvelope("", "Approved")) << t("Approved")
                             << 1;
        // Together with the failing rows this shows that an empty text alone does not mean
        // failure; the acknowledged count tells the two apart.
        QTest::newRow("200, empty message")
            << Answer::json(kvtest::apiEnvelope("", "")) << QString() << 1;
        // The status decides before the content does: a readable envelope with a message is still
        // not done when it comes with 404.
        QTest::newRow("404") << Answer::json(kvtest::apiEnvelope("", "Approved"), 404) << QString()
                             << 0;
        QTest::newRow("no message") << Answer::json(Json{{"data", ""}}) << QString() << 0;
        QTest::newRow("no JSON") << Answer::withStatus(200, "<html>") << QString() << 0;
        QTest::newRow("no answer") << Answer() << QString() << 0;
    }
    void acceptAnswers() {
        QFETCH(Answer, answer);
        answerNewOrders(ordersWithIds({t("7")}));
        kv::OrdersApiService service;
        // One order has to be held before accepting. With an empty list the acknowledged count
        // would be 0 whether the action succeeded or not.
        QVERIFY(waitForTask(service.setNewOrderData()).ok());
        m_backend->setAnswer(OnlineOrderRequests::approvePath(), answer);
        // The connection is refused only now, because the fetch above still needs the back end.
        if (answer.body.isEmpty()) kvtest::OnlineTestFixture::refuseFirstBackend();
        QTEST(waitForTask(service.acceptOrder(t("7"), t("9%3A5+14+Feb+2024"))), "message");
        QTEST(service.acknowledgedOrderCount(), "acknowledged");
    }

    void deliveryStatusFailureKeepsTheLastAnswer() {
        kv::OrdersApiService service;
        // The queued answer serves the first lookup, and the standing 500 serves the second.
        m_backend->queueAnswer(OnlineOrderRequests::deliveryStatusPath(),
                               Answer::json(Json{{"status", "picked"}}));
        m_backend->setAnswer(OnlineOrderRequests::deliveryStatusPath(), Answer::withStatus(500));
        QVERIFY(waitForTask(service.getOrderFromDoorDash()).ok());
        const auto failed = waitForTask(service.getOrderFromDoorDash());
        QCOMPARE(failed.errorMessage(), t("failed to load data"));
        QCOMPARE(service.deliveryStatus().dump(), std::string(R"({"status":"picked"})"));
    }

    // Both states against the order service: each action moves the order on, and the next
    // fetches show it in its new section.
    void listsFollowTheOrderService() {
        // Serves the same shop id that both states hold from their creation, so the orders added
        // here are the ones they fetch.
        kvtest::OnlineOrderService shop(*m_backend, t("12 & 3"));
        for (const auto& order : ordersWithIds({t("501"), t("502"), t("503")}))
            shop.addWebOrder(order);
        kv::OnlineOrderingProvider desk;
        kv::OrdersApiService phone;
        // Fetches all three sections of a state. The empty date asks for the orders delivered
        // today.
        const auto refresh = [&](kv::OnlineOrderLists& state) {
            QVERIFY(waitForTask(state.setNewOrderData()).ok());
            QVERIFY(waitForTask(state.setPendingOrderData()).ok());
            QVERIFY(waitForTask(state.setDeliveredOrderData(QString())).ok());
        };
        // Only the phone state is refreshed here. The desktop state acts on 502, 503 and 501
        // without having fetched any list, since its actions need nothing but the id.
        refresh(phone);
        QCOMPARE(phone.newOrderCount(), 3);

        QCOMPARE(waitForTask(phone.acceptOrder(t("501"), t("9%3A5+14+Feb+2024"))),
                 t("Order Approved Successfully"));
        // The accepted request acknowledges the orders counted before the lists are fetched.
        QCOMPARE(phone.acknowledgedOrderCount(), 3);
        QCOMPARE(waitForTask(desk.declineOrder(t("502"), t("no rice & dal"))),
                 t("Order Declined Successfully"));
        QCOMPARE(waitForTask(desk.acceptOrder(t("503"), t("10%3A0+14+Feb+2024"))),
                 t("Order Approved Successfully"));
        QCOMPARE(waitForTask(desk.changeOrderStatus(t("503"), OrderStatus::orderIsReady)),
                 t("Order Status Changed Successfully"));
        // Order 501 was accepted through the phone state and is moved on by the desktop one: the
        // progress is kept by the service, not by the state that started it.
        QCOMPARE(waitForTask(desk.changeOrderStatus(t("501"), OrderStatus::orderIsPicked)),
                 t("Order Status Changed Successfully"));
        QCOMPARE(waitForTask(desk.changeOrderStatus(t("501"), OrderStatus::orderIsDelivered)),
                 t("Order Delivered Successfully"));
        // Order 502 was declined above, so it can no longer be accepted; the service's own text
        // reaches the caller as the result.
        QCOMPARE(waitForTask(desk.acceptOrder(t("502"), t("x"))), t("Order not found"));

        // The casts give both pointers the common base type, which the braced list needs to deduce
        // a single element type.
        for (kv::OnlineOrderLists* state : {static_cast<kv::OnlineOrderLists*>(&desk),
                                            static_cast<kv::OnlineOrderLists*>(&phone)}) {
            refresh(*state);
            QCOMPARE(state->newOrderCount(), 0);
            // Of the three orders only 503 is still in progress, with status 100 from being ready.
            // Order 501 has moved to the delivered list with status 5, and 502 is in neither.
            QCOMPARE(state->inProgressOrderCount(), 1);
            QCOMPARE(js(state->inProgressOrderList()[0]["OrderId"]), js(Json(503)));
            QCOMPARE(js(state->inProgressOrderList()[0]["orderstatus"]), js(Json(100)));
            QCOMPARE(state->deliveredOrderCount(), 1);
            QCOMPARE(js(state->deliveredOrderList()[0]["OrderId"]), js(Json(501)));
            QCOMPARE(js(state->deliveredOrderList()[0]["orderstatus"]), js(Json(5)));
        }
        QCOMPARE(shop.declinedOrders().size(), std::size_t(1));
        QCOMPARE(js(shop.declinedOrders()[0]["Reason"]), js(Json("no rice & dal")));
        // The ready time was sent as "10%3A0+14+Feb+2024"; the service stores it decoded, with the
        // colon and spaces restored.
        QCOMPARE(js(shop.inProgressOrders()[0]["ready_time"]), js(Json("10:0 14 Feb 2024")));
    }

    // The demo shop has one web order waiting; a later one joins it through the service.
    void demoShopWebOrders() {
        kvtest::installDemoShop(*m_backend);
        // Must be set before the fetch, because the new-order request uses the shop id of that
        // moment.
        kv::AppPref::setShopId(js(kvtest::demoShopId()));
        kv::OnlineOrderingProvider desk;
        QVERIFY(waitForTask(desk.setNewOrderData()).ok());
        QCOMPARE(desk.newOrderCount(), 1);
        // The demo shop's order service is a child object of the back end, which owns it, so the
        // test looks it up and must not delete it.
        auto* service = m_backend->findChild<kvtest::OnlineOrderService*>();
        QVERIFY(service);
        service->addWebOrder(kvtest::demoWebOrder(5002));
        QVERIFY(waitForTask(desk.setNewOrderData()).ok());
        QCOMPARE(desk.newOrderCount(), 2);
        // The added order comes after the one already waiting, so it is found at index 1.
        QCOMPARE(kv::onlineOrderId(desk.newOrderList()[1]), t("5002"));
    }

    // The demo's next customer orders a while after the waiting order is taken, once.
    void followUpOrderAfterTheFirstIsTaken() {
        kvtest::installDemoShop(*m_backend);
        kv::AppPref::setShopId(js(kvtest::demoShopId()));
        auto* service = m_backend->findChild<kvtest::OnlineOrderService*>();
        QVERIFY(service);
        service->arrangeFollowUpOrder([] { return kvtest::demoWebOrder(5002); }, 10);
        // Attached before any order arrives, so an announcement made too early would be seen by
        // the check after the wait.
        QSignalSpy announced(service, &kvtest::OnlineOrderService::webOrderAnnounced);
        service->addWebOrder(kvtest::demoWebOrder(5003));
        QTest::qWait(50);
        QCOMPARE(announced.size(), 0); // an arrival is no take

        kv::OnlineOrderingProvider desk;
        // Taking the waiting order 5001 is what triggers the follow-up. The text only has to be
        // non-empty, which shows that the action was done.
        QVERIFY(!waitForTask(desk.acceptOrder(t("5001"), t("10%3A0"))).isEmpty());
        // It may come while the answer is still on its way back.
        QTRY_COMPARE_WITH_TIMEOUT(announced.size(), 1, 5000);
        // Taking the signal out empties the spy, so the later check for 0 counts only
        // announcements made after this point.
        QCOMPARE(announced.takeFirst().at(0).toString(), t("5002"));
        // A second order is taken, by declining this time. The follow-up has already been used, so
        // nothing more may be announced.
        QVERIFY(!waitForTask(desk.declineOrder(t("5003"), t("closed"))).isEmpty());
        QTest::qWait(50);
        QCOMPARE(announced.size(), 0);
        QVERIFY(waitForTask(desk.setNewOrderData()).ok());
        // Of 5001, 5003 and 5002 the first was accepted and the second declined, which leaves the
        // follow-up order alone.
        QCOMPARE(desk.newOrderCount(), 1);
        QCOMPARE(kv::onlineOrderId(desk.newOrderList()[0]), t("5002"));
    }

    // A new state starts on option 1 with no order selected, and each of the two setters sends one
    // changed signal.
    void desktopSelection() {
        kv::OnlineOrderingProvider desk;
        QCOMPARE(desk.selectedOption(), 1);
        QVERIFY(desk.selectedOrder().empty());
        QSignalSpy changed(&desk, &kv::OnlineOrderingProvider::changed);
        desk.updateSelectedOption(3);
        desk.setSelectedOrder(ordersWithIds({t("9")})[0]);
        QCOMPARE(desk.selectedOption(), 3);
        QCOMPARE(js(desk.selectedOrder()["OrderId"]), js(Json(9)));
        QCOMPARE(changed.size(), 2);
    }

    void getOrderDetails_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("found");
        // Order 123 comes first in the list and its digits occur inside 1234, so a plain substring
        // search would return the wrong order.
        QTest::newRow("a longer number is another order")
            << t("New order 1234 received") << QStringList{t("123"), t("1234")} << t("1234");
        QTest::newRow("no whole match") << t("Order 1234") << QStringList{t("123")} << QString();
        QTest::newRow("id inside a word") << t("Order A12B") << QStringList{t("12")} << QString();
        // The "#" and the full stop end the number just as spaces do, while 12 fails because
        // another digit follows it.
        QTest::newRow("punctuation bounds it")
            << t("Order #123.") << QStringList{t("12"), t("123")} << t("123");
        QTest::newRow("text id") << t("ORD-7") << QStringList{t("ORD-7")} << t("ORD-7");
        // The list decides, not the message: 5 is mentioned first, but 6 stands first among the
        // orders.
        QTest::newRow("first in list order")
            << t("5 and 6") << QStringList{t("6"), t("5")} << t("6");
        QTest::newRow("no new orders") << t("Order 1") << QStringList{} << QString();
    }
    void getOrderDetails() {
        QFETCH(QString, message);
        QFETCH(QStringList, ids);
        QFETCH(QString, found);
        answerNewOrders(ordersWithIds(ids));
        kv::OrdersApiService service;
        // The lookup searches the orders already held, so they are fetched before the message is
        // examined.
        QVERIFY(waitForTask(service.setNewOrderData()).ok());
        service.setMessage(message);
        const auto order = service.getOrderDetails();
        QCOMPARE(order.has_value(), !found.isEmpty());
        if (order) QCOMPARE(kv::onlineOrderId(*order), found);
    }

    // Events: "fetch:N" (N new orders), "draw", "mute", "ack" (an accept or decline flow).
    // After each: the "PlaySound" preference (-, 0, 1), isSoundPlaying and the acknowledged count.
    void newOrderSound_data() {
        // The two lists run in parallel: states[i] is expected right after events[i], so they must
        // have the same length.
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("states");
        // Fetching alone starts nothing; the sound starts when the orders are drawn. A third order
        // that arrives while it plays leaves the state as it is.
        QTest::newRow("first orders announced once")
            << QStringList{t("fetch:2"), t("draw"), t("fetch:3"), t("draw")}
            << QStringList{t("- 0 0"), t("1 1 0"), t("1 1 0"), t("1 1 0")};
        // Muting acknowledges the 2 orders held, so drawing them again stays silent. With 3
        // fetched, the next draw finds more than 2 and plays, and the acknowledged count stays at
        // 2.
        QTest::newRow("after mute only a further order")
            << QStringList{t("fetch:2"), t("draw"), t("mute"), t("draw"), t("fetch:3"), t("draw")}
            << QStringList{t("- 0 0"), t("1 1 0"), t("0 0 2"), t("0 0 2"), t("0 0 2"), t("1 1 2")};
        // Acknowledging an empty list leaves the count at 0 and does not stop the sound; the next
        // draw does. With 0 acknowledged, a single new order is then enough to start it again.
        QTest::newRow("no orders left stops once, the next is announced without mute")
            << QStringList{t("fetch:1"), t("draw"), t("fetch:0"), t("ack"),
                           t("draw"),    t("draw"), t("fetch:1"), t("draw")}
            << QStringList{t("- 0 0"), t("1 1 0"), t("1 1 0"), t("1 1 0"),
                           t("0 0 0"), t("0 0 0"), t("0 0 0"), t("1 1 0")};
        // The draw lowers the acknowledged count from 3 to the 1 order left. Without that, the 2
        // orders fetched next would still be below 3 and would stay silent.
        QTest::newRow("acknowledged count follows orders worked off elsewhere")
            << QStringList{t("fetch:3"), t("draw"),    t("mute"), t("fetch:1"),
                           t("draw"),    t("fetch:2"), t("draw")}
            << QStringList{t("- 0 0"), t("1 1 0"), t("0 0 3"), t("0 0 3"),
                           t("0 0 1"), t("0 0 1"), t("1 1 1")};
    }
    void newOrderSound() {
        QFETCH(QStringList, events);
        QFETCH(QStringList, states);
        // One service lives through the whole row, since each state builds on the events before
        // it.
        kv::OrdersApiService service;
        // Each row expects "-" after its first event, so the preference must be unset when the row
        // starts.
        auto& store = kv::AppPref::store();
        for (qsizetype i = 0; i < events.size(); ++i) {
            const QString& event = events[i];
            if (event.startsWith(u"fetch:")) {
                QStringList ids;
                // Counts down from N, so "fetch:3" gives the ids 103, 102 and 101, and "fetch:0"
                // gives an empty list.
                for (int n = event.mid(6).toInt(); n > 0; --n)
                    ids << QString::number(100 + n);
                answerNewOrders(ordersWithIds(ids));
                QVERIFY(waitForTask(service.setNewOrderData()).ok());
            } else if (event == u"draw") {
                service.newOrdersDrawn();
            } else if (event == u"mute") {
                service.muteSound();
            } else {
                // Reached by "ack", but also by any event text not matched above, so a misspelt
                // event would run as an acknowledgement.
                service.acknowledgeNewOrders();
            }
            const auto play = store.getBool(t("PlaySound"));
            // Joins the three values in the form of the expected states: "1 1 2" is preference on,
            // sound playing and 2 orders acknowledged.
            const QString state = QStringLiteral("%1 %2 %3")
                                      .arg(play ? QString::number(*play) : t("-"))
                                      .arg(int(service.isSoundPlaying()))
                                      .arg(service.acknowledgedOrderCount());
            // Prints the event with the state actually reached, because a failing line number
            // alone would not tell which step of the row went wrong.
            QVERIFY2(state == states[i], qPrintable(event + t(": ") + state));
        }
    }
};

QTEST_GUILESS_MAIN(OnlineOrderServiceTest)
#include "online_order_service_test.moc"
