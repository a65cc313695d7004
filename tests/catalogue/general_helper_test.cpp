// The catalogue state against the local back end: which listing follows each change, counts,
// failed fetches, the drag order and the position save.
#include "catalogue/catalogue_records.h"
#include "catalogue/catalogue_test_fixture.h"
#include "harness/task_wait.h"

#include <QTest>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;
using kv::GeneralHelper;
using kvtest::Answer;
using kvtest::waitForTask;
using Json = nlohmann::ordered_json;

namespace {

// Wraps data as an answer with status 200. A test that wants a refusal or a lost connection uses
// Answer::withStatus or Answer::drop instead, because this helper passes true as the envelope's
// success argument whatever the data is.
Answer envelope(const Json& data, const std::string& message = "Success") {
    return Answer::json(kvtest::newApiEnvelope(data, true, message));
}

// Ids are numbers counting up from 10, so categories(3) gives 10, 11 and 12, named "Cat 0" to "Cat
// 2". The drag and position tests spell out these ids in their expected orders, so a new start
// value breaks them. A count of 0 gives an empty array, not null.
Json categories(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"id", 10 + i}, {"cate_name", "Cat " + std::to_string(i)}});
    return list;
}

// A shop with two categories, three items, two variants, one choice group and one extra
// category; every change answers 200.
void answerShop(kvtest::LocalBackend& backend) {
    // The prefix goes in front of each endpoint name below. The two option listings live under
    // kvtest::BulkEdit instead, which is why their paths are built separately.
    const QString m = kvtest::MenuMaster;
    backend.setAnswer(m + u"GetCategoryShopWise"_s, envelope(categories(2)));
    // Two groups with two items and one item. allItemsFlattened expects the ids 1, 2, 3 in this
    // order, and several tests wait for an itemGroupCount of 2.
    const Json groups = Json::parse(R"([
        {"cate_name":"Soups","item_list":[{"item_Id":1},{"item_Id":2}]},
        {"cate_name":"Rolls","item_list":[{"item_Id":3}]}])");
    // One endpoint serves both the whole item listing and the items of one category, so a fixed
    // answer would not do. The presence of Cate_id picks the answer, not its value: a request with
    // Cate_id gets the first group alone, whichever category it names.
    backend.setHandler(m + u"GetItemDetailsByShopIdMaster"_s,
                       [groups](const kvtest::RecordedRequest& request) {
                           if (request.hasQueryItem(u"Cate_id"_s))
                               return envelope(Json::array({groups[0]}));
                           return envelope(groups);
                       });
    // The "kept" row of editPictureName expects dosa.jpg to be sent back with the edit, so this
    // name and that row must change together.
    backend.setAnswer(m + u"GetItemDetailsByItemId"_s,
                      envelope(Json{{"item_Name", "Dosa"}, {"item_Image", "dosa.jpg"}}));
    // The second variant has no size_name, so the listing is also read with a field absent.
    backend.setAnswer(m + u"GetVariantList"_s,
                      envelope(Json::parse(R"([{"id":4,"size_name":"Large"},{"id":5}])")));
    // Choices and extras arrive one level deeper than categories: the outer array holds an object,
    // and the entries sit in its choices_list or extraCategoryList.
    backend.setAnswer(kvtest::BulkEdit + u"GetChoicesWithOption"_s,
                      envelope(Json::parse(R"([{"choices_list":[{"preference_id":3}]}])")));
    backend.setAnswer(kvtest::BulkEdit + u"GetExtraWithOption"_s,
                      envelope(Json::parse(R"([{"extraCategoryList":[{"custom_cat_id":8}]}])")));
    // One id is a number and the other is text on purpose: stockOfOneCategory asks for both "10"
    // and "11" and must find each. The item counts differ, 1 and 2, so the test can tell which
    // category was picked.
    backend.setAnswer(m + u"GetItemDetailsByShopIdMasterStock"_s,
                      envelope(Json::parse(R"([{"id":10,"item_list":[{"item_Id":1}]},
                                               {"id":"11","item_list":[{"item_Id":2},{"item_Id":3}]}])")));
    // The changes share one answer whose data is 41. Adding a category keeps it as lastCategoryId
    // and a quick add keeps it as addedItemId, both compared as the text "41". A test that needs
    // another outcome sets its own answer for the endpoint after init has run.
    for (const char* endpoint : {"AddStoreCategory",
                                 "CategoryImageUpload",
                                 "DeleteCategory",
                                 "ChangeStoreCategoryStatus",
                                 "UpdateCategoryPosition",
                                 "QuickAddStoreItem",
                                 "EditStoreItem",
                                 "DeleteStoreItem",
                                 "ChangeStoreItemStatus",
                                 "AddUpdateVariant",
                                 "DeleteVariant",
                                 "AssignVariantToItem",
                                 "AddChoices",
                                 "AddChoicesOption",
                                 "UpdateChoiceName",
                                 "ChangeStoreItemChoiceNameStatus",
                                 "DeleteChoices",
                                 "DeleteChoiceOptionById",
                                 "AssignChoicesToItem",
                                 "AddExtraCategory",
                                 "ChangeStoreItemExtraCategoryStatus",
                                 "DeleteExtraCategory",
                                 "AddExtraCategoryItem",
                                 "UpdateExtraOption",
                                 "ChangeStoreItemExtraCategoryOptionStatus",
                                 "DeleteExtraCategoryItem",
                                 "CheckExtraOptionAssignToItem",
                                 "AssignExtraToItem"})
        backend.setAnswer(m + QString::fromLatin1(endpoint), envelope(41, "Done"));
}

using HelperRun = std::function<kv::Status(GeneralHelper&)>;

