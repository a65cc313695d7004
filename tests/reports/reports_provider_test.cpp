// The inventory state against the demo shop's stock service: the stock view it keeps, the
// category it selects from the catalogue's stock listing, and saves whose totals move only where
// the back end took them. The stock service itself (its view following the inserts, its
// refusals) is driven through the same requests.
#include "reports/reports_provider.h"
#include "support/json_metatype.h"

#include "catalogue/general_helper.h"
#include "foundation/api.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/my_http_overrides.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "local_backend/catalogue_endpoints.h"
#include "local_backend/demo_shop.h"
#include "local_backend/local_backend.h"
#include "local_backend/stock_endpoints.h"
#include "support/backend_run.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

using Json = nlohmann::ordered_json;
using kv::StockTotal;
using kvtest::Answer;
using kvtest::StockService;
using kvtest::waitForTask;

namespace {

// "<item>/<size or -> <stock>" per row, as the view sent it.
QStringList rowsOf(const Json& rows) {
    // The figure is written as its JSON text, so a number sent as a string or with a decimal point
    // would show up as a difference. A null size name becomes "-", the mark for an item without
    // sizes.
    QStringList out;
    for (const Json& row : rows)
        out << QString::fromStdString(row["item_name"].get<std::string>()) + u'/' +
                   (row["size_name"].is_null()
                        ? u"-"_qs
                        : QString::fromStdString(row["size_name"].get<std::string>())) +
                   u' ' + QString::fromStdString(row["stock"].dump());
    return out;
}

// The order counts as well as the figures. Stock may be zero or negative, and such rows are still
// listed.
const QStringList DemoRows = {u"Masala Tea/- 12"_qs, u"Filter Coffee/- -1"_qs,
                              u"Farmhouse Pizza/Regular 4"_qs, u"Farmhouse Pizza/Large -1"_qs,
                              u"Veg Biryani/- 0"_qs};

// Catalogue items spell the key "item_Name", unlike the "item_name" of the stock view rows, so the
// two helpers cannot be swapped.
QStringList itemNames(const Json& items) {
    QStringList out;
    for (const Json& item : items)
        out << QString::fromStdString(item["item_Name"].get<std::string>());
    return out;
}

} // namespace

// Each test gets a new back end, registry and providers from init(), so stock moved by one test is
// not seen by the next. Tests reach the client state through reports() and catalogue(), and script
// or question the service through m_stock.
class ReportsProviderTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::BackendRun> m_run;
    // This pointer and m_stock borrow from m_run and are valid only between init() and cleanup().
    kvtest::LocalBackend* m_backend = nullptr;
    // Optional, so that cleanup() can destroy the registry at a chosen moment, before the back
    // end.
    std::optional<kv::AppRegistry> m_registry;
    StockService* m_stock = nullptr;

    // Looked up on each call, as the provider is a new object in every test. A reference must not
    // be kept past cleanup().
    kv::ReportsProvider& reports() { return kv::AppRegistry::get<kv::ReportsProvider>(); }
    kv::GeneralHelper& catalogue() { return kv::AppRegistry::get<kv::GeneralHelper>(); }

    // The variant's figure in each place the stock pages read it, and on the back end.
    QStringList pizzaStock(std::int64_t sizeId) {
        // Finds the size under item 201 and returns its figure as JSON text. A list that lacks the
        // item or the size gives "?", so a list that was not loaded shows up in the comparison
        // instead of crashing it.
        const auto figure = [sizeId](const Json& items) -> QString {
            for (const Json& item : items)
                if (item["item_Id"] == 201)
                    for (const Json& size : item["foodItemSizeList"])
                        if (size["size_id"] == sizeId)
                            return QString::fromStdString(size["curr_stock"].dump());
            return u"?"_qs;
        };
        const Json& listing = catalogue().stockListing();
        // The first four entries are copies held by the client, the last is the back end's own
        // listing. Index 1 is the category with item 201, and failedInsert() relies on this order
        // when it takes the first three.
        return {
            figure(reports().categoryItems()), figure(reports().shownItems()),
            figure(listing["data"][1]["item_list"]), figure(catalogue().stockItemList()),
            figure(
                m_backend->findChild<kvtest::CatalogueService*>()->stockListing()[1]["item_list"])};
    }

