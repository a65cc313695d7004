// What the phone stock pages do when the back ends let them down: a refused insert, a lost
// listing or variant list, a category gone from the listing, and answers that arrive after the
// tab or page that asked has gone.
#include "inventory_m_fixture.h"

using inventoryphonetest::InventoryPhoneRun;
using inventoryphonetest::Json;
using inventoryphonetest::t;
using kvtest::Answer;
using Times = kvtest::CatalogueService::Times;

namespace {

// Expected for a refused insert and for a lost read alike. A valid answer that merely lacks the
// data gives no toast.
const QString wentWrong = t("F:Something Went Wrong");
// The endpoint's name, as script() and delay() take it; the fixture's listingPath is the path made
// from the same name.
const QString listingEndpoint = t("GetItemDetailsByShopIdMasterStock");

} // namespace

// Each test scripts or delays an answer of the catalogue or stock service, drives the pages into
// it, and checks what is shown, told and stored. When the script is set matters: before
// openFrame() it meets the tab's first read, after it only the later ones.
class InventoryMMendsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<InventoryPhoneRun> f;

    QStringList categoriesShown() const {
        return f->namesShown("configureStockCategory", "configureStockCategoryName");
    }

private slots:
    void init() { f = std::make_unique<InventoryPhoneRun>(); }
    void cleanup() { f.reset(); }

    // Saving two variants sends two inserts side by side, and either may arrive first and meet the
    // 500. The test reads from the first recorded request which one it was and expects figures to
    // match: Regular is 4 if refused and 5 if not, Large -1 if refused and 1 if not.
    void oneInsertRefused() {
        f->openFrame(2);
        QVERIFY(f->openCategory("Pizza"));
        f->openTile("Farmhouse Pizza");
        f->stock().script(t("InsertItemStock"), Answer::withStatus(500));
        f->enter({t("1"), t("1")});
        f->save();
        QCOMPARE(f->takeToasts(), QStringList{wentWrong});
        // The first insert to arrive was refused; only the other variant's stock moved.
        const Json refused = f->inserts().first();
        // Size 11 is Regular, 12 is Large.
        const bool regularRefused = refused["sizeid"] == Json(11);
        QCOMPARE(f->backendStock("Farmhouse Pizza", "Regular"),
                 QString::number(regularRefused ? 4 : 5));
        QCOMPARE(f->backendStock("Farmhouse Pizza", "Large"),
                 QString::number(regularRefused ? 1 : -1));
        // The entry is cleared even though one of the inserts failed, so the amounts must be typed
        // again.
        QCOMPARE(f->fieldText("configureItemAdd1"), QString());
        // The next save adds to what the back end holds.
        f->backend.clearRequests();
        f->enter({t("1"), t("1")});
        f->save();
        QCOMPARE(f->takeToasts(), QStringList{t("S:Stock Added Successfully..!!")});
        // With Regular refused before, the totals are 4 + 1 = 5 and 1 + 1 = 2. With Large refused
        // they are 5 + 1 = 6 and 1, since adding 1 to a stock of -1 gives 1 and not 0.
        QCOMPARE(f->sentTotals(), regularRefused ? (QStringList{t("201/11=5"), t("201/12=2")})
                                                 : (QStringList{t("201/11=6"), t("201/12=1")}));
    }

    void lostReads_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<bool>("onItemPage");
        QTest::newRow("variant list, tab") << t("GetVariantList") << false;
        QTest::newRow("stock listing, tab") << listingEndpoint << false;
        QTest::newRow("stock listing, item page") << listingEndpoint << true;
    }
    void lostReads() {
        QFETCH(QString, endpoint);
        QFETCH(bool, onItemPage);
        // The tab reads as soon as the frame opens, so its loss is set up first. For the item page
        // the tab must load properly, or there would be no category to tap; the script follows
        // afterwards.
        if (!onItemPage) f->catalogue().script(endpoint, Answer::drop(), Times::Always);
        f->openFrame(2);
        if (onItemPage) {
            f->catalogue().script(endpoint, Answer::drop(), Times::Always);
            QVERIFY(f->openCategory("Beverages"));
            QVERIFY(!f->itemPage()->isLoading());
            QVERIFY(f->shown("configureItemNotFound"));
            QVERIFY(!f->shown("configureItemLoading"));
        } else {
            QVERIFY(!f->configureStock()->isLoading());
            QVERIFY(f->shown("configureStockNotFound"));
            QVERIFY(!f->shown("configureStockLoading"));
        }
        QCOMPARE(f->labelText("noItemFoundText"), t("No Item Found"));
        // One toast, even where opening the item page asks for the listing more than once.
        QCOMPARE(f->takeToasts(), QStringList{wentWrong});

        // The next visit reads again.
        f->catalogue().clearScripts();
        if (onItemPage) {
            f->click("configureItemBack");
            f->answered();
            QVERIFY(f->openCategory("Beverages"));
            QCOMPARE(f->namesShown("configureItemTile", "configureItemName"),
                     (QStringList{t("Masala Tea"), t("Filter Coffee")}));
        } else {
            // Pressing the tab already selected does nothing, so the way to a new read leads over
            // the other tab.
            f->click("viewStockTab");
            f->click("configureStockTab");
            f->answered();
            QCOMPARE(categoriesShown(), (QStringList{t("Beverages"), t("Pizza"), t("Rice")}));
        }
        // The earlier failure was taken by the last takeToasts(), so an empty list means the
        // second visit went well.
        QCOMPARE(f->takeToasts(), QStringList());
    }

    // The tab still shows Pizza from its first read, but the reads made on the tap get a listing
    // without it. The page opens, stops loading and shows the not-found view; the answer itself
    // was valid, so nothing is told.
    void categoryGoneFromTheListing() {
        f->openFrame(2);
        // A copy, so erasing from it leaves the service's own listing whole. Index 1 is Pizza,
        // between Beverages and Rice.
        Json listing = f->catalogue().stockListing();
        listing.erase(1); // the pizza category
        f->catalogue().script(listingEndpoint, Answer::json(kvtest::newApiEnvelope(listing)),
                              Times::Always);
        QVERIFY(f->openCategory("Pizza"));
        QVERIFY(!f->itemPage()->isLoading());
        QVERIFY(f->catalogueState().stockCategoryMissing());
        QVERIFY(f->shown("configureItemNotFound"));
        QVERIFY(f->itemPage()->shownItems().empty());
        QCOMPARE(f->takeToasts(), QStringList());
    }

    void emptyListing() {
        f->catalogue().script(listingEndpoint, Answer::json(kvtest::newApiEnvelope(Json::array())),
                              Times::Always);
        f->openFrame(2);
        QVERIFY(f->shown("configureStockNotFound"));
        // The search field stays even with no category to search.
        QVERIFY(f->shown("configureStockSearch"));
        QCOMPARE(f->takeToasts(), QStringList());
    }

    void answersAfterTheAskerHasGone_data() {
        QTest::addColumn<QString>("asker"); // "view stock", "item page"
        QTest::newRow("view stock tab") << t("view stock");
        QTest::newRow("item page") << t("item page");
    }
    void answersAfterTheAskerHasGone() {
        QFETCH(QString, asker);
        if (asker == u"view stock") {
            f->stock().delay(t("DisplayStock"), 150);
            // Does not wait for the tab, so its read is still open when the next click takes the
            // tab away.
            f->openFrame(1, Qt::LeftToRight, false);
            QPointer<QWidget> tab = f->frame()->tabContent();
            f->click("configureStockTab");
            f->answered();
            QVERIFY(!tab);
            QVERIFY(f->configureStock());
            QVERIFY(!f->configureStock()->isLoading());
        } else {
            f->openFrame(2);
            // Set after the tab has loaded, so only the reads caused by the tap are slow.
            f->catalogue().delay(listingEndpoint, 150, Times::Always);
            const int number =
                f->numberOf("configureStockCategory", "configureStockCategoryName", t("Pizza"));
            // openCategory() would wait for the answers; a bare click leaves the page loading.
            f->clickNamed(t("configureStockCategory%1").arg(number));
            QPointer<kv::ConfigureItemPage> page = f->itemPage();
            QVERIFY(page && page->isLoading());
            f->click("configureItemBack");
            f->answered();
            QVERIFY(!page);
            QCOMPARE(f->routes(), QStringList{t("InventoryHomePageM")});
        }
        QCOMPARE(f->takeToasts(), QStringList());
    }

    void saveEndingAfterThePageWasLeft() {
        f->openFrame(2);
        QVERIFY(f->openCategory("Beverages"));
        f->openTile("Masala Tea");
        f->stock().delay(t("InsertItemStock"), 150);
        f->enter({t("5")});
        // Clicked directly because save() waits for the answers, and the page has to be left while
        // the insert is still under way.
        f->click("configureItemSave");
        f->click("configureItemBack");
        f->answered();
        QCOMPARE(f->routes(), QStringList{t("InventoryHomePageM")});
        // The outcome is still told, and the total still reaches the shared state.
        QCOMPARE(f->takeToasts(), QStringList{t("S:Stock Added Successfully..!!")});
        QCOMPARE(f->backendStock("Masala Tea"), t("17"));
        // Read from the state object, as the page is gone. The dumped text has no quotes, so the
        // new total is held as a number: the 5 typed on top of 12.
        QCOMPARE(inventoryphonetest::dumped(f->catalogueState().stockItemList()[0]["curr_stock"]),
                 t("17"));
    }
};

QTEST_MAIN(InventoryMMendsTest)
#include "inventory_m_mends_test.moc"