// Maps an operation's name to a call with fixed arguments, so that data rows can name the
// operation as text. The arguments show up in the URLs that refetches_data expects: deleting
// category "10" must produce CateID=10. Change a value here and there together. Lookups use at(),
// which throws std::out_of_range for a name that has no entry.
const std::map<QString, HelperRun>& helperRuns() {
    // Being static, the map is built on the first call and lives until the program ends, so the
    // returned reference stays valid for callers.
    static const std::map<QString, HelperRun> runs = {
        {u"addCategoryData"_s,
         [](GeneralHelper& h) { return waitForTask(h.addCategoryData(u"Soups"_s)); }},
        {u"updateCategoryData"_s,
         [](GeneralHelper& h) {
             return waitForTask(h.updateCategoryData(u"Soups"_s, u"null"_s, u"10"_s, u"a.jpg"_s));
         }},
        {u"deleteCategoryData"_s,
         [](GeneralHelper& h) { return waitForTask(h.deleteCategoryData(u"10"_s)); }},
        {u"changeStatusOfStoreCategory"_s,
         [](GeneralHelper& h) {
             return waitForTask(h.changeStatusOfStoreCategory(u"10"_s, u"0"_s));
         }},
        {u"quickAddStoreItem"_s,
         [](GeneralHelper& h) {
             // No picture path is given, so this run sends the item without a picture;
             // quickAddPicture covers the other cases. The call returns while the item listing is
             // still being fetched, so callers must wait for that request themselves.
             return waitForTask(h.quickAddStoreItem(u"10"_s, u""_s, u"Idli"_s, u"0"_s, std::nullopt,
                                                    u"40"_s, u"1"_s));
         }},
        {u"editStoreItem"_s,
         [](GeneralHelper& h) {
             // The second of the three flags is the one editPictureName varies as pictureChanged.
             // With false and no path, this run edits the item without touching its picture.
             return waitForTask(h.editStoreItem(u"10"_s, u""_s, Json::array(), Json::array(),
                                                Json::array(), false, false, false, u"12"_s,
                                                u"Dosa"_s, u"0"_s, std::nullopt, u"50"_s, u"1"_s));
         }},
        {u"deleteStoreItem"_s,
         [](GeneralHelper& h) { return waitForTask(h.deleteStoreItem(u"12"_s)); }},
        {u"changeStatusOfStoreItem"_s,
         [](GeneralHelper& h) { return waitForTask(h.changeStatusOfStoreItem(u"12"_s, u"1"_s)); }},
        {u"deleteStoreItemFromCategory"_s,
         [](GeneralHelper& h) {
             // The two ids end up in different requests: "12" in the deletion, "10" as the Cate_id
             // of the listing that follows. Swapping them would compile, as both are strings, but
             // would fail the matching row in refetches_data.
             return waitForTask(h.deleteStoreItemFromCategory(u"10"_s, u"12"_s));
         }},
        {u"changeStatusOfStoreItemFromCategory"_s,
         [](GeneralHelper& h) {
             return waitForTask(h.changeStatusOfStoreItemFromCategory(u"10"_s, u"12"_s, u"0"_s));
         }},
        {u"addVariantData"_s,
         [](GeneralHelper& h) { return waitForTask(h.addVariantData(u"Large"_s)); }},
        {u"updateVariantData"_s,
         [](GeneralHelper& h) { return waitForTask(h.updateVariantData(u"4"_s, u"Jumbo"_s)); }},
        {u"deleteVarientData"_s,
         [](GeneralHelper& h) { return waitForTask(h.deleteVarientData(u"4"_s)); }},
        {u"assignVariantToParticularItem"_s,
         [](GeneralHelper& h) {
             return waitForTask(h.assignVariantToParticularItem(u"12"_s, u"99"_s, u"4"_s));
         }},
        {u"addChoices"_s,
         [](GeneralHelper& h) {
             return waitForTask(h.addChoices({u"Mild"_s, u"Hot"_s}, u"Spice"_s));
         }},
        {u"addChoiceOption"_s,
         [](GeneralHelper& h) { return waitForTask(h.addChoiceOption(u"3"_s, u"Hot"_s)); }},
        {u"updateChoice"_s,
         [](GeneralHelper& h) { return waitForTask(h.updateChoice(u"3"_s, u"Heat"_s)); }},
        {u"changeStatusOfChoice"_s,
         [](GeneralHelper& h) { return waitForTask(h.changeStatusOfChoice(u"3"_s, u"1"_s)); }},
        {u"deleteChoice"_s, [](GeneralHelper& h) { return waitForTask(h.deleteChoice(u"3"_s)); }},
        {u"deleteChoiceOption"_s,
         [](GeneralHelper& h) { return waitForTask(h.deleteChoiceOption(u"30"_s)); }},
        {u"assignChoicesToParticularItem"_s,
         [](GeneralHelper& h) {
             return waitForTask(h.assignChoicesToParticularItem(u"1"_s, u"12"_s, u"2"_s, u"3"_s));
         }},
        {u"addExtraCategory"_s,
         [](GeneralHelper& h) {
             // This call yields a Result<bool> while the map needs a Status, so the error is
             // carried over and the bool is dropped. A test run through this entry cannot see that
             // value.
             const kv::Result<bool> added = waitForTask(h.addExtraCategory(u"Toppings"_s));
             return added ? kv::Status::success() : kv::Status(added.error());
         }},
        {u"updateExtraCategory"_s,
         [](GeneralHelper& h) { return waitForTask(h.updateExtraCategory(u"Top"_s, u"8"_s)); }},
        {u"changeStatusOfExtraCategory"_s,
         [](GeneralHelper& h) {
             return waitForTask(h.changeStatusOfExtraCategory(u"8"_s, u"1"_s));
         }},
        {u"deleteExtraCategory"_s,
         [](GeneralHelper& h) { return waitForTask(h.deleteExtraCategory(u"8"_s)); }},
        {u"addExtraCategoryItem"_s,
         [](GeneralHelper& h) {
             // The call hands back nothing to wait for, so this entry reports success before the
             // request has been answered. It is therefore no use for checking a failure through
             // the status; callers have to watch the requests or the helper's state.
             h.addExtraCategoryItem(u"8"_s, u"Cheese"_s, u"0"_s, u"1"_s, Json::array(), u"15"_s);
             return kv::Status::success();
         }},
        {u"updateExtraOption"_s,
         [](GeneralHelper& h) {
             return waitForTask(
                 h.updateExtraOption(u"31"_s, u"0"_s, u"1"_s, u"Cheese"_s, u"20"_s, Json::array()));
         }},
        {u"changeStatusOfExtraCategoryItem"_s,
         [](GeneralHelper& h) {
             return waitForTask(h.changeStatusOfExtraCategoryItem(u"31"_s, u"0"_s));
         }},
        {u"deleteExtraCategoryItem"_s,
         [](GeneralHelper& h) { return waitForTask(h.deleteExtraCategoryItem(u"31"_s)); }},
        {u"assignExtraToItem"_s,
         [](GeneralHelper& h) {
             return waitForTask(
                 h.assignExtraToItem(u"8"_s, u"31"_s, u"1"_s, u"12"_s, u"2"_s, u"1"_s, u"1"_s));
         }},
    };
    return runs;
}

