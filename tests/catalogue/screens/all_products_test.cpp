// The all-products list against the demo shop: collapsible groups with prices, the search by
// category name, the redraw rule, the two kinds of switch (unawaited, patched into the cache),
// the empty shop and the failed first load.
#include "products_lists_fixture.h"

#include "catalogue/screens/all_products.h"
#include "foundation/screens/kit_fonts.h"

#include <QToolButton>

using namespace prodlists;
using kv::ListPane;

class AllProductsTest : public QObject {
    Q_OBJECT

    // The group titles shown, top to bottom.
    static QStringList groups(const ListsRun& run) {
        QStringList titles;
        for (const QString& index : run.shownIds(t("productsGroup_")))
            titles << run.window()
                          ->findChild<QWidget*>(t("productsGroup_") + index)
                          ->findChild<QToolButton*>(t("productsGroupHeader"))
                          ->text();
        return titles;
    }
    static void expand(ListsRun& run, const QString& title) {
        for (QToolButton* header :
             run.window()->findChildren<QToolButton*>(t("productsGroupHeader")))
            if (header->isVisible() && header->text() == title) {
                if (!header->isChecked()) run.click(header);
                return;
            }
        QFAIL(qPrintable(title));
    }
    static CustomSwitch* switchOf(const ListsRun& run, const char* id) {
        QWidget* line = run.shown(t("productsItem_") + t(id));
        return line ? line->findChild<CustomSwitch*>(t("productsItemSwitch")) : nullptr;
    }

private slots:
    void initTestCase() { KitFonts::install(); }

    // Groups start collapsed; an item shows its price, or one line per variant and no price.
    void groupsAndItemLines() {
        ListsRun run;
        // Held back so the page is seen busy however slowly the window comes up.
        run.catalogue->delay(t("GetItemDetailsByShopIdMaster"), 1500);
        auto* list = run.openPane<kv::AllProducts>();
        QCOMPARE(list->pane()->shown(), ListPane::Shown::Busy);
        run.answered();
        QCOMPARE(run.queriesSent(), QStringList{t("GetItemDetailsByShopIdMaster?ShopId=101")});
        QCOMPARE(groups(run), (QStringList{t("Beverages"), t("Pizza"), t("Rice")}));
        QCOMPARE(run.shown<QLineEdit>("allProductsSearch")->placeholderText(),
                 t("Search Category"));
        QVERIFY(!run.shown("productsItem_101"));
        expand(run, t("Beverages"));
        expand(run, t("Pizza"));
        QWidget* tea = run.shown("productsItem_101");
        QCOMPARE(run.labelIn(tea, "productsItemName"), t("Masala Tea"));
        QCOMPARE(run.labelIn(tea, "productsItemPrice"), t("20"));
        QCOMPARE(run.labelIn(run.shown("productsItem_102"), "productsItemPrice"), t("30.5"));
        QWidget* pizza = run.shown("productsItem_201");
        QCOMPARE(run.labelIn(pizza, "productsItemPrice"), t("<none>"));
        QCOMPARE(run.labelIn(pizza, "productsSizeName_0"), t("Regular"));
        QCOMPARE(run.labelIn(pizza, "productsSizePrice_0"), t("199"));
        QCOMPARE(run.labelIn(pizza, "productsSizeName_1"), t("Large"));
        QCOMPARE(run.labelIn(pizza, "productsSizePrice_1"), t("349"));
        QVERIFY(switchOf(run, "201")->value());
        // An announcement redraws without closing what the owner opened.
        QVERIFY(kvtest::waitForTask(run.helper().getItemData()).ok());
        run.settle();
        QVERIFY(run.shown("productsItem_201"));
    }

