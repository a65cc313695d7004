// The checks and totals of a stock save, for items with and without variants, and the figures
// the stock pages read.
#include "reports/stock_figures.h"
#include "reports/stock_save.h"
#include "support/json_metatype.h"

#include <QTest>

#include <limits>

using Json = nlohmann::ordered_json;
using kv::StockSave;
using kv::StockTotal;

namespace {

// "F:<toast>" for a refused plan, else "<size>=<total>" per insert, in order.
QString shown(const StockSave::Plan& plan) {
    // The plan holds either a refusal message or the list of totals, and get_if gives null when it
    // is not the message, so the list is only read after that check.
    if (const auto* message = std::get_if<QString>(&plan)) return u"F:"_qs + *message;
    QStringList totals;
    // The item id comes before the size id, and an item without variants has size id 0: item 31
    // reaching 10 reads "31/0=10", two variants read "40/1=7 40/2=2".
    for (const StockTotal& total : std::get<QList<StockTotal>>(plan))
        totals << u"%1/%2=%3"_qs.arg(total.itemId).arg(total.sizeId).arg(total.total);
    return totals.join(u' ');
}

Json item(const Json& stock) {
    Json entry = {{"item_Id", 31},
                  {"item_Name", "Tea"},
                  {"is_size_available", 0},
                  {"price", 20},
                  {"foodItemSizeList", Json::array()}};
    // A discarded stock leaves the key out altogether, which is a different input from a null or 0
    // under that key.
    if (!stock.is_discarded()) entry["curr_stock"] = stock;
    return entry;
}

// Variants S (id 1) and M (id 2) with the given stocks; a discarded value leaves it out.
Json sized(const Json& small, const Json& medium) {
    Json sizes = Json::array();
    int id = 0;
    for (const Json& stock : {small, medium}) {
        // Braced lists are evaluated left to right, so the name already sees the raised id: the
        // first pass gives id 1 and "S", the second id 2 and "M".
        Json size = {{"size_id", ++id}, {"size_name", id == 1 ? "S" : "M"}, {"net_Price", 100}};
        if (!stock.is_discarded()) size["curr_stock"] = stock;
        sizes.push_back(size);
    }
    return {{"item_Id", 40}, {"item_Name", "Pizza"}, {"is_size_available", 1},
            {"price", 0},    {"curr_stock", 0},      {"foodItemSizeList", sizes}};
}

// Marks "no curr_stock key" for the two builders above; it is a kind of its own in the JSON
// library, so it can't be confused with null or a number.
const Json Absent = Json(Json::value_t::discarded);

} // namespace

// Qt Test runs each _data function first and then its test once per row. The save rows feed stocks
// and typed text to StockSave and compare the plan, flattened by shown(), with one string; search
// and writeStock check the stock figures directly on JSON.
class StockSaveTest : public QObject {
    Q_OBJECT
private slots:
    void itemWithoutVariants_data() {
        QTest::addColumn<Json>("current");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("outcome");
        // A stored -1 means never stocked and counts from 0, so 10 gives 10 and not 9.
        QTest::newRow("never stocked") << Json(-1) << u"10"_qs << u"31/0=10"_qs;
        QTest::newRow("adds to the stock") << Json(10) << u"5"_qs << u"31/0=15"_qs;
        QTest::newRow("leading zeros") << Json(10) << u"007"_qs << u"31/0=17"_qs;
        QTest::newRow("no stock key") << Absent << u"4"_qs << u"31/0=4"_qs;
        QTest::newRow("stock as text") << Json("8") << u"2"_qs << u"31/0=10"_qs;
        // All digits but too large for 64 bits: the entry passes the character check and adds 0,
        // leaving 10.
        QTest::newRow("past 64 bits counts 0")
            << Json(10) << u"99999999999999999999"_qs << u"31/0=10"_qs;
        QTest::newRow("empty") << Json(10) << QString() << u"F:Please enter value..!!"_qs;
        // Signs, spaces and points are refused here though variants accept a sign; the last value
        // is an Arabic-Indic three, so a digit outside ASCII is refused too.
        for (const char* refused : {"12a", "-3", "1.5", " 5", "+5", "٣"})
            QTest::addRow("refused %s", refused)
                << Json(10) << QString::fromUtf8(refused) << u"F:Enter valid characters..!!"_qs;
        // Here the entry fits but the sum does not: the largest 64-bit value plus 1 is refused
        // instead of wrapping round.
        QTest::newRow("total past 64 bits") << Json(std::numeric_limits<std::int64_t>::max())
                                            << u"1"_qs << u"F:Enter valid characters..!!"_qs;
    }
    void itemWithoutVariants() {
        QFETCH(Json, current);
        QFETCH(QString, entry);
        QFETCH(QString, outcome);
        QCOMPARE(shown(StockSave::forItem(item(current), entry)), outcome);
        // The variant list holds "1" to show that it is ignored for an item without variants:
        // counted in, 10 and "5" would not end at 15.
        QCOMPARE(shown(StockSave::forEntries(item(current), entry, {u"1"_qs})), outcome);
    }

