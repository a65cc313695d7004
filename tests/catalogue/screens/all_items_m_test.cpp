// The phone items tab against the demo shop at phone width: its rows as the desktop list draws
// them, the price text, the search, the switch and its reload, the phone editor with the reload
// on its close, the delete sheet that waits for the answer, the empty shop, and how it looks in
// English and Arabic.
#include "products_lists_fixture.h"

#include "catalogue/item_rows.h"
#include "catalogue/screens/all_items.h"
#include "catalogue/screens/all_items_m.h"
#include "catalogue/screens/item_row.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/not_found.h"

using namespace prodlists;
using kv::ListPane;

namespace {

// The item listing of the demo shop with one item changed, for the next listing request only.
Json itemsListingWith(const Json& listing, qint64 itemId, const char* key, const Json& value) {
    Json changed = listing;
    for (Json& group : changed)
        for (Json& item : group["item_list"])
            if (item["item_Id"] == itemId) item[key] = value;
    return changed;
}

} // namespace

class AllItemsMTest : public QObject {
    Q_OBJECT

    static QStringList rows(const ListsRun& run) { return run.shownIds(t("itemRow_")); }
    static kv::ItemRow* row(const ListsRun& run, const char* id) {
        return run.shown<kv::ItemRow>(t("itemRow_") + t(id));
    }
    static QStringList routes(const ListsRun& run) {
        QStringList names;
        for (kv::Route* route : run.navigator()->routes())
            names << (route->widget() ? route->widget()->objectName() : t("<gone>"));
        return names;
    }
    // What a person reads on a row: name, category, price and the switch's position.
    static QString rowFace(const ListsRun& run, kv::ItemRow* line) {
        if (!line) return t("<none>");
        return run.labelIn(line, "itemRowName") + u'|' + run.labelIn(line, "itemRowCategory") +
               u'|' + run.labelIn(line, "itemRowPrice") + u'|' +
               (line->findChild<CustomSwitch*>(t("itemRowSwitch"))->value() ? t("on") : t("off"));
    }

private slots:
    void initTestCase() { KitFonts::install(); }

    // Busy until the listing is in, then every item of every category in the listing's order,
    // each as the desktop list draws it, under the phone's search hint.
    void rowsAsTheDesktopDrawsThem() {
        ListsRun run;
        run.catalogue->delay(t("GetItemDetailsByShopIdMaster"), 1500);
        auto* tab = run.open(new kv::AllItemsM, kvtest::phoneWindow);
        QCOMPARE(tab->objectName(), t("AllItemsM"));
        QCOMPARE(tab->pane()->shown(), ListPane::Shown::Busy);
        run.answered();
        QCOMPARE(run.queriesSent(), QStringList{t("GetItemDetailsByShopIdMaster?ShopId=101")});
        QCOMPARE(rows(run), (QStringList{t("101"), t("102"), t("201"), t("301")}));
        QCOMPARE(run.shown<QLineEdit>("allItemsSearch")->placeholderText(), t("Search Item here"));
        QStringList phone;
        for (const char* id : {"101", "102", "201", "301"})
            phone << rowFace(run, row(run, id));

        // The desktop list over the same cache, in a window of its own.
        QWidget desktop;
        auto* layout = new QVBoxLayout(&desktop);
        auto* list = new kv::AllItems;
        layout->addWidget(list);
        desktop.resize(kvtest::desktopWindow);
        desktop.show();
        run.answered();
        QStringList wide;
        for (const char* id : {"101", "102", "201", "301"})
            wide << rowFace(run, list->findChild<kv::ItemRow*>(t("itemRow_") + t(id)));
        QCOMPARE(phone, wide);
        QCOMPARE(phone.first(), t("Masala Tea|Beverages|20|on"));
    }