    // Fewer than three characters show every group; from three on, category names that contain
    // the text in any case. Item names are not searched.
    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("titles");
        const QStringList all{t("Beverages"), t("Pizza"), t("Rice")};
        QTest::newRow("empty") << QString() << all;
        QTest::newRow("two characters") << t("zz") << all;
        QTest::newRow("lower case finds the name") << t("bev") << QStringList{t("Beverages")};
        QTest::newRow("upper case") << t("PIZ") << QStringList{t("Pizza")};
        QTest::newRow("inside a name") << t("ice") << QStringList{t("Rice")};
        QTest::newRow("an item name") << t("Masala") << QStringList();
        QTest::newRow("no match") << t("xyz") << QStringList();
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, titles);
        ListsRun run;
        auto* list = run.openPane<kv::AllProducts>();
        run.answered();
        run.search("allProducts", text);
        QCOMPARE(groups(run), titles);
        if (titles.isEmpty()) {
            QCOMPARE(list->pane()->shown(), ListPane::Shown::NoMatch);
            QCOMPARE(run.shown<QLabel>("allProductsNoMatch")->text(), t("No such Category Found!"));
        }
    }

    // While the box holds text an announced listing does not reach the groups shown; cleared,
    // the box takes the listing again.
    void announcedChangesWaitForTheSearch() {
        ListsRun run;
        run.openPane<kv::AllProducts>();
        run.answered();
        run.search("allProducts", t("bev"));
        expand(run, t("Beverages"));
        QVERIFY(switchOf(run, "101")->value());
        // Another list switches the tea off.
        QVERIFY(kvtest::waitForTask(run.helper().changeStatusOfStoreItem(t("101"), t("0"))).ok());
        run.settle();
        QVERIFY(switchOf(run, "101")->value());
        run.search("allProducts", QString());
        QCOMPARE(groups(run).size(), 3);
        QVERIFY(!switchOf(run, "101")->value());
    }

    // An item without variants: the status goes unawaited, the switch moves at once, and the
    // page loads the whole listing again: every group shows, the text still in the box.
    void switchWithoutVariantsReloadsEverything() {
        ListsRun run;
        run.openPane<kv::AllProducts>();
        run.answered();
        run.search("allProducts", t("bev"));
        expand(run, t("Beverages"));
        run.backend.clearRequests();
        run.catalogue->delay(t("ChangeStoreItemStatus"), 300);
        run.click(switchOf(run, "101"));
        run.answered();
        QStringList sent = run.queriesSent();
        QCOMPARE(sent.size(), 3);
        QVERIFY(sent.removeOne(t("ChangeStoreItemStatus?ItemId=101&status=0")));
        QCOMPARE(sent, (QStringList{t("GetItemDetailsByShopIdMaster?ShopId=101"),
                                    t("GetItemDetailsByShopIdMaster?ShopId=101")}));
        QCOMPARE(groups(run), (QStringList{t("Beverages"), t("Pizza"), t("Rice")}));
        QCOMPARE(run.searchText("allProducts"), t("bev"));
        QVERIFY(!switchOf(run, "101")->value());
        QCOMPARE(run.storedStatus(101), 0);
    }

    // An item with variants: the status goes unawaited, the cached item takes the new position
    // at once and keeps it through drawings until the listing fetched after the change arrives.
    void switchWithVariantsPatchesTheCache() {
        ListsRun run;
        run.openPane<kv::AllProducts>();
        run.answered();
        expand(run, t("Pizza"));
        run.backend.clearRequests();
        run.catalogue->delay(t("ChangeStoreItemStatus"), 300);
        run.click(switchOf(run, "201"));
        QVERIFY(!switchOf(run, "201")->value());
        // A drawing while the request runs keeps the new position.
        emit run.helper().changed();
        run.settle();
        QVERIFY(!switchOf(run, "201")->value());
        run.answered();
        QCOMPARE(run.queriesSent(), (QStringList{t("ChangeStoreItemStatus?ItemId=201&status=0"),
                                                 t("GetItemDetailsByShopIdMaster?ShopId=101")}));
        QVERIFY(!switchOf(run, "201")->value());
        QCOMPARE(run.storedStatus(201), 0);
        // Back on: "1" for a status of 0.
        run.click(switchOf(run, "201"));
        run.answered();
        QCOMPARE(run.queriesSent().at(2), t("ChangeStoreItemStatus?ItemId=201&status=1"));
        QVERIFY(switchOf(run, "201")->value());
    }

    // A shop without categories shows the search box over the not-found text; so does a first
    // load that fails, after its failure toast, instead of a busy indicator for ever.
    void emptyStates_data() {
        QTest::addColumn<bool>("fails");
        QTest::newRow("no categories") << false;
        QTest::newRow("first load fails") << true;
    }
    void emptyStates() {
        QFETCH(bool, fails);
        ListsRun run;
        run.catalogue->script(t("GetItemDetailsByShopIdMaster"),
                              fails ? kvtest::Answer::withStatus(500)
                                    : kvtest::Answer::json(kvtest::newApiEnvelope(Json::array())),
                              Times::Always);
        auto* list = run.openPane<kv::AllProducts>();
        run.answered();
        QCOMPARE(list->pane()->shown(), ListPane::Shown::NoMatch);
        QVERIFY(run.shown("allProductsSearch"));
        QCOMPARE(run.shown<QLabel>("allProductsNoMatch")->text(), t("No such Category Found!"));
        QCOMPARE(run.takeBanners(), fails ? QStringList{t("Something Went Wrong")} : QStringList());
    }

    // Also the phone catalogue's first tab: both widths, English and Arabic, one group open.
    void snapshots_data() { kvtest::addSnapshotRows({t("all_products")}); }
    void snapshots() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        ListsRun run;
        ListsRun::useDirection(Qt::LayoutDirection(direction));
        run.open(new kv::AllProducts, size, Qt::LayoutDirection(direction));
        run.answered();
        expand(run, t("Pizza"));
        const auto saved = kvtest::saveSnapshot(
            run.window(), kvtest::snapshotName(kind, size, Qt::LayoutDirection(direction)));
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
    }

    // Entries that are no records, or records without their keys, are drawn without a fault.
    void malformedEntriesAreDrawn() {
        ListsRun run;
        const Json odd =
            Json::array({{{"cate_name", "Odd"},
                          {"item_list", Json::array({7,
                                                     nullptr,
                                                     "x",
                                                     {{"item_Id", 9},
                                                      {"item_Name", "Odd Dish"},
                                                      {"price", "0"},
                                                      {"status", "on"},
                                                      {"foodItemSizeList", Json::array({5})}}})}},
                         42});
        run.catalogue->script(t("GetItemDetailsByShopIdMaster"),
                              kvtest::Answer::json(kvtest::newApiEnvelope(odd)), Times::Always);
        run.open(new kv::AllProducts);
        run.answered();
        QVERIFY(run.shown("productsGroup_0"));
    }
};

QTEST_MAIN(AllProductsTest)
#include "all_products_test.moc"
