// An upload whose answer was lost or could not be read: the order is marked "sent, outcome
// unknown" in the store before it goes out, and the next attempt first asks the day's past orders
// whether the back end took it. The order service sits behind a proxy that damages its answers.
#include "menu_fixture.h"
#include "support/event_turns.h"

#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "local_backend/order_endpoints.h"
#include "menu/order_object.h"
#include "support/answer_proxy.h"

#include <QFile>
#include <QTest>

using Json = nlohmann::ordered_json;
using kvtest::Answer;
using kvtest::AnswerProxy;
using Mode = kvtest::AnswerProxy::Mode;
using Upload = kv::MenuScreenProvider::UploadResult;
Q_DECLARE_METATYPE(kvtest::AnswerProxy::Mode)
Q_DECLARE_METATYPE(kv::MenuScreenProvider::UploadResult)

namespace {

using kvtest::t;

Json teaOrder() {
    return {{"currency", "Rs."},
            {"delivery_method", "Take Away"},
            {"items", Json::array({{{"order_itemname", "Tea"}, {"order_item_price", 150.0}}})},
            {"shop_id", "42"},
            {"total_amount", "150.00"}};
}

} // namespace

class UploadInDoubtTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::HubFixture> f;
    std::unique_ptr<kvtest::LocalBackend> m_backend;
    kvtest::OrderService* m_service = nullptr;
    std::unique_ptr<AnswerProxy> m_proxy;

    kv::MenuScreenProvider& hub() { return *f->hub; }
    std::shared_ptr<kv::OfflinePastOrdersListModel> settled() {
        return hub().pastOrderBox().get(kv::BoxKey(t("512")));
    }
    void settle(const Json& map = teaOrder()) {
        QVERIFY(hub()
                    .insertIntoPastOrderDatabase(t("512"), QString::fromStdString(map.dump()),
                                                 t("ravi"), false)
                    .ok());
    }
    int posts() const { return int(m_backend->requestsTo(kvtest::placeOrderPath()).size()); }
    int lookups() const { return int(m_backend->requestsTo(kvtest::pastOrderPath()).size()); }
    // Closes the store and opens it again from its files, with a new hub, as a restart does.
    void restart() {
        f->hub.reset();
        kv::BoxStore::instance().reset();
        QVERIFY(kv::Boxes::openAll(f->dataFolder()).ok());
        f->hub = std::make_unique<kv::MenuScreenProvider>();
        hub().setUploadPause(0);
    }
    // The first upload meets that damage; the mark it leaves names what went out.
    void firstUploadMeets(Mode mode) {
        m_proxy->queue(kvtest::placeOrderPath(), {mode});
        settle();
        QCOMPARE(kvtest::waitForTask(hub().syncCurrentOrder(t("512"))), Upload::Failed);
        const auto record = settled();
        QVERIFY(record && !record->isSynced);
        const auto mark = kv::UploadInDoubt::fromJson(record->uploadInDoubt);
        QVERIFY(mark);
        QCOMPARE(mark->posOrderId, t("512"));
        QCOMPARE(mark->posOrderObject, kvtest::text(teaOrder()));
        QCOMPARE(mark->posUserName, std::optional<QString>(t("asha")));
        QCOMPARE(QString::fromStdString(record->uploadInDoubt["sent_on"].get<std::string>()),
                 QDate::currentDate().toString(Qt::ISODate));
    }

