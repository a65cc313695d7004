// The local back end's catalogue as the demo shop serves it: listings, changes that reach the
// counter's menu, scripted failures and uploaded pictures, driven over plain HTTP.
#include "foundation/my_http_overrides.h"
#include "harness/task_wait.h"
#include "local_backend/catalogue_endpoints.h"
#include "local_backend/demo_shop.h"
#include "local_backend/local_backend.h"
#include "local_backend/menu_endpoints.h"
#include "support/event_turns.h"
#include "support/test_files.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Json = nlohmann::ordered_json;
using kvtest::CatalogueService;

namespace {

struct Reply {
    bool reached = false; // false: the transport failed
    int status = 0;
    QByteArray contentType;
    QByteArray body;
    Json json; // discarded when the body is not JSON
};

using kvtest::t;

QString dumped(const Json& value) {
    return QString::fromStdString(value.dump());
}

} // namespace

class CatalogueBackendTest : public QObject {
    Q_OBJECT

    std::unique_ptr<kvtest::LocalBackend> m_backend;
    CatalogueService* m_catalogue = nullptr;

    Reply send(const QByteArray& method, const QString& path, const QByteArray& query = {},
               const QByteArray& body = {}) {
        QByteArray address = m_backend->baseUrl().toUtf8() + path.toUtf8();
        if (!query.isEmpty()) address += '?' + query;
        const QUrl url = QUrl::fromEncoded(address, QUrl::StrictMode);
        auto task = method == "POST"
                        ? kv::httpPost(url, body, QByteArrayLiteral("application/json"))
                        : kv::httpGet(url);
        const auto answer = kvtest::waitForTask(std::move(task));
        Reply reply;
        if (!answer.ok()) return reply;
        reply.reached = true;
        reply.status = answer->statusCode;
        reply.contentType = answer->contentType;
        reply.body = answer->body;
        reply.json = Json::parse(answer->body.toStdString(), nullptr, false);
        return reply;
    }

    Json counterMenu() {
        const Reply reply = send("GET", kvtest::menuPath(), "ShopId=101");
        if (reply.status != 200 || !reply.json.is_object()) return nullptr;
        const Json data = Json::parse(reply.json.value("data", std::string()), nullptr, false);
        return data.is_object() ? data.value("CategoryList", Json()) : Json();
    }

    // Each check is {"<JSON pointer>": expected}; "absent" lists pointers that must not resolve.
    static void checkTree(const Json& tree, const Json& step, const char* what) {
        const Json checks = step.value(what, Json::object());
        for (const auto& check : checks.items()) {
            const Json::json_pointer at(check.key());
            QVERIFY2(tree.contains(at),
                     qPrintable(t(what) + u' ' + QString::fromStdString(check.key())));
            QCOMPARE(dumped(tree.at(at)), dumped(check.value()));
        }
    }

private slots:
    void init() {
        m_backend = std::make_unique<kvtest::LocalBackend>();
        kvtest::installDemoShop(*m_backend);
        QVERIFY(m_backend->start());
        m_catalogue = m_backend->findChild<CatalogueService*>();
        QVERIFY(m_catalogue);
    }