// "MenuMaster/AddChoices", "BulkEdit/GetChoicesWithOption?ShopId=7": what reached the back end.
QStringList helperRequests(const kvtest::LocalBackend& backend) {
    // Lines are kept in the order in which the back end recorded the requests, so comparing the
    // list with an expected one also checks that a change goes out before its listing.
    QStringList out;
    for (const kvtest::RecordedRequest& request : backend.requests()) {
        // Cuts off as many characters as "/api/" has, without looking at them, so it relies on
        // recorded paths starting with that prefix: "/api/MenuMaster/AddChoices" becomes
        // "MenuMaster/AddChoices".
        QString line = request.path.mid(QStringLiteral("/api/").size());
        // The query is added as it was sent, without decoding or sorting, so the order of
        // parameters counts in comparisons. Without a query no question mark is added, which is
        // why posted changes appear as the bare endpoint.
        if (!request.rawQuery.isEmpty()) line += u'?' + QString::fromUtf8(request.rawQuery);
        out.append(line);
    }
    return out;
}

} // namespace

// Qt Test calls init and cleanup around each test function, and around each row of a data-driven
// one, so a row starts with a new back end, an empty request list and the answers from answerShop.
// The _data functions run before init, when m_fix is empty, so they must not use the fixture.
class GeneralHelperTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::CatalogueFixture> m_fix;

    // Covers what was recorded since init or since the last clearRequests call, so a test with a
    // preparing step clears the list before the part it wants to compare.
    QStringList requests() const { return helperRequests(m_fix->backend); }

