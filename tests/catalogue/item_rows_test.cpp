// What the item lists read off an item: the price shown, the switch of each list, the local
// patch of a switched item; and which list and add form each tab key of the catalogue page shows.
#include "catalogue/item_rows.h"
#include "catalogue/products_tabs.h"
#include "support/json_metatype.h"

#include <QTest>

using Json = nlohmann::ordered_json;
using kv::ItemRows;
using kv::ItemSwitchRule;
using kv::ProductsTabs;

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds a variant list in the order the prices are given, with ids counting up from 11:
// sizes({199, 349}) yields size_id 11 at 199 and size_id 12 at 349. The order matters to the price
// rows below, which expect the first entry to be used.
Json sizes(std::initializer_list<Json> prices) {
    Json list = Json::array();
    int id = 11;
    for (const Json& price : prices)
        list.push_back({{"size_id", id++}, {"size_name", "Size"}, {"net_Price", price}});
    return list;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data", so the two names of a pair must change together. The slots share no state; each
// builds its own JSON.
class ItemRowsTest : public QObject {
    Q_OBJECT
private slots:
    void priceText_data() {
        QTest::addColumn<Json>("item");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain price") << Json{{"price", 120}} << u"120"_s;
        QTest::newRow("a real keeps its text form") << Json{{"price", 12.5}} << u"12.5"_s;
        // Two variants with different prices show that the first is taken: 199 is expected, not
        // 349.
        QTest::newRow("zero with variants: the first variant's")
            << Json{{"price", 0}, {"foodItemSizeList", sizes({199, 349})}} << u"199"_s;
        // The price is the text "0" here, not the number, and must fall through to the variant
        // just the same.
        QTest::newRow("text zero with variants")
            << Json{{"price", "0"}, {"foodItemSizeList", sizes({45.5})}} << u"45.5"_s;
        // Only a text form of exactly "0" counts; 0.0 reads "0.0".
        QTest::newRow("0.0 is shown as it is")
            << Json{{"price", 0.0}, {"foodItemSizeList", sizes({199})}} << u"0.0"_s;
        QTest::newRow("non-zero price wins over variants")
            << Json{{"price", 150}, {"foodItemSizeList", sizes({199})}} << u"150"_s;
        QTest::newRow("zero without variants") << Json{{"price", 0}} << u"0"_s;
        // An empty list has no first variant to read, so the item's own zero is shown.
        QTest::newRow("zero with an empty variant list")
            << Json{{"price", 0}, {"foodItemSizeList", Json::array()}} << u"0"_s;
        // A missing price reads as the text "null", not as an empty string.
        QTest::newRow("no price") << Json::object() << u"null"_s;
    }
    void priceText() {
        QFETCH(Json, item);
        QFETCH(QString, shown);
        QCOMPARE(ItemRows::priceText(item), shown);
    }

    // Each list's switch: the position it shows for a status, and the status a tap sends.
    void switchRules_data() {
        // These numbers exist only in this test; switchRules() turns them into a rule, and a
        // number other than 0 or 1 ends up as the category rule.
        QTest::addColumn<int>("list"); // 0 all products, 1 items, 2 items of one category
        QTest::addColumn<Json>("status");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("sends");
        // The values are typed as Json because a row's value must have the type of its column; a
        // bare 1 would be streamed as int. The absent status is represented by JSON null.
        const Json one = 1, zero = 0, two = 2, text = "1", none = nullptr;
        QTest::newRow("products 1") << 0 << one << true << u"0"_s;
        QTest::newRow("products 0") << 0 << zero << false << u"1"_s;
        QTest::newRow("products 2: on unless 0") << 0 << two << true << u"0"_s;
        // This list only asks whether the status is zero, so the text "1" and null both count as
        // on.
        QTest::newRow("products text 1") << 0 << text << true << u"0"_s;
        QTest::newRow("products absent") << 0 << none << true << u"0"_s;
        QTest::newRow("items 1") << 1 << one << true << u"0"_s;
        QTest::newRow("items 0") << 1 << zero << false << u"1"_s;
        // The position and the status sent are not simply opposites: with 2 the switch is off, yet
        // a tap sends "0". Only a status of 0 makes this list send "1".
        QTest::newRow("items 2: off, sends 0") << 1 << two << false << u"0"_s;
        // The comparison is strict about type: the text "1" is not the number 1, so it behaves
        // like 2 above.
        QTest::newRow("items text 1: not the number") << 1 << text << false << u"0"_s;
        QTest::newRow("category 1") << 2 << one << true << u"0"_s;
        QTest::newRow("category 0") << 2 << zero << false << u"1"_s;
        // The category list also shows 2 as off but sends "1", which is where it differs from the
        // items list.
        QTest::newRow("category 2: off, sends 1") << 2 << two << false << u"1"_s;
        QTest::newRow("category text 1") << 2 << text << false << u"1"_s;
    }
    void switchRules() {
        QFETCH(int, list);
        QFETCH(Json, status);
        QFETCH(bool, on);
        QFETCH(QString, sends);
        const ItemSwitchRule rule = list == 0   ? ItemSwitchRule::allProducts()
                                    : list == 1 ? ItemSwitchRule::allItems()
                                                : ItemSwitchRule::categoryItems();
        QCOMPARE(rule.isOn(status), on);
        QCOMPARE(rule.statusToSend(status), sends);
    }

    // Two entry points are covered: patchListingStatus takes the whole answer with its groups
    // under "data", patchStatus takes a bare array of rows. Both change the JSON in place and are
    // expected to return 1 for a matching row and 0 when none matches.
    void patchReachesGroupsAndFlatLists() {
        Json listing = {
            {"data",
             Json::array({{{"cate_name", "Tea"},
                           {"item_list", Json::array({{{"item_Id", 101}, {"status", 1}},
                                                      {{"item_Id", 102}, {"status", 1}}})}},
                          {{"cate_name", "Pizza"},
                           {"item_list", Json::array({{{"item_Id", "201"}, {"status", 1}}})}}})}};
        // The id is passed as text while the row holds the number 102, so matching has to bridge
        // the two types.
        QCOMPARE(ItemRows::patchListingStatus(listing, QStringLiteral("102"), 0), 1);
        QVERIFY(listing["data"][0]["item_list"][1]["status"] == Json(0));
        // The neighbour in the same group keeps its status; only the matching row may change.
        QVERIFY(listing["data"][0]["item_list"][0]["status"] == Json(1));
        // An id sent as text matches the same way.
        QCOMPARE(ItemRows::patchListingStatus(listing, QStringLiteral("201"), 0), 1);
        Json flat = Json::array({{{"item_Id", 101}, {"status", 0}}});
        QCOMPARE(ItemRows::patchStatus(flat, QStringLiteral("101"), 1), 1);
        QVERIFY(flat[0]["status"] == Json(1));
        QCOMPARE(ItemRows::patchStatus(flat, QStringLiteral("999"), 1), 0);
        // An object without "data" must give 0 and not throw.
        Json empty = Json::object();
        QCOMPARE(ItemRows::patchListingStatus(empty, QStringLiteral("101"), 1), 0);
    }

    // The keys are fixed English texts; an unknown key shows the extras.
    void tabKeys_data() {
        // The enums travel as int and are cast back to int for the comparison, so a failure prints
        // plain numbers.
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("form");
        using L = ProductsTabs::List;
        using F = ProductsTabs::Form;
        QTest::newRow("All") << u"All"_s << int(L::All) << int(F::Item);
        QTest::newRow("Items") << u"Items"_s << int(L::Items) << int(F::Item);
        QTest::newRow("Categories") << u"Categories"_s << int(L::Categories) << int(F::Category);
        QTest::newRow("Variant") << u"Variant"_s << int(L::Variant) << int(F::Variant);
        QTest::newRow("Choices") << u"Choices"_s << int(L::Choices) << int(F::Choices);
        QTest::newRow("Extras") << u"Extras"_s << int(L::Extras) << int(F::Extras);
        // Passing the translated label where the key is expected gives the extras list and form,
        // with no error to point out the mistake.
        QTest::newRow("a label is no key") << u"الكل"_s << int(L::Extras) << int(F::Extras);
        QTest::newRow("case matters") << u"all"_s << int(L::Extras) << int(F::Extras);
    }
    void tabKeys() {
        QFETCH(QString, key);
        QFETCH(int, list);
        QFETCH(int, form);
        QCOMPARE(int(ProductsTabs::listFor(key)), list);
        QCOMPARE(int(ProductsTabs::formFor(key)), form);
    }
    void tabsInOrder() {
        QStringList keys;
        for (const auto& tab : ProductsTabs::tabs())
            keys << QString::fromLatin1(tab.key);
        // Comparing the whole list checks spelling, number and order together, so adding or moving
        // a tab has to be reflected here.
        QCOMPARE(keys, (QStringList{u"All"_s, u"Items"_s, u"Categories"_s, u"Variant"_s,
                                    u"Choices"_s, u"Extras"_s}));
        QCOMPARE(ProductsTabs::firstKey(), QStringLiteral("All"));
    }
};

// Runs without a GUI application object, so no slot here may create a widget.
QTEST_GUILESS_MAIN(ItemRowsTest)
#include "item_rows_test.moc"