    void cleanup() {
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        m_backend.reset();
        // A reply or connection the client let go of is freed on a later turn of the loop; run
        // it now, or the last test's leftovers outlive the program.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    void counterMenuIsTheDemoMenuUntilTheOwnerChangesIt() {
        QCOMPARE(QString::fromStdString(m_catalogue->counterMenu().dump()),
                 QString::fromStdString(kvtest::demoMenu().dump()));
        const Reply reply = send("GET", kvtest::menuPath(), "ShopId=101");
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body, kvtest::menuAnswer(kvtest::demoMenu()).body);
        // The demo pictures still answer beside the catalogue's.
        QCOMPARE(send("GET", kvtest::foodItemImagePath(t("tea.png"))).contentType,
                 QByteArrayLiteral("image/png"));
    }

    // Each row is a script of requests to the demo shop's catalogue. A step names its endpoint
    // ("get" or "post"), its raw query or its body ("raw" for a body that is not JSON), the
    // status it must answer (200 unless given), checks on the answer ("expect") and checks on
    // the counter's menu downloaded after it ("menu", "menuAbsent").
    void everyEndpointAnswersInTheEnvelope() {
        const auto endpoints = CatalogueService::endpoints();
        QCOMPARE(endpoints.size(), 35);
        for (const QString& endpoint : endpoints) {
            // Without its query or body a request is refused, but in the envelope.
            const bool bulk = CatalogueService::pathOf(endpoint).startsWith(u"/api/BulkEdit/");
            QCOMPARE(bulk,
                     endpoint == u"GetChoicesWithOption" || endpoint == u"GetExtraWithOption");
            const Reply reply = send("GET", CatalogueService::pathOf(endpoint));
            QVERIFY2(reply.json.is_object() && reply.json.contains("success") &&
                         reply.json.contains("responseCode"),
                     qPrintable(endpoint));
        }
    }

    // Each file of backend_scripts/ is a script of requests to the demo shop's catalogue, one
    // row per file. A step names its endpoint ("get" or "post"), its raw query or its body ("raw"
    // for a body that is not JSON), the status it must answer (200 unless given), checks on the
    // answer ("expect": {"<JSON pointer>": value}) and on the counter's menu downloaded after it
    // ("menu", and "menuAbsent": pointers that must not resolve).
    void requests_data() {
        QTest::addColumn<QString>("file");
        const QDir dir(qEnvironmentVariable("KV_SOURCE_DIR") +
                       t("/tests/catalogue/backend_scripts"));
        const auto files = dir.entryInfoList({t("*.json")}, QDir::Files, QDir::Name);
        QVERIFY(!files.isEmpty());
        for (const QFileInfo& file : files)
            QTest::newRow(qPrintable(file.completeBaseName())) << file.filePath();
    }

    void requests() {
        QFETCH(QString, file);
        const Json steps = Json::parse(kvtest::readFile(file).toStdString(), nullptr, false);
        QVERIFY(steps.is_array());
        for (const Json& step : steps) {
            const bool post = step.contains("post");
            const QString endpoint = QString::fromStdString(step.value(post ? "post" : "get", ""));
            const QByteArray body =
                step.contains("raw") ? QByteArray::fromStdString(step["raw"].get<std::string>())
                                     : QByteArray::fromStdString(step.value("body", Json()).dump());
            const Reply reply = send(post ? "POST" : "GET", CatalogueService::pathOf(endpoint),
                                     QByteArray::fromStdString(step.value("query", std::string())),
                                     post ? body : QByteArray());
            QVERIFY2(reply.reached, qPrintable(endpoint));
            QCOMPARE(reply.status, step.value("status", 200));
            QVERIFY2(reply.json.is_object(), reply.body.constData());
            checkTree(reply.json, step, "expect");
            if (QTest::currentTestFailed()) return;
            if (!step.contains("menu") && !step.contains("menuAbsent")) continue;
            const Json menu = counterMenu();
            QVERIFY(menu.is_array());
            checkTree(menu, step, "menu");
            if (QTest::currentTestFailed()) return;
            for (const Json& pointer : step.value("menuAbsent", Json::array()))
                QVERIFY2(!menu.contains(Json::json_pointer(pointer.get<std::string>())),
                         pointer.get<std::string>().c_str());
        }
    }

    void scriptedAnswersTakeThePlaceOfTheRealOne_data() {
        QTest::addColumn<kvtest::Answer>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("a status")
            << kvtest::Answer::json(kvtest::newApiEnvelope(nullptr, false, "Down", 500), 500) << 500
            << QByteArrayLiteral(
                   R"({"success":false,"data":null,"message":"Down","responseCode":500})");
        QTest::newRow("a body that is not JSON")
            << kvtest::Answer::bytes("<html>busy</html>", "text/html") << 200
            << QByteArrayLiteral("<html>busy</html>");
    }

    void scriptedAnswersTakeThePlaceOfTheRealOne() {
        QFETCH(kvtest::Answer, answer);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        const QByteArray add = R"({"shop_id":"101","Size_Name":"Half"})";
        const QString path = CatalogueService::pathOf(t("AddUpdateVariant"));
        m_catalogue->script(t("AddUpdateVariant"), answer);
        Reply reply = send("POST", path, {}, add);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.body, body);
        QCOMPARE(m_catalogue->variantListing().size(), std::size_t(2));
        // Once only: the next request meets the real service.
        reply = send("POST", path, {}, add);
        QCOMPARE(reply.status, 200);
        QCOMPARE(m_catalogue->variantListing().size(), std::size_t(3));

        m_catalogue->script(kvtest::menuPath(), answer, CatalogueService::Times::Always);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(send("GET", kvtest::menuPath()).body, body);
        m_catalogue->clearScripts();
        QCOMPARE(counterMenu().size(), std::size_t(3));
    }

    void aDroppedRequestReachesNothing() {
        // Qt's client sends a request once more after a silent close, so the drop stays.
        m_catalogue->script(t("QuickAddStoreItem"), kvtest::Answer::drop(),
                            CatalogueService::Times::Always);
        const QByteArray add = R"({"Cate_Id":"3","Item_Name":"Soup","Description":"","Is_Veg":"1",)"
                               R"("price":"90","non_Veg_Type":"0","Shop_Id":"101"})";
        const QString path = CatalogueService::pathOf(t("QuickAddStoreItem"));
        QVERIFY(!send("POST", path, {}, add).reached);
        QCOMPARE(dumped(m_catalogue->categoryListing()[2]["item_count"]), t("1"));
        m_catalogue->clearScripts();
        QCOMPARE(dumped(send("POST", path, {}, add).json["data"]), t("305"));
    }

    void aDelayedAnswerArrivesLateWithTheChangeMade() {
        m_catalogue->delay(t("ChangeStoreItemStatus"), 400);
        QSignalSpy received(m_backend.get(), &kvtest::LocalBackend::requestReceived);
        const QUrl url =
            QUrl::fromEncoded(m_backend->baseUrl().toUtf8() +
                              "/api/MenuMaster/ChangeStoreItemStatus?ItemId=101&status=0");
        auto task = kv::httpGet(url);
        QVERIFY(received.wait());
        QCOMPARE(dumped(m_catalogue->itemListing()[0]["item_list"][0]["status"]), t("0"));
        QCOMPARE(kv::httpRequestsInFlight(), 1);
        const auto answer = kvtest::waitForTask(std::move(task));
        QVERIFY(answer.ok());
        QCOMPARE(answer->statusCode, 200);
        // Next only: the following request answers at once.
        QCOMPARE(send("GET", url.path(), "ItemId=101&status=1").status, 200);
    }

    void uploadedPicturesAreServed_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("body"); // "$PIC" stands for the picture's base64
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");   // empty: the name the answer gives
        QTest::addColumn<QString>("listed"); // pointer into the item listing, or empty
        QTest::newRow("category picture")
            << t("CategoryImageUpload") << t(R"({"base64Image":"$PIC","shop_id":"101","id":"2"})")
            << t("CategoryImages") << t("") << t("");
        QTest::newRow("quick add with a picture")
            << t("QuickAddStoreItem")
            << t(R"({"Cate_Id":"3","Item_Name":"Egg Curry","Description":"","Item_Image":"item20261216120000.jpg",)"
                 R"("Is_Veg":"0","price":"140","non_Veg_Type":"2","Shop_Id":"101","base64Image":"$PIC"})")
            << t("FoodItemImages") << t("item20261216120000.jpg") << t("/2/item_list/1/item_Image");
        QTest::newRow("item edit with a picture")
            << t("EditStoreItem")
            << t(R"({"item_Id":"102","Cate_Id":"1","Item_Name":"Filter Coffee","Description":"","Item_Image":"item20261216120001.jpg",)"
                 R"("Is_Veg":"1","price":"30.5","non_Veg_Type":"0","Shop_Id":"101","base64Image":"$PIC","is_Preference":0,)"
                 R"("is_size_available":0,"Is_Custom":1,"foodItemSizeList":[],"foodItemChoicesList":[],"foodItemExtraList":[]})")
            << t("FoodItemImages") << t("item20261216120001.jpg") << t("/0/item_list/1/item_Image");
    }

    void uploadedPicturesAreServed() {
        QFETCH(QString, endpoint);
        QFETCH(QString, body);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, listed);
        const QByteArray picture = kvtest::solidPng(8, 0x336699);
        const QString path = CatalogueService::pathOf(endpoint);

        // A payload that is not base64 is refused and stores nothing.
        QString bad = body;
        Reply reply = send("POST", path, {}, bad.replace(t("$PIC"), t("not*base64")).toUtf8());
        QCOMPARE(reply.status, 400);
        QVERIFY(m_catalogue->picture(folder, name).isEmpty());

        reply = send("POST", path, {},
                     body.replace(t("$PIC"), QString::fromLatin1(picture.toBase64())).toUtf8());
        QCOMPARE(reply.status, 200);
        if (name.isEmpty()) name = QString::fromStdString(reply.json["data"].get<std::string>());
        QVERIFY(!name.isEmpty() && !name.contains(u'/'));
        QCOMPARE(m_catalogue->picture(folder, name), picture);
        const Reply served = send("GET", u'/' + folder + u'/' + name);
        QCOMPARE(served.status, 200);
        QCOMPARE(served.contentType, QByteArrayLiteral("image/png"));
        QCOMPARE(served.body, picture);
        if (!listed.isEmpty())
            QCOMPARE(
                dumped(m_catalogue->itemListing().at(Json::json_pointer(listed.toStdString()))),
                dumped(name.toStdString()));
    }

    void stockFiguresShowInTheStockListing() {
        m_catalogue->setStock(101, std::nullopt, 40);
        m_catalogue->setStock(201, 12, 5.5);
        const Reply reply =
            send("GET", CatalogueService::pathOf(t("GetItemDetailsByShopIdMasterStock")),
                 "ShopId=101&cate_id=2&item_id=201");
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.json["data"].size(), std::size_t(1));
        QCOMPARE(dumped(reply.json["data"][0]["item_list"][0]["foodItemSizeList"][1]["curr_stock"]),
                 t("5.5"));
        QCOMPARE(dumped(m_catalogue->stockListing()[0]["item_list"][0]["curr_stock"]), t("40"));
    }
};

QTEST_GUILESS_MAIN(CatalogueBackendTest)
#include "catalogue_backend_test.moc"
