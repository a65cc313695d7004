// The items of one category against the demo shop: its request, rows without the category line,
// the search and its icon, the switch that ends with the refreshed listing's status, the delete
// awaited under the open confirmation, the editor's close, the empty and failed states, the back
// arrow.
#include "products_lists_fixture.h"

#include "catalogue/screens/category_items.h"
#include "catalogue/screens/item_row.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/not_found.h"

#include <QAction>

using namespace prodlists;
using kv::ListPane;

class CategoryItemsTest : public QObject {
    Q_OBJECT

    // The page pushed over a first page, as the categories list opens it.
    static kv::CategoryItems* openCategory(ListsRun& run, const char* name, const char* id,
                                           QSize size = kvtest::desktopWindow,
                                           Qt::LayoutDirection direction = Qt::LeftToRight) {
        auto* base = new QWidget;
        base->setObjectName(t("AllCategories"));
        run.open(base, size, direction);
        auto* page = new kv::CategoryItems(t(name), t(id));
        run.navigator()->push(page);
        run.settle();
        return page;
    }
    static QStringList rows(const ListsRun& run) { return run.shownIds(t("itemRow_")); }
    static kv::ItemRow* row(const ListsRun& run, const char* id) {
        return run.shown<kv::ItemRow>(t("itemRow_") + t(id));
    }
    static CustomSwitch* switchOf(const ListsRun& run, const char* id) {
        kv::ItemRow* item = row(run, id);
        return item ? item->findChild<CustomSwitch*>(t("itemRowSwitch")) : nullptr;
    }

private slots:
    void initTestCase() { KitFonts::install(); }