private slots:
    void init() {
        m_fix = std::make_unique<kvtest::CatalogueFixture>();
        // A failed check in init makes Qt Test skip the test function, so no test runs against a
        // fixture that did not come up. The answers are set after this check for the same reason.
        QVERIFY(m_fix->ready());
        answerShop(m_fix->backend);
    }
    void cleanup() {
        // Some operations return while a listing is still being fetched. Waiting for the counter
        // to reach zero before the fixture is destroyed keeps such leftovers from losing their
        // back end midway or running into the next row.
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        m_fix.reset();
    }

    // Each change is followed by the listing it changed, and announced.
    void refetches_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("expected");
        const QString categories = u"MenuMaster/GetCategoryShopWise?ShopId=7"_s;
        const QString items = u"MenuMaster/GetItemDetailsByShopIdMaster?ShopId=7"_s;
        // Compared with the full item listing, the Cate_id parameter is the whole difference. It
        // tells the two "FromCategory" operations apart from their plain counterparts, which send
        // the same change request.
        const QString categoryItems =
            u"MenuMaster/GetItemDetailsByShopIdMaster?ShopId=7&Cate_id=10"_s;
        const QString variants = u"MenuMaster/GetVariantList?ShopId=7"_s;
        const QString choices = u"BulkEdit/GetChoicesWithOption?ShopId=7"_s;
        const QString extras = u"BulkEdit/GetExtraWithOption?ShopId=7"_s;
        // The name serves as the row's tag and as the key into helperRuns, so it must match an
        // entry there letter for letter.
        const auto row = [](const char* name, QStringList expected) {
            QTest::newRow(name) << QString::fromLatin1(name) << expected;
        };
        row("addCategoryData", {u"MenuMaster/AddStoreCategory"_s, categories});
        // Updating uses the same endpoint as adding, so the two rows look alike; the difference
        // lies in the body, which this test does not compare. The variant and extra category pairs
        // below work the same way.
        row("updateCategoryData", {u"MenuMaster/AddStoreCategory"_s, categories});
        row("deleteCategoryData", {u"MenuMaster/DeleteCategory?CateID=10"_s, categories});
        row("changeStatusOfStoreCategory",
            {u"MenuMaster/ChangeStoreCategoryStatus?cate_id=10&status=0"_s, categories});
        row("quickAddStoreItem", {u"MenuMaster/QuickAddStoreItem"_s, items});
        // This row expects three requests: the edit, then the item's own details, then the item
        // listing. The comparison is ordered, so fetching the listing before the details would
        // fail.
        row("editStoreItem", {u"MenuMaster/EditStoreItem"_s,
                              u"MenuMaster/GetItemDetailsByItemId?item_id=12&ShopId=7"_s, items});
        row("deleteStoreItem", {u"MenuMaster/DeleteStoreItem?ItemId=12&shop_id=7"_s, items});
        row("changeStatusOfStoreItem",
            {u"MenuMaster/ChangeStoreItemStatus?ItemId=12&status=1"_s, items});
        row("deleteStoreItemFromCategory",
            {u"MenuMaster/DeleteStoreItem?ItemId=12&shop_id=7"_s, categoryItems});
        row("changeStatusOfStoreItemFromCategory",
            {u"MenuMaster/ChangeStoreItemStatus?ItemId=12&status=0"_s, categoryItems});
        row("addVariantData", {u"MenuMaster/AddUpdateVariant"_s, variants});
        row("updateVariantData", {u"MenuMaster/AddUpdateVariant"_s, variants});
        row("deleteVarientData", {u"MenuMaster/DeleteVariant?Id=4"_s, variants});
        // No listing follows this assignment or assignExtraToItem, whereas assigning choices does
        // refetch the items. The test still expects the changed signal for these rows, so the
        // announcement does not depend on a fetch.
        row("assignVariantToParticularItem", {u"MenuMaster/AssignVariantToItem"_s});
        row("addChoices", {u"MenuMaster/AddChoices"_s, choices});
        row("addChoiceOption", {u"MenuMaster/AddChoicesOption"_s, choices});
        row("updateChoice",
            {u"MenuMaster/UpdateChoiceName?choice_id=3&choice_name=Heat"_s, choices});
        row("changeStatusOfChoice",
            {u"MenuMaster/ChangeStoreItemChoiceNameStatus?choice_id=3&status=1"_s, choices});
        row("deleteChoice", {u"MenuMaster/DeleteChoices?Id=3"_s, choices});
        row("deleteChoiceOption",
            {u"MenuMaster/DeleteChoiceOptionById?preference_option_id=30"_s, choices});
        row("assignChoicesToParticularItem", {u"MenuMaster/AssignChoicesToItem"_s, items});
        row("addExtraCategory", {u"MenuMaster/AddExtraCategory"_s, extras});
        row("updateExtraCategory", {u"MenuMaster/AddExtraCategory"_s, extras});
        row("changeStatusOfExtraCategory",
            {u"MenuMaster/ChangeStoreItemExtraCategoryStatus?extra_category_id=8&status=1"_s,
             extras});
        row("deleteExtraCategory", {u"MenuMaster/DeleteExtraCategory?cat_Id=8"_s, extras});
        row("addExtraCategoryItem", {u"MenuMaster/AddExtraCategoryItem"_s, extras});
        row("updateExtraOption", {u"MenuMaster/UpdateExtraOption"_s, extras});
        row("changeStatusOfExtraCategoryItem",
            {u"MenuMaster/ChangeStoreItemExtraCategoryOptionStatus?extra_option_id=31&status=0"_s,
             extras});
        row("deleteExtraCategoryItem", {u"MenuMaster/DeleteExtraCategoryItem?ing_Id=31"_s, extras});
        row("assignExtraToItem", {u"MenuMaster/AssignExtraToItem"_s});
    }
    void refetches() {
        QFETCH(QString, operation);
        QFETCH(QStringList, expected);
        GeneralHelper helper;
        // The spy is attached before the operation runs, so signals sent during the call are
        // counted along with later ones.
        QSignalSpy changed(&helper, &GeneralHelper::changed);
        QVERIFY(helperRuns().at(operation)(helper).ok());
        // Some listings are started without waiting; they arrive on their own.
        QTRY_COMPARE(requests(), expected);
        // Reaching the back end comes before the answer is handled. Waiting until nothing is in
        // flight gives the last listing time to finish before the signal is checked and the helper
        // leaves scope.
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        // One signal is enough. The exact number is left open because an operation may announce
        // more than once, for its own result and for the listing.
        QVERIFY(changed.count() > 0);
    }

    // Counts from the fresh listing, whatever shape "data" has.
    void counts_data() {
        QTest::addColumn<QString>("listing");
        // Holds the JSON text of the envelope's data field alone; counts parses it and wraps it.
        // This lets a row use null, an empty array or a nested list.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("count");
        QTest::newRow("categories") << u"categories"_s << QByteArray("[{},{},{}]") << 3;
        // Null data in an otherwise good answer is not an error here: the fetch must succeed and
        // the count must be 0.
        QTest::newRow("categories, data null") << u"categories"_s << QByteArray("null") << 0;
        QTest::newRow("variants, data null") << u"variants"_s << QByteArray("null") << 0;
        QTest::newRow("variants") << u"variants"_s << QByteArray("[{},{}]") << 2;
        QTest::newRow("choices, data empty") << u"choices"_s << QByteArray("[]") << 0;
        // The expected 3 is the length of the inner choices_list. Counting the outer array would
        // give 1.
        QTest::newRow("choices") << u"choices"_s << QByteArray(R"([{"choices_list":[{},{},{}]}])")
                                 << 3;
        QTest::newRow("extras, data empty") << u"extras"_s << QByteArray("[]") << 0;
        QTest::newRow("extras") << u"extras"_s << QByteArray(R"([{"extraCategoryList":[{}]}])")
                                << 1;
        QTest::newRow("category items, data empty") << u"category items"_s << QByteArray("[]") << 0;
        QTest::newRow("category items")
            << u"category items"_s << QByteArray(R"([{"item_list":[{},{}]},{"item_list":[{}]}])")
            << 2;
        // Counts groups, not items: the first group holds one item and the second none, yet 2 is
        // expected. An empty group still counts.
        QTest::newRow("item groups")
            << u"items"_s << QByteArray(R"([{"item_list":[{}]},{"item_list":[]}])") << 2;
    }
    void counts() {
        QFETCH(QString, listing);
        QFETCH(QByteArray, data);
        QFETCH(int, count);
        // "category items" and "items" share one path, because the back end tells them apart by
        // the query and not by the endpoint.
        const std::map<QString, QString> endpoints = {
            {u"categories"_s, kvtest::MenuMaster + u"GetCategoryShopWise"_s},
            {u"variants"_s, kvtest::MenuMaster + u"GetVariantList"_s},
            {u"choices"_s, kvtest::BulkEdit + u"GetChoicesWithOption"_s},
            {u"extras"_s, kvtest::BulkEdit + u"GetExtraWithOption"_s},
            {u"category items"_s, kvtest::MenuMaster + u"GetItemDetailsByShopIdMaster"_s},
            {u"items"_s, kvtest::MenuMaster + u"GetItemDetailsByShopIdMaster"_s}};
        // This replaces the answer from answerShop for the path, including the item handler that
        // looks at Cate_id. In this test the row's data is therefore sent whole, even when one
        // category is asked for.
        m_fix->backend.setAnswer(endpoints.at(listing), envelope(Json::parse(data.toStdString())));
        GeneralHelper helper;
        // No row expects -1, so it cannot be mistaken for a count read from the helper.
        int got = -1;
        if (listing == u"categories") {
            QVERIFY(waitForTask(helper.getCategoryData()).ok());
            got = helper.categoryCount();
        } else if (listing == u"variants") {
            QVERIFY(waitForTask(helper.getVarientData()).ok());
            got = helper.variantCount();
        } else if (listing == u"choices") {
            QVERIFY(waitForTask(helper.getChoicesData()).ok());
            got = helper.choiceGroupCount();
        } else if (listing == u"extras") {
            QVERIFY(waitForTask(helper.getExtrasData()).ok());
            got = helper.extraCategoryCount();
        } else if (listing == u"category items") {
            QVERIFY(waitForTask(helper.getItemListByCate(u"10"_s)).ok());
            got = helper.categoryItemCount();
        } else {
            QVERIFY(waitForTask(helper.getItemData()).ok());
            got = helper.itemGroupCount();
        }
        QCOMPARE(got, count);
    }

    // Every item of every group, in order.
    void allItemsFlattened() {
        GeneralHelper helper;
        QVERIFY(waitForTask(helper.getItemData()).ok());
        QCOMPARE(helper.itemGroupCount(), 2);
        // Comparing the dumped text checks the order of the items as well as their content: 1 and
        // 2 from the first group come before 3 from the second. ordered_json keeps keys in the
        // order they were inserted, so the text is stable.
        QCOMPARE(QString::fromStdString(helper.allItems().dump()),
                 uR"([{"item_Id":1},{"item_Id":2},{"item_Id":3}])"_s);
    }

    // A failed fetch leaves the listing it emptied empty, its count as it was, and says nothing.
    void failedFetch_data() {
        QTest::addColumn<QString>("listing");
        QTest::addColumn<Answer>("answer");
        // Valid JSON with status 200, but an array where an envelope object is expected. The fetch
        // must fail on the shape of the body alone.
        const Answer list = Answer::bytes("[1,2]", "application/json");
        // Three listings with three kinds of failure give nine rows. Each kind has to end in the
        // same state, so failedFetch needs no branch for the expected result.
        for (const char* listing : {"categories", "choices", "items"}) {
            const QString name = QString::fromLatin1(listing);
            QTest::addRow("%s, 500", listing) << name << Answer::withStatus(500);
            QTest::addRow("%s, dropped", listing) << name << Answer::drop();
            QTest::addRow("%s, not an object", listing) << name << list;
        }
    }
    void failedFetch() {
        QFETCH(QString, listing);
        QFETCH(Answer, answer);
        GeneralHelper helper;
        const std::map<QString, QString> endpoints = {
            {u"categories"_s, kvtest::MenuMaster + u"GetCategoryShopWise"_s},
            {u"choices"_s, kvtest::BulkEdit + u"GetChoicesWithOption"_s},
            {u"items"_s, kvtest::MenuMaster + u"GetItemDetailsByShopIdMaster"_s}};
        // The lambdas hold references to helper, a local of this function, so they must not
        // outlive it. Keeping them in a map lets the rest of the test treat the three listings
        // alike.
        const std::map<QString, std::function<kv::Status()>> fetches = {
            {u"categories"_s, [&] { return waitForTask(helper.getCategoryData()); }},
            {u"choices"_s, [&] { return waitForTask(helper.getChoicesData()); }},
            {u"items"_s, [&] { return waitForTask(helper.getItemData()); }}};
        // Each call builds a new pair with a copy of the listing and its count, so a value taken
        // before the failed fetch does not change with the helper.
        const std::map<QString, std::function<std::pair<Json, int>()>> state = {
            {u"categories"_s,
             [&] { return std::pair(helper.categoryListing(), helper.categoryCount()); }},
            {u"choices"_s,
             [&] { return std::pair(helper.choiceListing(), helper.choiceGroupCount()); }},
            {u"items"_s, [&] { return std::pair(helper.itemListing(), helper.itemGroupCount()); }}};
        // A good fetch comes first so that there is something to lose. The check that the count is
        // above 0 matters: starting from 0, a kept count could not be told from a reset one.
        QVERIFY(fetches.at(listing)().ok());
        const int before = state.at(listing)().second;
        QVERIFY(before > 0);

        const QString path = endpoints.at(listing);
        // The queued answer is used for the coming request in place of the standing one, which
        // served the first fetch. That way the same path succeeds once and then fails.
        m_fix->backend.queueAnswer(path, answer);
        // A fetch whose connection is dropped may be sent a second time. With a single drop
        // queued, that second try would get the shop's good answer and the fetch would succeed.
        if (answer.kind == Answer::Kind::Drop) m_fix->backend.queueAnswer(path, answer);
        // Created after the first fetch, so the signals of that successful load do not count
        // against the expected 0.
        QSignalSpy changed(&helper, &GeneralHelper::changed);
        QVERIFY(!fetches.at(listing)().ok());
        // The emptied listing is an empty JSON object, not null and not an empty array. Code that
        // reads a listing has to cope with this form while the count still shows the old number.
        QVERIFY(state.at(listing)().first == Json::object());
        QCOMPARE(state.at(listing)().second, before);
        QCOMPARE(changed.count(), 0);
    }

    // A change that gets no answer stops there: nothing fetched, nothing announced.
    void changeWithoutAnswer_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("variant add") << u"addVariantData"_s << u"AddUpdateVariant"_s;
        QTest::newRow("category add") << u"addCategoryData"_s << u"AddStoreCategory"_s;
        QTest::newRow("quick add") << u"quickAddStoreItem"_s << u"QuickAddStoreItem"_s;
        QTest::newRow("extra assignment") << u"assignExtraToItem"_s << u"AssignExtraToItem"_s;
    }
    void changeWithoutAnswer() {
        QFETCH(QString, operation);
        QFETCH(QString, endpoint);
        // A standing answer, not a queued one, so the connection is dropped however often the
        // request is tried.
        m_fix->backend.setAnswer(kvtest::MenuMaster + endpoint, Answer::drop());
        GeneralHelper helper;
        QSignalSpy changed(&helper, &GeneralHelper::changed);
        QVERIFY(!helperRuns().at(operation)(helper).ok());
        // How many tries were made is left open, but each must go to the change's own endpoint. A
        // listing request would fail the prefix check and be printed.
        for (const QString& request : requests())
            QVERIFY2(request.startsWith(u"MenuMaster/"_s + endpoint), qPrintable(request));
        QCOMPARE(changed.count(), 0);
        // The text "null" stands for no id received, both here and in addedItemId below. It is a
        // four-letter string, so a test for emptiness would not recognise it.
        QCOMPARE(helper.lastCategoryId(), u"null"_s);
        QCOMPARE(helper.addedItemId(), u"null"_s);
        // A lost connection shows no toast at this level, unlike a 500, for which refusedAdds
        // expects "Something Went Wrong".
        QVERIFY(m_fix->toasts.isEmpty());
    }

    // A status change or deletion without an answer is followed by the listing all the same.
    void deletionWithoutAnswerStillFetches() {
        m_fix->backend.setAnswer(kvtest::MenuMaster + u"DeleteCategory"_s, Answer::drop());
        GeneralHelper helper;
        QSignalSpy changed(&helper, &GeneralHelper::changed);
        // The status is ok although the deletion got no answer, since the listing fetched
        // afterwards succeeded. A caller cannot learn from this status whether the category was
        // deleted.
        QVERIFY(waitForTask(helper.deleteCategoryData(u"10"_s)).ok());
        // Looks at the last request alone, because the dropped deletion may have been tried more
        // than once and the length of the list is not fixed.
        QCOMPARE(requests().last(), u"MenuMaster/GetCategoryShopWise?ShopId=7"_s);
        // The count comes from the back end's listing, which still has both categories. The helper
        // does not take the entry out by itself.
        QCOMPARE(helper.categoryCount(), 2);
        QVERIFY(changed.count() > 0);
        QVERIFY(m_fix->toasts.isEmpty());
    }

    // Work started without waiting outlives a helper that goes away: it ends quietly.
    void helperGoneWhileWorkRuns_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("extra option") << u"addExtraCategoryItem"_s;
        QTest::newRow("quick add's item listing") << u"quickAddStoreItem"_s;
        QTest::newRow("edit's item listing") << u"editStoreItem"_s;
    }
    void helperGoneWhileWorkRuns() {
        QFETCH(QString, operation);
        // Held by pointer so that the test can destroy the helper at a chosen moment, while its
        // requests are still running.
        auto helper = std::make_unique<GeneralHelper>();
        (void)helperRuns().at(operation)(*helper);
        // Guards the test itself: with nothing in flight, destroying the helper would prove
        // nothing about unfinished work.
        QVERIFY(kv::httpRequestsInFlight() > 0);
        helper.reset();
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        // Continuations may still be queued when the last request ends. Running them here makes
        // any use of the destroyed helper happen inside this test and not in a later one.
        QCoreApplication::processEvents();
        // This matters for the extra option row, where the extras listing would normally follow
        // the add. Once the helper is gone the chain must stop before that fetch. The other two
        // rows deal with the item listing, so the check holds for them anyway.
        QVERIFY(m_fix->backend.requestsTo(kvtest::BulkEdit + u"GetExtraWithOption"_s).isEmpty());
    }

    // Refused adds: no category id kept and no listing fetched; a refused item add leaves ""
    // and the item listing is fetched all the same.
    void refusedAdds() {
        // A 500 is an answer, unlike a drop, and is handled differently: it brings up a toast, and
        // for the quick add it changes addedItemId and still leads to a fetch.
        m_fix->backend.setAnswer(kvtest::MenuMaster + u"AddStoreCategory"_s,
                                 Answer::withStatus(500));
        m_fix->backend.setAnswer(kvtest::MenuMaster + u"QuickAddStoreItem"_s,
                                 Answer::withStatus(500));
        GeneralHelper helper;
        QVERIFY(!waitForTask(helper.addCategoryData(u"Soups"_s)).ok());
        QCOMPARE(helper.lastCategoryId(), u"null"_s);
        QCOMPARE(requests(), QStringList{u"MenuMaster/AddStoreCategory"_s});

        // Without this, the list would still begin with the category request and the comparison
        // below would fail.
        m_fix->backend.clearRequests();
        QVERIFY(!helperRuns().at(u"quickAddStoreItem"_s)(helper).ok());
        // Qt treats a null string and an empty one as equal, so this accepts "". The value has
        // moved on from "null", the one changeWithoutAnswer finds after a drop, so the two
        // outcomes can be told apart.
        QCOMPARE(helper.addedItemId(), QString());
        QTRY_COMPARE(requests(),
                     (QStringList{u"MenuMaster/QuickAddStoreItem"_s,
                                  u"MenuMaster/GetItemDetailsByShopIdMaster?ShopId=7"_s}));
        // The toasts are not cleared between the two halves, so both refusals appear, one toast
        // each.
        QCOMPARE(m_fix->toasts,
                 (QStringList{u"Something Went Wrong"_s, u"Something Went Wrong"_s}));
    }

    // The picture path decides the request: none or "null" sends no picture.
    void quickAddPicture_data() {
        QTest::addColumn<std::optional<QString>>("path");
        QTest::addColumn<bool>("withPicture");
        QTest::newRow("none") << std::optional<QString>() << false;
        // The text "null" counts as no path, just like an absent value. Without that rule the
        // helper would try to read a picture file named null.
        QTest::newRow("text null") << std::optional<QString>(u"null"_s) << false;
        QTest::newRow("a file") << std::optional<QString>(u"dish.png"_s) << true;
    }
    void quickAddPicture() {
        QFETCH(std::optional<QString>, path);
        QFETCH(bool, withPicture);
        // The row carries a bare file name because no fixture exists while the rows are built. The
        // file is written here and its real path takes the name's place.
        if (withPicture) path = m_fix->writePicture(*path);
        GeneralHelper helper;
        QVERIFY(waitForTask(helper.quickAddStoreItem(u"10"_s, u""_s, u"Idli"_s, u"0"_s, path,
                                                     u"40"_s, u"1"_s))
                    .ok());
        QCOMPARE(helper.addedItemId(), u"41"_s);
        const auto sent = m_fix->backend.requestsTo(kvtest::MenuMaster + u"QuickAddStoreItem"_s);
        QCOMPARE(sent.size(), 1);
        const Json body = Json::parse(sent[0].body.toStdString());
        // Without a picture both keys must be absent from the body. This differs from an edit,
        // which sends base64Image as an empty string.
        QCOMPARE(body.contains("base64Image"), withPicture);
        QCOMPARE(body.contains("Item_Image"), withPicture);
        // The listing was started without waiting, so the count is polled until the two groups
        // from answerShop have arrived.
        QTRY_COMPARE(helper.itemGroupCount(), 2);
    }

    // Without a new picture the edit keeps the loaded item's picture unless it was removed.
    void editPictureName_data() {
        QTest::addColumn<bool>("pictureChanged");
        QTest::addColumn<bool>("newPicture");
        QTest::addColumn<QString>("sent");
        QTest::newRow("kept") << false << false << u"dosa.jpg"_s;
        QTest::newRow("removed") << true << false << QString();
        // The text is a reminder of the name's form and is never compared; this row's name is made
        // during the edit and checked by its length and ends.
        QTest::newRow("replaced") << true << true << u"item*.jpg"_s;
    }
    void editPictureName() {
        QFETCH(bool, pictureChanged);
        QFETCH(bool, newPicture);
        QFETCH(QString, sent);
        GeneralHelper helper;
        // Loading the item first gives the helper the name dosa.jpg, which the "kept" row must
        // then find in the edit's body. The edit call itself is not given that name.
        QVERIFY(waitForTask(helper.getItemDetails(u"12"_s)).ok());
        m_fix->backend.clearRequests();
        const std::optional<QString> path =
            newPicture ? std::optional<QString>(m_fix->writePicture(u"new.png"_s)) : std::nullopt;
        QVERIFY(waitForTask(helper.editStoreItem(u"10"_s, u""_s, Json::array(), Json::array(),
                                                 Json::array(), false, pictureChanged, false,
                                                 u"12"_s, u"Dosa"_s, u"0"_s, path, u"50"_s, u"1"_s))
                    .ok());
        const auto edits = m_fix->backend.requestsTo(kvtest::MenuMaster + u"EditStoreItem"_s);
        QCOMPARE(edits.size(), 1);
        const Json body = Json::parse(edits[0].body.toStdString());
        const QString picture = QString::fromStdString(body["Item_Image"].get<std::string>());
        if (newPicture) {
            // The fixed parts "item" and ".jpg" take 8 characters, which leaves 14 for the
            // generated middle.
            QCOMPARE(picture.size(), 22);
            QVERIFY(picture.startsWith(u"item") && picture.endsWith(u".jpg"));
            QVERIFY(!body["base64Image"].get<std::string>().empty());
        } else {
            // With no new picture the name alone decides: dosa.jpg keeps the old picture and an
            // empty name removes it. The picture data is sent as an empty string in both cases.
            QCOMPARE(picture, sent);
            QVERIFY(body["base64Image"] == Json(""));
        }
    }

    // Drags count the new index as before the entry is lifted out.
    void drags_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("target");
        // From 10 11 12 13 14 15, entry 11 is lifted from place 1 and dropped before place 4.
        // Lifting shifts the later entries up by one, so it lands at 4 - 1 = 3 and the order
        // becomes 10 12 13 11 14 15.
        QTest::newRow("down three") << 1 << 4 << u"10 12 13 11 14 15"_s << 1 << 3;
        // Dropping before the next place gives 3 - 1 = 2, where the entry already was. The order
        // stays and the change flag stays 0, so nothing needs saving.
        QTest::newRow("onto the next place") << 2 << 3 << u"10 11 12 13 14 15"_s << 0 << 2;
        // Moving up needs no correction, because the places before the lifted entry do not shift:
        // the target stays 0.
        QTest::newRow("up to the top") << 3 << 0 << u"13 10 11 12 14 15"_s << 1 << 0;
        QTest::newRow("to the end") << 0 << 6 << u"11 12 13 14 15 10"_s << 1 << 5;
        // Six entries have places 0 to 5, so a start of 6 names no entry and the drag is ignored.
        // By contrast, the row below shows that a too large destination is accepted and cut back
        // to the last place, 5.
        QTest::newRow("from outside") << 6 << 0 << u"10 11 12 13 14 15"_s << 0 << 0;
        QTest::newRow("far past the end") << 0 << 40 << u"11 12 13 14 15 10"_s << 1 << 5;
    }
    void drags() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, order);
        QFETCH(int, flag);
        QFETCH(int, target);
        // Six categories in place of the usual two give room for moves in both directions. This
        // must be set before getCategoryData runs.
        m_fix->backend.setAnswer(kvtest::MenuMaster + u"GetCategoryShopWise"_s,
                                 envelope(categories(6)));
        GeneralHelper helper;
        QVERIFY(waitForTask(helper.getCategoryData()).ok());
        helper.onReorder(from, to);
        QStringList ids;
        // Reads the order back from the listing itself, which shows that onReorder rearranges the
        // stored data. textOf turns the numeric ids into text for the comparison.
        for (const Json& entry : kv::CatalogueRecords::dataList(helper.categoryListing()))
            ids.append(kv::CatalogueRecords::textOf(entry, "id"));
        QCOMPARE(ids.join(u' '), order);
        QCOMPARE(helper.categoryOrderChanged(), flag);
        QCOMPARE(helper.reorderTargetIndex(), target);
        QCOMPARE(helper.categoryCount(), 6);
    }

    // One request per category in list order; "Changes Saved" only when all answered 200.
    void positionSave_data() {
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("requestCount");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("savedCount");
        // The data is null because the save is judged by whether each request was answered 200,
        // not by what came back.
        const Answer ok = envelope(nullptr);
        const QStringList wrong{u"Something Went Wrong"_s};
        QTest::newRow("all 200") << QList<Answer>{ok, ok, ok} << true << 3 << QStringList() << 0
                                 << 3;
        // A refusal in the middle does not stop the run: the third position is still sent, so 3
        // requests are expected. The flag returns to 1, which marks the order as still unsaved.
        QTest::newRow("one 500") << QList<Answer>{ok, Answer::withStatus(500), ok} << false << 3
                                 << wrong << 1 << 3;
        // A dropped position save goes out once and stops the rest.
        QTest::newRow("one dropped")
            << QList<Answer>{ok, Answer::drop()} << false << 2 << wrong << 1 << 3;
    }
    void positionSave() {
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, saved);
        QFETCH(int, requestCount);
        QFETCH(QStringList, toasts);
        QFETCH(int, flag);
        QFETCH(int, savedCount);
        const QString path = kvtest::MenuMaster + u"UpdateCategoryPosition"_s;
        m_fix->backend.setAnswer(kvtest::MenuMaster + u"GetCategoryShopWise"_s,
                                 envelope(categories(3)));
        // The answers are used up in request order, so the place of a failure in the row's list
        // decides which category's save it hits.
        for (const Answer& answer : std::as_const(answers))
            m_fix->backend.queueAnswer(path, answer);
        GeneralHelper helper;
        QVERIFY(waitForTask(helper.getCategoryData()).ok());
        // Moves the third category to the front: 10 11 12 becomes 12 10 11, the order in which the
        // saves must go out.
        helper.onReorder(2, 0);
        // The drag set the flag to 1. Clearing it means that a 1 found after the save was put back
        // by the failed save and is not left over from the drag.
        helper.setCategoryOrderChanged(0); // what the save button does
        m_fix->backend.clearRequests();

        QList<bool> coverShown;
        // Works out on each signal whether a busy cover would be visible: with a total of 3 it
        // shows at counts 1 and 2, but not at 0 or 3. While no total is set it counts as 0, which
        // keeps the condition false.
        connect(&helper, &GeneralHelper::changed, this, [&] {
            const int total = helper.positionTotal().value_or(0);
            coverShown.append(helper.savedPositionCount() > 0 &&
                              helper.savedPositionCount() <= total - 1);
        });
        // The null pointer stands for a missing parent window; this program runs without a GUI, so
        // there is no widget to pass.
        const kv::Status status = waitForTask(helper.getChangedCategory(QPointer<QWidget>()));
        QCOMPARE(status.ok(), saved);
        QCOMPARE(m_fix->banners, saved ? QStringList{u"Changes Saved"_s} : QStringList());
        QCOMPARE(m_fix->toasts, toasts);
        QCOMPARE(helper.categoryOrderChanged(), flag);
        // The count ends at 3 in all rows, even when a drop stopped the run after two requests.
        // The jump to the total ends the cover's condition; a count left at 1 or 2 would keep it
        // visible after a failure.
        QCOMPARE(helper.savedPositionCount(), savedCount);
        QCOMPARE(helper.positionTotal(), std::optional<int>(3));
        QVERIFY(!coverShown.isEmpty());
        QVERIFY2(!coverShown.last(), "the busy cover stays on");

        const auto sent = m_fix->backend.requestsTo(path);
        QCOMPARE(sent.size(), requestCount);
        const QStringList ids{u"12"_s, u"10"_s, u"11"_s};
        // Checks at most the first two bodies, because the dropped row sends no third one and the
        // short list of requests must not be overrun.
        for (int i = 0; i < sent.size() && i < 2; ++i) {
            const Json body = Json::parse(sent[i].body.toStdString());
            // The listing's ids are numbers but the request carries them as text, and JSON
            // comparison keeps the two apart: "12" is not equal to 12. Positions are text as well
            // and start at 1, so category 12 gets "1" and category 10 gets "2".
            QVERIFY(body["categoryList"][0]["category_id"] == Json(ids[i].toStdString()));
            QVERIFY(body["categoryList"][0]["position"] == Json(std::to_string(i + 1)));
        }
    }

    // The new option is sent and the extras fetched after the call has returned.
    void addExtraCategoryItemDoesNotWait() {
        GeneralHelper helper;
        QSignalSpy changed(&helper, &GeneralHelper::changed);
        helper.addExtraCategoryItem(u"8"_s, u"Cheese"_s, u"0"_s, u"1"_s, Json::array(), u"15"_s);
        // One signal is sent during the call itself, before any answer. It does not mean that the
        // option has been stored.
        QCOMPARE(changed.count(), 1);
        QVERIFY(m_fix->backend.requests().isEmpty());
        // The extras count is still 0 right after the call and becomes 1 once the listing from
        // answerShop has been read. Code using this method must react to a later change, not to
        // its return.
        QCOMPARE(helper.extraCategoryCount(), 0);
        QTRY_COMPARE(helper.extraCategoryCount(), 1);
        QCOMPARE(m_fix->toasts, QStringList{u"Extra Category Successfully Added"_s});
    }

    // The category upload keeps " " after a refusal and the name the back end stored after a 200.
    void categoryPictureName_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("name");
        QTest::newRow("stored") << envelope("cat41.jpg") << u"cat41.jpg"_s;
        // The name left after a refusal is a single space, not an empty string, so a check with
        // isEmpty would take it for a name.
        QTest::newRow("refused") << Answer::withStatus(500) << u" "_s;
        // An answer without a data field counts as success, and the missing value turns into the
        // text "null".
        QTest::newRow("no data") << Answer::json(Json{{"success", true}}) << u"null"_s;
    }
    void categoryPictureName() {
        QFETCH(Answer, answer);
        QFETCH(QString, name);
        m_fix->backend.setAnswer(kvtest::MenuMaster + u"CategoryImageUpload"_s, answer);
        GeneralHelper helper;
        // The upload needs the id of a category, which the helper keeps from the last add. Adding
        // first makes it 41, and the upload's body must carry it as the text "41".
        QVERIFY(waitForTask(helper.addCategoryData(u"Soups"_s)).ok());
        QCOMPARE(helper.lastCategoryId(), u"41"_s);
        // The upload reports ok in all three rows, the refused one included. The picture name is
        // what tells the outcomes apart.
        QVERIFY(waitForTask(helper.uploadCategoryImage(m_fix->writePicture(u"c.png"_s))).ok());
        QCOMPARE(helper.categoryImageName(), name);
        const auto uploads =
            m_fix->backend.requestsTo(kvtest::MenuMaster + u"CategoryImageUpload"_s);
        QCOMPARE(uploads.size(), 1);
        QVERIFY(Json::parse(uploads[0].body.toStdString())["id"] == Json("41"));
    }

    // The stock of one category is found by its id in text form.
    void stockOfOneCategory_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("items");
        QTest::newRow("number id") << u"10"_s << true << 1;
        QTest::newRow("text id") << u"11"_s << true << 2;
        // The expected 2 belongs to category 11, loaded at the start of the test: a category that
        // is not found leaves the previous stock list in place.
        QTest::newRow("unknown") << u"99"_s << false << 2;
    }
    void stockOfOneCategory() {
        QFETCH(QString, category);
        QFETCH(bool, found);
        QFETCH(int, items);
        GeneralHelper helper;
        // Fills the list before the call under test, so that the unknown category has something to
        // leave untouched. The spy is created afterwards and does not see this load.
        QVERIFY(waitForTask(helper.getInventoryItemsDetailsByCategory(u"11"_s)).ok());
        QSignalSpy changed(&helper, &GeneralHelper::changed);
        QCOMPARE(waitForTask(helper.getInventoryItemsDetailsByCategory(category)).ok(), found);
        QCOMPARE(static_cast<int>(helper.stockItemList().size()), items);
        // A missing category sends no signal, so a listener does not hear about it; the result and
        // stockCategoryMissing are the ways to find out.
        QCOMPARE(changed.count(), found ? 1 : 0);
        QCOMPARE(helper.stockCategoryMissing(), !found);
    }

    // A new shop id reaches the helper and its requests only through setShopId.
    void shopIdChange() {
        GeneralHelper helper;
        // Changes the stored preference alone. The helper already holds "7" and goes on using it,
        // as the first variant request shows.
        QVERIFY(kv::AppPref::setShopId(u"8"_s));
        QCOMPARE(helper.shopId(), std::optional<QString>(u"7"_s));
        QVERIFY(waitForTask(helper.getVarientData()).ok());
        // Takes no argument because it reads the stored preference again. Whoever changes the shop
        // must call it on helpers that already exist, or their requests keep the old ShopId.
        helper.setShopId();
        QCOMPARE(helper.shopId(), std::optional<QString>(u"8"_s));
        QVERIFY(waitForTask(helper.getVarientData()).ok());
        QCOMPARE(requests(), (QStringList{u"MenuMaster/GetVariantList?ShopId=7"_s,
                                          u"MenuMaster/GetVariantList?ShopId=8"_s}));
    }
};

// Starts a QCoreApplication, which provides the event loop for the requests but no widgets. The
// moc include that follows is needed because a class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(GeneralHelperTest)
#include "general_helper_test.moc"