private slots:
    void init() {
        // The back end comes first and the shop id next, so both are in place before the providers
        // are created.
        m_run = std::make_unique<kvtest::BackendRun>(&kvtest::installDemoShop);
        QVERIFY(m_run->ready());
        QVERIFY(kv::AppPref::setShopId(u"101"_qs));
        m_backend = &m_run->backend();
        m_stock = m_backend->findChild<StockService*>();
        // findChild() gives null when there is no such service, and the tests use the pointer
        // without asking again.
        QVERIFY(m_stock);
        m_registry.emplace();
        m_registry->add<kv::GeneralHelper>(u"GeneralHelper"_qs);
        m_registry->add<kv::ReportsProvider>(u"ReportsProvider"_qs);
    }
    void cleanup() {
        // Requests still under way are given up to ten seconds to end, so that no answer comes in
        // for a provider already destroyed.
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 10000);
        // The clients go before the back end they talk to.
        m_registry.reset();
        m_run.reset();
    }

    void startsAsTheFirstVisitSees() {
        QCOMPARE(reports().selectedView(), u"View Stock"_qs);
        QVERIFY(reports().isViewStockSelected());
        QVERIFY(!reports().isConfigureStockSelected());
        QCOMPARE(reports().selectedTab(), 1);
        // Loading is already true before anything has been asked for, so a first visit does not
        // look like a shop without stock.
        QVERIFY(reports().isStockLoading());
        QCOMPARE(reports().selectedCategoryIndex(), 0);
        QVERIFY(reports().viewStockList().empty());
        reports().selectView(u"Configure Stock"_qs);
        QVERIFY(!reports().isViewStockSelected());
        QVERIFY(reports().isConfigureStockSelected());
    }

    // A refused view empties the rows and announces; one that fails keeps them and says nothing.
    void stockView() {
        QSignalSpy changed(&reports(), &kv::ReportsProvider::changed);
        QVERIFY(waitForTask(reports().getInventoryViewStock()).ok());
        QCOMPARE(rowsOf(reports().viewStockList()), DemoRows);
        QCOMPARE(changed.count(), 1);

        // Always keeps the drop in force however often the request is made, so a repeated attempt
        // could not succeed either.
        m_stock->script(u"DisplayStock"_qs, Answer::drop(), StockService::Times::Always);
        QVERIFY(!waitForTask(reports().getInventoryViewStock()).ok());
        // Rows and signal count are both as before: after a failure the old view stays and
        // listeners are not told.
        QCOMPARE(rowsOf(reports().viewStockList()), DemoRows);
        QCOMPARE(changed.count(), 1);

        // The standing drop has to go first, so that the next request gets the scripted 500.
        m_stock->clearScripts();
        m_stock->script(u"DisplayStock"_qs, Answer::json(kvtest::apiEnvelope("[]"), 500));
        // ok() says that an answer arrived, whatever its status. This is why the 500 is ok here
        // and empties the rows, while the dropped request is not.
        QVERIFY(waitForTask(reports().getInventoryViewStock()).ok());
        QVERIFY(reports().viewStockList().empty());
        QCOMPARE(changed.count(), 2);
    }

    void categorySelection() {
        // The selection below is a plain call that reads the listing the catalogue already holds,
        // so the listing must be loaded first.
        QVERIFY(waitForTask(catalogue().getInventoryItemDetails()).ok());
        QSignalSpy changed(&reports(), &kv::ReportsProvider::changed);
        reports().getCategoryItemsList(0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(itemNames(reports().categoryItems()),
                 (QStringList{u"Masala Tea"_qs, u"Filter Coffee"_qs}));
        QVERIFY(reports().shownItems() == reports().categoryItems());

        // The search ignores case and matches inside a name: "COF" finds "Filter Coffee". It
        // narrows only the shown items and leaves the category's own list at 2.
        reports().searchItems(u"COF"_qs);
        QCOMPARE(itemNames(reports().shownItems()), QStringList{u"Filter Coffee"_qs});
        QCOMPARE(int(reports().categoryItems().size()), 2);
        // An empty search text brings the whole category back.
        reports().searchItems(QString());
        QCOMPARE(int(reports().shownItems().size()), 2);

        // An index past the last category is kept as the selection but gives empty lists; no error
        // is raised.
        reports().getCategoryItemsList(7);
        QCOMPARE(reports().selectedCategoryIndex(), 7);
        QVERIFY(reports().categoryItems().empty());
        QVERIFY(reports().shownItems().empty());
    }

    void tab() {
        QSignalSpy changed(&reports(), &kv::ReportsProvider::changed);
        reports().updateSelectedTab(2);
        QCOMPARE(reports().selectedTab(), 2);
        QCOMPARE(changed.count(), 1);
    }

    // Two inserts of one save, one refused: only the taken total moves, everywhere; the view
    // asked afterwards agrees with the catalogue.
    void saveMovesOnlyWhatWasTaken() {
        // These three steps fill all four client copies that pizzaStock() reads: the listing, the
        // item list of category "2", and the selected category. The id "2" and the index 1 mean
        // the same category.
        QVERIFY(waitForTask(catalogue().getInventoryItemDetails()).ok());
        QVERIFY(waitForTask(catalogue().getInventoryItemsDetailsByCategory(u"2"_qs)).ok());
        reports().getCategoryItemsList(1);
        // Each entry is item, size and new total. Item 201 has no size 99, so the second insert is
        // refused while the first one is taken.
        const auto outcome = waitForTask(reports().saveStock({{201, 11, 7}, {201, 99, 3}}));
        QVERIFY(outcome.has_value());
        QVERIFY(!outcome->allSaved);
        QCOMPARE(outcome->message(), u"Something Went Wrong"_qs);
        QCOMPARE(outcome->saved, (QList<StockTotal>{{201, 11, 7}}));
        // The figure sent replaces the old one: Regular goes from 4 to 7, not to 11, and does so
        // in all five places.
        QCOMPARE(pizzaStock(11), QStringList(5, u"7"_qs));
        // Large was not part of the save and keeps its -1.
        QCOMPARE(pizzaStock(12), QStringList(5, u"-1"_qs));
        QVERIFY(!reports().isSavingStock());

        const auto all = waitForTask(reports().saveStock({{201, 11, 9}, {201, 12, 2}}));
        QVERIFY(all && all->allSaved);
        QCOMPARE(all->message(), u"Stock Added Successfully..!!"_qs);
        QVERIFY(waitForTask(reports().getInventoryViewStock()).ok());
        // Rows 2 and 3 of the view are the two pizza sizes; they come from a new request and not
        // from the lists the save updated.
        QCOMPARE(rowsOf(reports().viewStockList()).mid(2, 2),
                 (QStringList{u"Farmhouse Pizza/Regular 9"_qs, u"Farmhouse Pizza/Large 2"_qs}));
    }

    // A failed insert (status 500 or no answer) moves nothing.
    void failedInsert_data() {
        QTest::addColumn<Answer>("answer");
        // One row has an answer with an error status, the other no answer at all. The save must
        // treat both the same.
        QTest::newRow("500") << Answer::json(kvtest::apiEnvelope(nullptr, "busy"), 500);
        QTest::newRow("dropped") << Answer::drop();
    }
    void failedInsert() {
        QFETCH(Answer, answer);
        QVERIFY(waitForTask(catalogue().getInventoryItemDetails()).ok());
        reports().getCategoryItemsList(1);
        m_stock->script(u"InsertItemStock"_qs, answer, StockService::Times::Always);
        const auto outcome = waitForTask(reports().saveStock({{201, 11, 7}}));
        // A failed save still yields an outcome, with nothing in its saved list. An empty optional
        // is what a save gives when another one is running.
        QVERIFY(outcome && !outcome->allSaved && outcome->saved.isEmpty());
        // Only three places are compared: this test never loads the item list by category, so the
        // fourth would give "?". The figure is the demo shop's 4.
        QCOMPARE(pizzaStock(11).mid(0, 3), QStringList(3, u"4"_qs));
    }

    // A second save while the first runs sends nothing.
    void secondSaveWhileRunning() {
        // The 300 ms hold the first insert open long enough for the second save to be tried
        // meanwhile.
        m_stock->delay(u"InsertItemStock"_qs, 300, StockService::Times::Always);
        // The task runs up to its first wait as soon as it is called, so the saving flag is set
        // before anyone waits for it. Size 0 stands for an item without sizes.
        auto first = reports().saveStock({{101, 0, 13}});
        QVERIFY(reports().isSavingStock());
        QVERIFY(!waitForTask(reports().saveStock({{101, 0, 14}})).has_value());
        // A task can be moved but not copied, hence the std::move.
        const auto done = waitForTask(std::move(first));
        QVERIFY(done && done->allSaved);
        // A count of one shows that the second save was turned away on the client and not by the
        // service.
        QCOMPARE(m_backend->requestsTo(StockService::pathOf(u"InsertItemStock"_qs)).size(), 1);
        QVERIFY(!reports().isSavingStock());
    }

    // The service's refusals change nothing.
    void serviceRefusals_data() {
        // Bodies the service cannot use give 400; well-formed ones that name a shop, item or size
        // it does not have give 404.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // Valid JSON, but the 1 in the list is not an object with the stock fields.
        QTest::newRow("no record") << QByteArray("[1]") << 400;
        QTest::newRow("stock missing")
            << QByteArray(R"({"shopid":"101","itemid":101,"sizeid":0})") << 400;
        QTest::newRow("negative") << QByteArray(
                                         R"({"shopid":"101","itemid":101,"sizeid":0,"stock":-1})")
                                  << 400;
        QTest::newRow("other shop")
            << QByteArray(R"({"shopid":"7","itemid":101,"sizeid":0,"stock":1})") << 404;
        QTest::newRow("unknown item")
            << QByteArray(R"({"shopid":"101","itemid":9,"sizeid":0,"stock":1})") << 404;
        // Sizes must match the item both ways: 101 has none and takes only size 0, while 201 has
        // sizes and does not take 0.
        QTest::newRow("size of an item without")
            << QByteArray(R"({"shopid":"101","itemid":101,"sizeid":11,"stock":1})") << 404;
        QTest::newRow("no size of a sized item")
            << QByteArray(R"({"shopid":"101","itemid":201,"sizeid":0,"stock":1})") << 404;
    }
    void serviceRefusals() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        // Posted directly, so the service receives each body exactly as written in the table and
        // not one built by ReportsProvider.
        const QUrl url(m_backend->baseUrl() + StockService::pathOf(u"InsertItemStock"_qs));
        const auto answer = waitForTask(kv::httpPostJson(url, body));
        QVERIFY(answer.ok());
        QCOMPARE(answer->statusCode, status);
        // Read from the service itself, and all rows are compared, so a change to some other item
        // would fail as well.
        QCOMPARE(rowsOf(m_stock->stockRows()), DemoRows);
    }

    // Another shop's view is empty.
    void otherShopsView() {
        // The shop id is changed after the providers exist, so the request has to use the id of
        // the moment. An unknown shop counts as an answer without rows, not as a failure.
        QVERIFY(kv::AppPref::setShopId(u"7"_qs));
        QVERIFY(waitForTask(reports().getInventoryViewStock()).ok());
        QVERIFY(reports().viewStockList().empty());
    }
};

QTEST_GUILESS_MAIN(ReportsProviderTest)
#include "reports_provider_test.moc"