    void loadsTheCategoryUnderItsTitle() {
        ListsRun run;
        // Held back so the page is seen busy however slowly the window comes up.
        run.catalogue->delay(t("GetItemDetailsByShopIdMaster"), 1500);
        auto* page = openCategory(run, "Pizza", "2");
        QCOMPARE(page->pane()->shown(), ListPane::Shown::Busy);
        run.answered();
        QCOMPARE(run.queriesSent(),
                 QStringList{t("GetItemDetailsByShopIdMaster?ShopId=101&Cate_id=2")});
        QCOMPARE(run.shown<QLabel>("categoryItemsBarTitle")->text(), t("Pizza"));
        QCOMPARE(rows(run), QStringList{t("201")});
        QCOMPARE(run.labelIn(row(run, "201"), "itemRowPrice"), t("199"));
        // The category's own page leaves the category line empty.
        QCOMPARE(run.labelIn(row(run, "201"), "itemRowCategory"), QString());
        // An announcement redraws; the rows stay the page's own.
        QVERIFY(kvtest::waitForTask(run.helper().getItemListByCate(t("1"))).ok());
        run.settle();
        QCOMPARE(rows(run), QStringList{t("201")});
        run.click("categoryItemsBarBack");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!run.shown("CategoryItems"));
        QVERIFY(run.shown("AllCategories"));
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        const QStringList all{t("101"), t("102")};
        QTest::newRow("empty") << QString() << all;
        QTest::newRow("two characters") << t("te") << all;
        QTest::newRow("three, lower case") << t("tea") << QStringList{t("101")};
        QTest::newRow("upper case") << t("COFFEE") << QStringList{t("102")};
        QTest::newRow("the category name") << t("Beverages") << QStringList();
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        ListsRun run;
        auto* page = openCategory(run, "Beverages", "1");
        run.answered();
        run.search("categoryItems", text);
        QCOMPARE(rows(run), ids);
        if (ids.isEmpty()) {
            QCOMPARE(page->pane()->shown(), ListPane::Shown::NoMatch);
            QCOMPARE(run.shown<QLabel>("categoryItemsNoMatch")->text(), t("No such Item Found!"));
        }
    }

    // The icon searches too: under three characters the whole category, else it narrows the
    // rows shown.
    void searchIconNarrowsTheRowsShown() {
        ListsRun run;
        openCategory(run, "Beverages", "1");
        run.answered();
        run.search("categoryItems", t("tea"));
        QCOMPARE(rows(run), QStringList{t("101")});
        auto* icon = run.window()->findChild<QAction*>(t("categoryItemsSearchIcon"));
        QVERIFY(icon);
        icon->trigger();
        run.settle();
        QCOMPARE(rows(run), QStringList{t("101")});
        run.search("categoryItems", t("te"));
        icon->trigger();
        run.settle();
        QCOMPARE(rows(run), (QStringList{t("101"), t("102")}));
    }

    // The switch sends by this page's rule behind the busy animation and, once the category is
    // fetched again, the row shows the status the listing gives, also when the change failed.
    void switchEndsWithTheRefreshedStatus_data() {
        QTest::addColumn<bool>("refused");
        QTest::newRow("answered") << false;
        QTest::newRow("refused by the server") << true;
    }
    void switchEndsWithTheRefreshedStatus() {
        QFETCH(bool, refused);
        ListsRun run;
        auto* page = openCategory(run, "Rice", "3");
        run.answered();
        QVERIFY(switchOf(run, "301")->value());
        run.backend.clearRequests();
        if (refused)
            run.catalogue->script(t("ChangeStoreItemStatus"), kvtest::Answer::withStatus(500));
        else
            run.catalogue->delay(t("ChangeStoreItemStatus"), 300);
        run.click(switchOf(run, "301"));
        QCOMPARE(page->pane()->shown(), ListPane::Shown::Busy);
        run.answered();
        QCOMPARE(run.queriesSent(),
                 (QStringList{t("ChangeStoreItemStatus?ItemId=301&status=0"),
                              t("GetItemDetailsByShopIdMaster?ShopId=101&Cate_id=3")}));
        QCOMPARE(page->pane()->shown(), ListPane::Shown::Rows);
        QCOMPARE(switchOf(run, "301")->value(), refused);
        QCOMPARE(run.storedStatus(301), refused ? 1 : 0);
    }

    // The deletion runs under the open confirmation, which ignores a second press; the row goes
    // once it is answered, and the category's last item leaves the not-found page.
    void deleteIsAwaitedUnderTheConfirmation() {
        ListsRun run;
        auto* page = openCategory(run, "Beverages", "1");
        run.answered();
        run.backend.clearRequests();
        run.click(row(run, "101")->findChild<QWidget*>(t("itemRowDelete")));
        run.click("deleteAlertCancel");
        run.answered();
        QVERIFY(run.queriesSent().isEmpty());

        run.catalogue->delay(t("DeleteStoreItem"), 300);
        run.click(row(run, "101")->findChild<QWidget*>(t("itemRowDelete")));
        run.click("deleteAlertDelete");
        QVERIFY(run.shown("deleteAlertDialog"));
        run.click("deleteAlertDelete");
        QCOMPARE(page->pane()->shown(), ListPane::Shown::Rows);
        run.answered();
        QVERIFY(!run.shown("deleteAlertDialog"));
        QCOMPARE(run.queriesSent(),
                 (QStringList{t("DeleteStoreItem?ItemId=101&shop_id=101"),
                              t("GetItemDetailsByShopIdMaster?ShopId=101&Cate_id=1")}));
        QCOMPARE(rows(run), QStringList{t("102")});

        run.click(row(run, "102")->findChild<QWidget*>(t("itemRowDelete")));
        run.click("deleteAlertDelete");
        run.answered();
        QCOMPARE(page->pane()->shown(), ListPane::Shown::NotFound);
        QCOMPARE(run.shown<NotFound>("categoryItemsNotFound")->text(), t("NO ITEMS FOUND"));
    }

    // The editor opens with the item's id and this page's category; its close loads again
    // without the busy animation.
    void editorCloseLoadsAgain() {
        ListsRun run;
        auto* page = openCategory(run, "Pizza", "2");
        run.answered();
        run.click(row(run, "201")->findChild<QWidget*>(t("itemRowEdit")));
        QTRY_VERIFY(run.shown("EditItem"));
        run.answered();
        run.backend.clearRequests();
        run.click("editItemBarBack");
        QCOMPARE(page->pane()->shown(), ListPane::Shown::Rows);
        run.answered();
        QCOMPARE(run.queriesSent(),
                 QStringList{t("GetItemDetailsByShopIdMaster?ShopId=101&Cate_id=2")});
        QCOMPARE(rows(run), QStringList{t("201")});
    }

    // A category without items shows the not-found page without a search box; so does a first
    // load that fails, after its failure toast.
    void emptyStates_data() {
        QTest::addColumn<bool>("fails");
        QTest::newRow("no items") << false;
        QTest::newRow("first load fails") << true;
    }
    void emptyStates() {
        QFETCH(bool, fails);
        ListsRun run;
        const Json none = Json::array({{{"cate_name", "Pizza"}, {"item_list", Json::array()}}});
        run.catalogue->script(t("GetItemDetailsByShopIdMaster"),
                              fails ? kvtest::Answer::withStatus(500)
                                    : kvtest::Answer::json(kvtest::newApiEnvelope(none)),
                              Times::Always);
        auto* page = openCategory(run, "Pizza", "2");
        run.answered();
        QCOMPARE(page->pane()->shown(), ListPane::Shown::NotFound);
        QVERIFY(!run.shown("categoryItemsSearch"));
        QCOMPARE(run.takeBanners(), fails ? QStringList{t("Something Went Wrong")} : QStringList());
    }

    // The same page in both layouts, English and Arabic.
    void snapshots_data() { kvtest::addSnapshotRows({t("category_items")}); }
    void snapshots() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        ListsRun run;
        openCategory(run, "Beverages", "1", size, Qt::LayoutDirection(direction));
        run.answered();
        run.picturesSettled();
        const auto saved = kvtest::saveSnapshot(
            run.window(), kvtest::snapshotName(kind, size, Qt::LayoutDirection(direction)));
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
    }
};

QTEST_MAIN(CategoryItemsTest)
#include "category_items_test.moc"
