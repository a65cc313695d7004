// View Stock and the page's reads on the desktop inventory page against the local back end: the
// cells and the item search, the state that outlives the page, what each view fetches, and the
// failed reads.
#include "inventory_desktop_fixture.h"

#include <QTest>

using inventorydesktoptest::InventoryDesktopRun;
using inventorydesktoptest::Json;
using inventorydesktoptest::listingPath;
using inventorydesktoptest::t;
using inventorydesktoptest::viewPath;

// The expected rows follow the order of the fixture's menu, and an item with variants takes one
// row per variant. Each test starts with a new run, so request counts begin at zero.
class InventoryDesktopViewTest : public QObject {
    Q_OBJECT
private slots:
    void stockCells_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<bool>("red");
        // The back end holds -1 here; the page shows it as 0 and draws it red, just as it does for
        // stock that has run out.
        QTest::newRow("never stocked reads 0") << 0 << t("Chicken Tikka|-|0") << true;
        QTest::newRow("variant in stock") << 1 << t("TIKKA ROLL|S|4") << false;
        // Row 3, because the two variants of TIKKA ROLL take rows 1 and 2.
        QTest::newRow("run out") << 3 << t("Paneer Roll|-|0") << true;
        QTest::newRow("plain item in stock") << 4 << t("Lassi|-|12") << false;
        QTest::newRow("never stocked variant") << 5 << t("Cold Coffee|Small|0") << true;
    }
    void stockCells() {
        QFETCH(int, row);
        QFETCH(QString, cells);
        QFETCH(bool, red);
        InventoryDesktopRun run;
        run.openPage();
        QList<bool> reds;
        const QStringList rows = run.stockTable(&reds);
        // Three items without variants give one row each, and two items with two variants give
        // four: 3 + 4 = 7.
        QCOMPARE(rows.size(), 7);
        QCOMPARE(rows.at(row), cells);
        // stockTable() reports red only if every cell of the row is red, so a row with just its
        // stock cell coloured would fail here.
        QCOMPARE(reds.at(row), red);
    }

    void searchesItemNamesOnly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        const QString tikka = t("Chicken Tikka|-|0");
        const QString rollS = t("TIKKA ROLL|S|4");
        const QString rollM = t("TIKKA ROLL|M|2");
        // The lower case text finds both "Tikka" and "TIKKA", and the matching item brings in both
        // of its variants.
        QTest::newRow("any case") << t("tik") << QStringList{tikka, rollS, rollM};
        // Large is a size of Cold Coffee and part of no item name, so nothing is listed.
        QTest::newRow("a size only") << t("Large") << QStringList{};
        QTest::newRow("within a word")
            << t("oll") << QStringList{rollS, rollM, t("Paneer Roll|-|0")};
    }
    void searchesItemNamesOnly() {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        InventoryDesktopRun run;
        run.openPage();
        run.typeInto("inventoryStockSearch", text);
        // Compared without waiting for any answer: the rows are already narrowed when typing
        // returns.
        QCOMPARE(run.stockTable(), items);
        QCOMPARE(run.labelText("inventoryStockNoItem"),
                 items.isEmpty() ? t("No Item Found") : t("<hidden>"));
        // A new stock view keeps the search; clearing the field shows every row again.
        run.click("inventoryViewStockEntry");
        // Pressing View Stock fetches the stock again; the search has to hold for the rows of that
        // new answer.
        run.answered();
        QCOMPARE(run.stockTable(), items);
        run.typeInto("inventoryStockSearch", QString());
        QCOMPARE(run.stockTable().size(), 7);
    }

    // The chosen view, category and item search belong to the registered state, not to the page
    // widget. The test counts the reads of each view, leaves for the cashier frame, then puts a
    // new page on the same window and expects to find everything as it was left.
    void stateOutlivesThePage() {
        InventoryDesktopRun run;
        run.openPage();
        QCOMPARE(run.requestsTo(viewPath), 1);
        // Opening the page reads both the stock view and the item listing, whichever view is
        // showing.
        QCOMPARE(run.requestsTo(listingPath), 1);
        // Configure Stock fetches nothing; View Stock fetches the stock view again.
        run.click("inventoryConfigureStockEntry");
        run.answered();
        QCOMPARE(run.requestsTo(viewPath), 1);
        run.click("inventoryViewStockEntry");
        run.answered();
        QCOMPARE(run.requestsTo(viewPath), 2);
        // The listing has been read once and is not fetched again with the stock view.
        QCOMPARE(run.requestsTo(listingPath), 1);

        run.click("inventoryConfigureStockEntry");
        run.click("inventoryCategoryTile_1");
        run.typeInto("inventoryItemSearch", t("lass"));
        run.click("drawerButton");
        run.click("drawerHome");
        QCOMPARE(run.routes(), QStringList{t("HomePage")});

        // Takes the place of the cashier frame's route. Window and registry stay the same, so what
        // the new page shows can only come from the state kept outside the old one.
        run.window.navigator()->replace(run.window.navigator()->topRoute(),
                                        new kv::InventoryHomePage);
        run.answered();
        QVERIFY(run.shown("inventoryConfigureStock"));
        QVERIFY(!run.shown("inventoryViewStock"));
        QCOMPARE(run.fieldText("inventoryItemSearch"), t("lass"));
        // Tiles are numbered within the filtered list: "lass" leaves Lassi as tile 0 and no tile
        // 1.
        QVERIFY(run.shown("inventoryItemTile_0"));
        QVERIFY(!run.shown("inventoryItemTile_1"));
        QCOMPARE(run.shown<QAbstractButton>("inventoryItemTile_0")->text(), t("Lassi"));
        QVERIFY(qobject_cast<kv::InventoryDesktopTile*>(run.shown("inventoryCategoryTile_1"))
                    ->isSelected());
        // Clearing the search lists the whole category again.
        run.typeInto("inventoryItemSearch", QString());
        // Cold Coffee, the second item of Drinks, is back.
        QVERIFY(run.shown("inventoryItemTile_1"));
        // A later opening no longer waits on the first stock view of the run.
        run.click("inventoryViewStockEntry");
        run.answered();
        QVERIFY(!run.shown("inventoryStockLoading"));
        QCOMPARE(run.stockTable().size(), 7);
    }

    // Opening an item closes the one that was open and drops what was typed there, so an amount
    // meant for one item cannot be saved to another.
    void oneItemOpenAtATime() {
        InventoryDesktopRun run;
        run.openPage();
        run.openItem(0, t("Chicken Tikka"));
        run.fillEntries({t("9")});
        QCOMPARE(run.page()->configureStock()->expandedItemIndex(), 0);
        run.click("inventoryItemTile_1");
        QCOMPARE(run.page()->configureStock()->expandedItemIndex(), 1);
        // The single field belongs to items without variants; TIKKA ROLL shows one field per
        // variant instead.
        QVERIFY(!run.shown("inventoryAddStockField"));
        QCOMPARE(run.fieldText("inventoryVariantField_0"), QString());
        // The typed 9 must be gone from the kept text as well as from the screen.
        QCOMPARE(run.page()->configureStock()->addStockController().text(), QString());
        // A tap on the open item closes it, and the index goes back to -1 for none open.
        run.click("inventoryItemTile_1");
        QCOMPARE(run.page()->configureStock()->expandedItemIndex(), -1);
        QVERIFY(!run.shown("inventorySaveButton"));
    }

    void failedReadsAreToldAndReadAgain_data() {
        QTest::addColumn<QString>("path");
        // True drops the connection, false answers with status 500.
        QTest::addColumn<bool>("drop");
        QTest::newRow("stock listing dropped") << listingPath << true;
        QTest::newRow("stock listing refused") << listingPath << false;
        QTest::newRow("variant list refused")
            << kvtest::CatalogueService::pathOf(t("GetVariantList")) << false;
    }
    void failedReadsAreToldAndReadAgain() {
        QFETCH(QString, path);
        QFETCH(bool, drop);
        InventoryDesktopRun run;
        // The transport sends a request once more when its connection drops, so twice.
        for (int time = 0; time < (drop ? 2 : 1); ++time)
            run.backend.queueAnswer(path, drop ? kvtest::Answer::drop()
                                               : kvtest::Answer::withStatus(500));
        // Selected before the page exists, so it opens on Configure Stock, where the listing's
        // messages are shown.
        run.reports().selectView(t("Configure Stock"));
        run.openPage();
        // One toast only, although the dropped row fails twice on the transport.
        QCOMPARE(run.takeToasts(), QStringList{t("F:Something Went Wrong")});
        QCOMPARE(run.labelText("inventoryListingNoItem"), t("No Item Found"));
        QVERIFY(!run.shown("inventoryListingLoading"));

        // The next tap reads again; once read, a tap reads nothing more.
        const int before = run.requestsTo(listingPath);
        run.click("inventoryConfigureStockEntry");
        run.answered();
        const int after = run.requestsTo(listingPath);
        // In the variant list row the listing itself was not refused, yet it is read again too:
        // the two reads succeed or fail as one.
        QCOMPARE(after, before + 1);
        QVERIFY(run.shown("inventoryCategoryTile_1"));
        QCOMPARE(run.takeToasts(), QStringList{});
        run.click("inventoryViewStockEntry");
        run.click("inventoryConfigureStockEntry");
        run.answered();
        // Switching views does not bring on another read once the listing has arrived.
        QCOMPARE(run.requestsTo(listingPath), after);
    }

    void listingWithoutCategories() {
        InventoryDesktopRun run;
        // A successful answer whose list is empty, as opposed to the failed reads above.
        run.backend.queueAnswer(listingPath,
                                kvtest::Answer::json(kvtest::newApiEnvelope(Json::array())));
        run.reports().selectView(t("Configure Stock"));
        run.openPage();
        // Answered: nothing to wait for and nothing to report, and no reason to read again.
        QCOMPARE(run.labelText("inventoryListingNoItem"), t("No Item Found"));
        QVERIFY(!run.shown("inventoryListingLoading"));
        QCOMPARE(run.takeToasts(), QStringList{});
        run.click("inventoryConfigureStockEntry");
        run.answered();
        // An empty listing counts as read. If it were taken for a failure, this tap would send a
        // second request.
        QCOMPARE(run.requestsTo(listingPath), 1);
    }

    // Unlike a failed listing, a failed stock view raises no toast: the page stays on its waiting
    // text until a later read succeeds.
    void failedStockViewKeepsWaiting() {
        InventoryDesktopRun run;
        // Two drops, because the transport's resend would otherwise succeed and hide the failure.
        for (int time = 0; time < 2; ++time)
            run.backend.queueAnswer(viewPath, kvtest::Answer::drop());
        run.openPage();
        QCOMPARE(run.labelText("inventoryStockLoadingText"), t("Please Configure Stock First..!!"));
        QCOMPARE(run.takeToasts(), QStringList{});
        run.click("inventoryViewStockEntry");
        run.answered();
        // Both queued drops are used up by now, so this read is answered and the table replaces
        // the waiting text.
        QVERIFY(!run.shown("inventoryStockLoading"));
        QCOMPARE(run.stockTable().size(), 7);
    }
};

QTEST_MAIN(InventoryDesktopViewTest)
#include "inventory_desktop_view_test.moc"