private slots:
    void init() {
        f = std::make_unique<kvtest::HubFixture>();
        m_backend = std::make_unique<kvtest::LocalBackend>();
        QVERIFY(m_backend->start());
        m_service = new kvtest::OrderService(*m_backend, 900, m_backend.get());
        m_proxy = std::make_unique<AnswerProxy>(m_backend->port());
        QVERIFY(m_proxy->start());
        m_proxy->useAsBackends();
        kv::Settings::setOverride(t(kv::Settings::RequestTimeoutMs), t("1500"));
        kv::AppPref::setShopId(t("42"));
        kv::AppPref::setUserName(t("asha"));
        hub().setUploadPause(0);
    }
    void cleanup() {
        f.reset();
        m_proxy.reset();
        m_backend.reset();
        kv::Settings::clearOverrides();
    }

    // The back end stored the order each time; only its answer went astray. The next run finds
    // it among the day's past orders and marks it synced without sending it again.
    void aLostAnswerIsLookedUpNotResent_data() {
        QTest::addColumn<Mode>("mode");
        QTest::newRow("connection dropped") << Mode::DropAnswer;
        QTest::newRow("answer cut short") << Mode::CutShort;
        QTest::newRow("wrong charset") << Mode::WrongCharset;
        QTest::newRow("an HTML page") << Mode::HtmlPage;
        QTest::newRow("never answered") << Mode::NeverAnswer;
    }
    void aLostAnswerIsLookedUpNotResent() {
        QFETCH(Mode, mode);
        firstUploadMeets(mode);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(m_service->uploads().size(), 1);

        const auto outcome = kvtest::waitForTask(hub().syncPosPastOrders({}));
        QCOMPARE(outcome.accepted, 1);
        QCOMPARE(posts(), 1);
        QCOMPARE(lookups(), 1);
        const auto lookup = m_backend->requestsTo(kvtest::pastOrderPath()).at(0);
        QCOMPARE(lookup.queryValue(t("date")), QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(lookup.queryValue(t("shop_id")), t("42"));
        const auto record = settled();
        QVERIFY(record->isSynced);
        QCOMPARE(record->serverOrderId, std::optional<QString>(t("900")));
        QVERIFY(record->uploadInDoubt.is_null());
        QCOMPARE(kvtest::text(record->orderObject), kvtest::text(m_service->uploads().at(0)));
        // Synced: nothing more goes out.
        QCOMPARE(kvtest::waitForTask(hub().syncCurrentOrder(t("512"))), Upload::NothingToSend);
        QCOMPARE(posts() + lookups(), 2);
    }

    // Answers that came whole but cannot be read as the envelope tell nothing either.
    void unreadableAnswersLeaveTheOutcomeUnknown_data() {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("a JSON text, not the envelope")
            << Answer::json(Json("Your order is being placed!"));
        QTest::newRow("a map without a message") << Answer::json(Json{{"data", "[]"}});
        QTest::newRow("not JSON") << Answer::bytes("OK", "text/plain");
        QTest::newRow("empty") << Answer::withStatus(200);
        QTest::newRow("a gateway's page")
            << Answer::bytes("<html>Bad Gateway</html>", "text/html", 502);
    }
    void unreadableAnswersLeaveTheOutcomeUnknown() {
        QFETCH(Answer, answer);
        m_backend->queueAnswer(kvtest::placeOrderPath(), answer);
        settle();
        QCOMPARE(kvtest::waitForTask(hub().syncCurrentOrder(t("512"))), Upload::Failed);
        QVERIFY(!settled()->isSynced);
        QVERIFY(kv::UploadInDoubt::fromJson(settled()->uploadInDoubt));
        // The service never took it: the lookup says so and it goes once more.
        QCOMPARE(kvtest::waitForTask(hub().syncCurrentOrder(t("512"))), Upload::Accepted);
        QCOMPARE(posts(), 2);
        QCOMPARE(lookups(), 1);
        QCOMPARE(m_service->uploads().size(), 1);
    }

    // What the lookup's answer decides, after an upload whose answer was lost.
    void lookupDecides_data() {
        QTest::addColumn<QString>("lookup"); // what the day's past orders answer
        QTest::addColumn<Upload>("result");  // of the next attempt
        QTest::addColumn<int>("posts");      // in all, the lost one included
        QTest::newRow("held") << t("held") << Upload::AlreadyHeld << 1;
        QTest::newRow("held, keys in another order and 150 for 150.0")
            << t("held reordered") << Upload::AlreadyHeld << 1;
        QTest::newRow("same id, another order map") << t("other map") << Upload::Accepted << 2;
        QTest::newRow("same map, another id") << t("other id") << Upload::Accepted << 2;
        QTest::newRow("no records") << t("none") << Upload::Accepted << 2;
        QTest::newRow("lookup is an HTML page") << t("html") << Upload::NotSent << 1;
        QTest::newRow("lookup answers 500") << t("500") << Upload::NotSent << 1;
        QTest::newRow("lookup data is no list") << t("no list") << Upload::NotSent << 1;
        QTest::newRow("lookup never answers") << t("stall") << Upload::NotSent << 1;
    }
    void lookupDecides() {
        QFETCH(QString, lookup);
        QFETCH(Upload, result);
        QFETCH(int, posts);
        // The service never saw the lost upload: the lookup's answer is scripted.
        m_backend->queueAnswer(kvtest::placeOrderPath(), Answer::drop());
        settle();
        QCOMPARE(kvtest::waitForTask(hub().syncCurrentOrder(t("512"))), Upload::Failed);

        Json reordered = Json::object();
        reordered["total_amount"] = "150.00";
        reordered["items"] = Json::array({{{"order_item_price", 150}, {"order_itemname", "Tea"}}});
        reordered["shop_id"] = "42";
        reordered["delivery_method"] = "Take Away";
        reordered["currency"] = "Rs.";
        Json other = teaOrder();
        other["total_amount"] = "160.00";
        const auto entries = [](const Json& id, const Json& map) {
            Json entry = kvtest::serverPastOrder(id, map, "asha");
            entry["OrderId"] = 777;
            return kvtest::pastOrdersAnswer(Json::array({entry}));
        };
        Answer answer = kvtest::pastOrdersAnswer(Json::array(), "No any records found!");
        if (lookup == u"held") answer = entries("512", teaOrder());
        if (lookup == u"held reordered") answer = entries(512, reordered);
        if (lookup == u"other map") answer = entries("512", other);
        if (lookup == u"other id") answer = entries("513", teaOrder());
        if (lookup == u"html")
            answer = Answer::bytes("<html><body>busy</body></html>", "text/html");
        if (lookup == u"500") answer = Answer::json(kvtest::apiEnvelope("[]", "error"), 500);
        if (lookup == u"no list") answer = Answer::json(kvtest::apiEnvelope("{}", "Success"));
        if (lookup == u"stall") answer = Answer::stall();
        m_backend->setAnswer(kvtest::pastOrderPath(), answer);
        m_backend->setAnswer(kvtest::placeOrderPath(), kvtest::placeOrderAccepted(987));

        QCOMPARE(kvtest::waitForTask(hub().syncCurrentOrder(t("512"))), result);
        QCOMPARE(this->posts(), posts);
        const auto record = settled();
        switch (result) {
        case Upload::AlreadyHeld:
            QVERIFY(record->isSynced);
            QCOMPARE(record->serverOrderId, std::optional<QString>(t("777")));
            QCOMPARE(QString::fromStdString(
                         record->orderObject.value("pos_order_object", std::string())),
                     kvtest::text(teaOrder()));
            QVERIFY(record->uploadInDoubt.is_null());
            break;
        case Upload::Accepted:
            QVERIFY(record->isSynced);
            QCOMPARE(record->serverOrderId, std::optional<QString>(t("987")));
            QVERIFY(record->uploadInDoubt.is_null());
            break;
        default:
            // Unsent and still marked, until a lookup answers.
            QVERIFY(!record->isSynced);
            QVERIFY(!record->uploadInDoubt.is_null());
            QCOMPARE(kvtest::text(record->orderObject), kvtest::text(teaOrder()));
            break;
        }
    }

    // An answer the application could read and that refused the order leaves no doubt: the
    // order goes again as before, without asking the past orders.
    void aRefusalIsResentWithoutLookup() {
        m_backend->queueAnswer(kvtest::placeOrderPath(), kvtest::placeOrderRefused("error"));
        m_backend->queueAnswer(kvtest::placeOrderPath(),
                               Answer::json(kvtest::apiEnvelope("[]", "error"), 500));
        settle();
        QCOMPARE(kvtest::waitForTask(hub().syncCurrentOrder(t("512"))), Upload::Rejected);
        QVERIFY(settled()->uploadInDoubt.is_null());
        QCOMPARE(kvtest::waitForTask(hub().syncCurrentOrder(t("512"))), Upload::Rejected);
        QCOMPARE(kvtest::waitForTask(hub().syncCurrentOrder(t("512"))), Upload::Accepted);
        QCOMPARE(posts(), 3);
        QCOMPARE(lookups(), 0);
        QVERIFY(settled()->isSynced);
    }

    // The mark is in the file before the request goes out: a power cut while the request runs
    // leaves it, and so does a restart after the answer was lost.
    void theMarkOutlivesARestartAndAPowerCut() {
        m_proxy->queue(kvtest::placeOrderPath(), {Mode::NeverAnswer});
        settle();
        auto attempt = hub().syncCurrentOrder(t("512"));
        QTRY_COMPARE(m_service->uploads().size(), 1);
        // The disk as a power cut would find it, taken while the request is unanswered.
        const QString file = f->dataFolder() + t("/") +
                             kv::Boxes::offlinePastOrderListDatabase().toLower() +
                             kv::BoxStore::dataExtension();
        QFile box(file);
        QVERIFY(box.open(QIODevice::ReadOnly));
        const QByteArray onDisk = box.readAll();
        box.close();
        QCOMPARE(kvtest::waitForTask(std::move(attempt)), Upload::Failed);

        f->hub.reset();
        kv::BoxStore::instance().reset();
        QVERIFY(box.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(box.write(onDisk), onDisk.size());
        box.close();
        restart();
        if (QTest::currentTestFailed()) return;
        QVERIFY(!settled()->uploadInDoubt.is_null());
        restart(); // once more: an ordinary restart keeps it as well
        if (QTest::currentTestFailed()) return;
        QVERIFY(!settled()->uploadInDoubt.is_null());

        QCOMPARE(kvtest::waitForTask(hub().syncCurrentOrder(t("512"))), Upload::AlreadyHeld);
        QCOMPARE(m_service->uploads().size(), 1);
        restart();
        if (QTest::currentTestFailed()) return;
        QVERIFY(settled()->isSynced);
        QVERIFY(settled()->uploadInDoubt.is_null());
        QCOMPARE(settled()->serverOrderId, std::optional<QString>(t("900")));
    }

    // The order history rewrites a record on a copy (a changed payment method): an answer that
    // comes meanwhile still settles that order, and the change stays; an order stored anew under
    // the number waits for its own upload.
    void anAnswerDuringARewrite_data() {
        QTest::addColumn<bool>("storedAnew");
        QTest::newRow("payment method changed on a copy") << false;
        QTest::newRow("another order stored under the number") << true;
    }
    void anAnswerDuringARewrite() {
        QFETCH(bool, storedAnew);
        m_backend->setAnswer(kvtest::placeOrderPath(),
                             kvtest::placeOrderAccepted(987).delayed(200));
        settle();
        auto attempt = hub().syncCurrentOrder(t("512"));
        QTRY_COMPARE(posts(), 1);
        if (storedAnew) {
            settle(Json{{"total_amount", "10.00"}});
        } else {
            auto copy = std::make_shared<kv::OfflinePastOrdersListModel>(*settled());
            copy->orderObject["payment_method"] = "Card";
            QVERIFY(hub().pastOrderBox().put(kv::BoxKey(t("512")), copy).ok());
        }
        QCOMPARE(kvtest::waitForTask(std::move(attempt)), Upload::Accepted);
        const auto record = settled();
        QCOMPARE(record->isSynced, !storedAnew);
        QVERIFY(record->uploadInDoubt.is_null());
        if (!storedAnew) {
            QCOMPARE(record->serverOrderId, std::optional<QString>(t("987")));
            QCOMPARE(record->orderObject.value("payment_method", std::string()), "Card");
        }
    }

    // Sent within minutes of midnight, the order may be filed under the other day.
    void nearMidnightTheNeighbouringDayIsAsked_data() {
        QTest::addColumn<QDateTime>("sentAt");
        QTest::addColumn<QDateTime>("filedAt");
        QTest::addColumn<QStringList>("asked");
        const QDate day(2026, 3, 1);
        QTest::newRow("just before midnight")
            << QDateTime(day, QTime(23, 57)) << QDateTime(day.addDays(1), QTime(0, 1))
            << QStringList{t("2026-03-01"), t("2026-03-02")};
        QTest::newRow("just after midnight")
            << QDateTime(day, QTime(0, 4)) << QDateTime(day.addDays(-1), QTime(23, 59))
            << QStringList{t("2026-03-01"), t("2026-02-28")};
        QTest::newRow("midday: that day alone")
            << QDateTime(day, QTime(12, 0)) << QDateTime(day, QTime(12, 0))
            << QStringList{t("2026-03-01")};
    }
    void nearMidnightTheNeighbouringDayIsAsked() {
        QFETCH(QDateTime, sentAt);
        QFETCH(QDateTime, filedAt);
        QFETCH(QStringList, asked);
        hub().setOrderClock([sentAt] { return sentAt; });
        m_service->setFilingClock([filedAt] { return filedAt; });
        m_proxy->queue(kvtest::placeOrderPath(), {Mode::DropAnswer});
        settle();
        QCOMPARE(kvtest::waitForTask(hub().syncCurrentOrder(t("512"))), Upload::Failed);
        QCOMPARE(kvtest::waitForTask(hub().syncCurrentOrder(t("512"))), Upload::AlreadyHeld);
        QStringList days;
        for (const auto& request : m_backend->requestsTo(kvtest::pastOrderPath()))
            days << request.queryValue(t("date"));
        QCOMPARE(days, asked);
        QCOMPARE(m_service->uploads().size(), 1);
    }
};

QTEST_GUILESS_MAIN(UploadInDoubtTest)
#include "upload_in_doubt_test.moc"