    // Every variant is sent, those left empty too; letters count as 0, a sign is allowed, and a
    // never stocked variant counts from 0.
    void itemWithVariants_data() {
        QTest::addColumn<Json>("small");
        QTest::addColumn<Json>("medium");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("one filled")
            << Json(4) << Json(2) << QStringList{u"3"_qs, QString()} << u"40/1=7 40/2=2"_qs;
        QTest::newRow("absent stock counts 0")
            << Json(2) << Absent << QStringList{u"4"_qs, QString()} << u"40/1=6 40/2=0"_qs;
        QTest::newRow("never stocked counts 0")
            << Json(-1) << Json(5) << QStringList{u"3"_qs, u"1"_qs} << u"40/1=3 40/2=6"_qs;
        // Text that counts as 0 is still not empty, so the save goes ahead with 4 unchanged
        // instead of asking for a value.
        QTest::newRow("letters count 0")
            << Json(4) << Absent << QStringList{u"abc"_qs, QString()} << u"40/1=4 40/2=0"_qs;
        QTest::newRow("negative lowers")
            << Json(5) << Json(1) << QStringList{u"-2"_qs, u"+1"_qs} << u"40/1=3 40/2=2"_qs;
        QTest::newRow("past 64 bits counts 0")
            << Json(5) << Json(1) << QStringList{u"99999999999999999999"_qs, QString()}
            << u"40/1=5 40/2=1"_qs;
        QTest::newRow("all empty") << Json(4) << Json(2) << QStringList{QString(), QString()}
                                   << u"F:Please enter value..!!"_qs;
        // One bad variant refuses the whole plan: S would reach 5, but M would fall to 2 - 3 = -1.
        QTest::newRow("below nothing") << Json(4) << Json(2) << QStringList{u"1"_qs, u"-3"_qs}
                                       << u"F:Enter valid characters..!!"_qs;
        QTest::newRow("down to nothing")
            << Json(4) << Json(2) << QStringList{u"-4"_qs, QString()} << u"40/1=0 40/2=2"_qs;
        // A field missing from the list is treated like an empty one, so M keeps its 2.
        QTest::newRow("fewer fields")
            << Json(4) << Json(2) << QStringList{u"1"_qs} << u"40/1=5 40/2=2"_qs;
    }
    void itemWithVariants() {
        QFETCH(Json, small);
        QFETCH(Json, medium);
        QFETCH(QStringList, entries);
        QFETCH(QString, outcome);
        QCOMPARE(shown(StockSave::forVariants(sized(small, medium), entries)), outcome);
        // The single entry is empty here and must not matter, or the filled rows would be refused
        // for a missing value.
        QCOMPARE(shown(StockSave::forEntries(sized(small, medium), QString(), entries)), outcome);
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("lower finds any case")
            << u"tik"_qs << QStringList{u"Chicken Tikka"_qs, u"TIKKA ROLL"_qs};
        QTest::newRow("empty finds all")
            << QString() << QStringList{u"Chicken Tikka"_qs, u"TIKKA ROLL"_qs, u"Tea"_qs};
        // "Large" stands only in size_name, and the search is given item_name as its key, so
        // nothing is found.
        QTest::newRow("size name only") << u"large"_qs << QStringList{};
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        const Json rows = Json::parse(R"([{"item_name":"Chicken Tikka","size_name":"Large"},)"
                                      R"({"item_name":"TIKKA ROLL","size_name":null},)"
                                      R"({"item_name":"Tea","size_name":null}])");
        QStringList names;
        for (const Json& row : kv::stockfigures::matching(rows, "item_name", text))
            names << QString::fromStdString(row["item_name"].get<std::string>());
        // Comparing the lists whole also checks that matches keep the order of the rows.
        QCOMPARE(names, found);
    }

    // A saved total lands on the item or on its one variant, in a list and in a listing.
    void writeStock() {
        Json listing = {
            {"data",
             Json::array({{{"id", 1}, {"item_list", Json::array({item(3), sized(4, 2)})}}})}};
        // Size id 2 picks the second variant of item 40, while size id 0 in the next call picks
        // item 31's own stock.
        QVERIFY(kv::stockfigures::writeListingStock(listing, 40, 2, 9));
        QVERIFY(kv::stockfigures::writeListingStock(listing, 31, 0, 7));
        // Item 40 has no size 3, so the write reports false.
        QVERIFY(!kv::stockfigures::writeListingStock(listing, 40, 3, 1));
        const Json& items = listing["data"][0]["item_list"];
        // The dumped text shows the JSON type as well: a total stored as text would read "7" with
        // its quotes.
        QCOMPARE(QString::fromStdString(items[0]["curr_stock"].dump()), u"7"_qs);
        // The variant beside the written one keeps its 4, and the last check shows that item 40's
        // own stock stays 0.
        QCOMPARE(QString::fromStdString(items[1]["foodItemSizeList"][0]["curr_stock"].dump()),
                 u"4"_qs);
        QCOMPARE(QString::fromStdString(items[1]["foodItemSizeList"][1]["curr_stock"].dump()),
                 u"9"_qs);
        QCOMPARE(QString::fromStdString(items[1]["curr_stock"].dump()), u"0"_qs);
    }
};

QTEST_GUILESS_MAIN(StockSaveTest)
#include "stock_save_test.moc"