    // The price a row shows: the price's text, or the first variant's "net_Price" when the
    // price reads 0 and the item has variants.
    void priceText_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("sizes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a price") << t("30.5") << t("[]") << t("30.5");
        QTest::newRow("a whole real keeps .0") << t("120.0") << t("[]") << t("120.0");
        QTest::newRow("0 with variants")
            << t("0") << t(R"([{"net_Price":199},{"net_Price":299}])") << t("199");
        QTest::newRow("text 0 with variants")
            << t("\"0\"") << t(R"([{"net_Price":99.5}])") << t("99.5");
        QTest::newRow("0 without variants") << t("0") << t("[]") << t("0");
        QTest::newRow("0.0 is not 0") << t("0.0") << t(R"([{"net_Price":199}])") << t("0.0");
        QTest::newRow("a price with variants")
            << t("150") << t(R"([{"net_Price":199}])") << t("150");
    }
    void priceText() {
        QFETCH(QString, price);
        QFETCH(QString, sizes);
        QFETCH(QString, shown);
        ListsRun run;
        Json listing = itemsListingWith(run.catalogue->itemListing(), 102, "price",
                                        Json::parse(price.toStdString()));
        listing =
            itemsListingWith(listing, 102, "foodItemSizeList", Json::parse(sizes.toStdString()));
        run.catalogue->script(t("GetItemDetailsByShopIdMaster"),
                              kvtest::Answer::json(kvtest::newApiEnvelope(listing)));
        run.open(new kv::AllItemsM, kvtest::phoneWindow);
        run.answered();
        QCOMPARE(run.labelIn(row(run, "102"), "itemRowPrice"), shown);
    }

    // Under three characters every item; from three on, the names holding the text in any case,
    // in the listing's order; no match says so under the search box.
    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        const QStringList all{t("101"), t("102"), t("201"), t("301")};
        QTest::newRow("two characters") << t("zz") << all;
        QTest::newRow("three, any case") << t("tEa") << QStringList{t("101")};
        QTest::newRow("inside names") << t("ffe") << QStringList{t("102")};
        QTest::newRow("no match") << t("Sushi") << QStringList();
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        ListsRun run;
        auto* tab = run.open(new kv::AllItemsM, kvtest::phoneWindow);
        run.answered();
        run.search("allItems", text);
        QCOMPARE(rows(run), ids);
        if (ids.isEmpty()) {
            QCOMPARE(tab->pane()->shown(), ListPane::Shown::NoMatch);
            QCOMPARE(run.shown<QLabel>("allItemsNoMatch")->text(), t("No such Item Found!"));
        }
        QVERIFY(run.queriesSent().size() == 1); // the search sends nothing
    }

    // The switch reads the status as last fetched: on only for 1; a tap sends "1" for 0, else
    // "0", behind the busy animation, and the tab then shows the listing fetched again.
    void switchSendsAndReloads_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("shownOn");
        QTest::addColumn<QString>("sent");
        QTest::newRow("on") << 1 << true << t("0");
        QTest::newRow("off") << 0 << false << t("1");
        QTest::newRow("another status") << 2 << false << t("0");
    }
    void switchSendsAndReloads() {
        QFETCH(int, status);
        QFETCH(bool, shownOn);
        QFETCH(QString, sent);
        ListsRun run;
        run.catalogue->script(t("GetItemDetailsByShopIdMaster"),
                              kvtest::Answer::json(kvtest::newApiEnvelope(itemsListingWith(
                                  run.catalogue->itemListing(), 301, "status", status))));
        auto* tab = run.open(new kv::AllItemsM, kvtest::phoneWindow);
        run.answered();
        auto* toggle = row(run, "301")->findChild<CustomSwitch*>(t("itemRowSwitch"));
        QCOMPARE(toggle->value(), shownOn);
        run.backend.clearRequests();
        run.catalogue->delay(t("ChangeStoreItemStatus"), 300);
        run.click(toggle);
        QCOMPARE(tab->pane()->shown(), ListPane::Shown::Busy);
        run.answered();
        QCOMPARE(run.queriesSent().first(), t("ChangeStoreItemStatus?ItemId=301&status=") + sent);
        QVERIFY(run.queriesSent().mid(1).contains(t("GetItemDetailsByShopIdMaster?ShopId=101")));
        QCOMPARE(tab->pane()->shown(), ListPane::Shown::Rows);
        const bool storedOn = run.storedStatus(301) == 1;
        QCOMPARE(storedOn, sent == u"1");
        QCOMPARE(row(run, "301")->findChild<CustomSwitch*>(t("itemRowSwitch"))->value(), storedOn);
    }

    // Edit opens the phone editor with the item, never the desktop one; its close reloads.
    void editOpensThePhoneEditor() {
        ListsRun run;
        run.open(new kv::AllItemsM, kvtest::phoneWindow);
        run.answered();
        run.backend.clearRequests();
        run.click(row(run, "201")->findChild<QWidget*>(t("itemRowEdit")));
        QCOMPARE(routes(run), (QStringList{t("AllItemsM"), t("EditItemM")}));
        run.answered();
        QVERIFY(run.queriesSent().contains(t("GetItemDetailsByItemId?item_id=201&ShopId=101")));
        run.backend.clearRequests();
        run.click("editItemBarBack");
        run.answered();
        QCOMPARE(routes(run), QStringList{t("AllItemsM")});
        QCOMPARE(run.queriesSent(), QStringList{t("GetItemDetailsByShopIdMaster?ShopId=101")});
    }

    // The delete sheet: Cancel sends nothing; Delete keeps the sheet (and the old rows) until
    // the back end has answered, then the tab shows the items fetched again.
    void deleteKeepsTheSheetUntilAnswered() {
        ListsRun run;
        run.open(new kv::AllItemsM, kvtest::phoneWindow);
        run.answered();
        run.backend.clearRequests();
        run.click(row(run, "102")->findChild<QWidget*>(t("itemRowDelete")));
        QCOMPARE(routes(run), (QStringList{t("AllItemsM"), t("deleteBottomSheet")}));
        QCOMPARE(run.shown<QLabel>("deleteSheetTitle")->text(), t("Delete Item"));
        run.click("deleteSheetCancel");
        run.answered();
        QCOMPARE(routes(run), QStringList{t("AllItemsM")});
        QVERIFY(run.queriesSent().isEmpty());

        run.catalogue->delay(t("DeleteStoreItem"), 2000);
        run.click(row(run, "102")->findChild<QWidget*>(t("itemRowDelete")));
        run.click("deleteSheetDelete");
        QTest::qWait(300);
        QCOMPARE(routes(run), (QStringList{t("AllItemsM"), t("deleteBottomSheet")}));
        QVERIFY(rows(run).contains(t("102")));
        run.answered();
        QCOMPARE(routes(run), QStringList{t("AllItemsM")});
        QCOMPARE(run.queriesSent().first(), t("DeleteStoreItem?ItemId=102&shop_id=101"));
        QCOMPARE(rows(run), (QStringList{t("101"), t("201"), t("301")}));
        QCOMPARE(run.serviceToasts.size(), 1);
    }

    void emptyShop() {
        ListsRun run;
        run.catalogue->script(t("GetItemDetailsByShopIdMaster"),
                              kvtest::Answer::json(kvtest::newApiEnvelope(Json::array())),
                              Times::Always);
        auto* tab = run.open(new kv::AllItemsM, kvtest::phoneWindow);
        run.answered();
        QCOMPARE(tab->pane()->shown(), ListPane::Shown::NotFound);
        QCOMPARE(run.shown<NotFound>("allItemsNotFound")->text(), t("NO ITEM FOUND"));
        QVERIFY(!run.shown("allItemsSearch"));
    }

    void snapshots_data() {
        QTest::addColumn<int>("direction");
        QTest::newRow("ltr") << int(Qt::LeftToRight);
        QTest::newRow("rtl") << int(Qt::RightToLeft);
    }
    void snapshots() {
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        const QString side = dir == Qt::RightToLeft ? t("rtl") : t("ltr");
        ListsRun run;
        // A long name shows cut on its one line.
        run.catalogue->script(t("GetItemDetailsByShopIdMaster"),
                              kvtest::Answer::json(kvtest::newApiEnvelope(itemsListingWith(
                                  run.catalogue->itemListing(), 301, "item_Name",
                                  "Hyderabadi Dum Veg Biryani with Raita and Salan"))));
        // The language comes first, as in the application: the tab takes its texts when made.
        ListsRun::useDirection(dir);
        run.open(new kv::AllItemsM, kvtest::phoneWindow, dir);
        run.answered();
        run.picturesSettled();
        QVERIFY(kvtest::saveSnapshot(run.window(), t("all_items_m-phone-") + side).ok());
        run.click(row(run, "101")->findChild<QWidget*>(t("itemRowDelete")));
        QVERIFY(kvtest::saveSnapshot(run.window(), t("all_items_m_delete-phone-") + side).ok());
        run.click("deleteSheetCancel");
        run.search("allItems", t("Sushi"));
        QVERIFY(kvtest::saveSnapshot(run.window(), t("all_items_m_no_match-phone-") + side).ok());
        run.answered();
    }
};

QTEST_MAIN(AllItemsMTest)
#include "all_items_m_test.moc"
