// The items list against the demo shop: its rows, the search by item name, the redraw rule, the
// awaited switch, the delete with the confirmation closed first, the editor's close, the empty
// shop and the failed first load.
#include "products_lists_fixture.h"

#include "catalogue/screens/all_items.h"
#include "catalogue/screens/item_row.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/not_found.h"

using namespace prodlists;
using kv::ListPane;

class AllItemsTest : public QObject {
    Q_OBJECT

    static QStringList rows(const ListsRun& run) { return run.shownIds(t("itemRow_")); }
    static kv::ItemRow* row(const ListsRun& run, const char* id) {
        return run.shown<kv::ItemRow>(t("itemRow_") + t(id));
    }

private slots:
    void initTestCase() { KitFonts::install(); }

    // What a row shows: name, category, the price rule, the picture or its placeholder.
    void listsEveryItemInOrder() {
        ListsRun run;
        // Held back so the page is seen busy however slowly the window comes up.
        run.catalogue->delay(t("GetItemDetailsByShopIdMaster"), 1500);
        auto* list = run.openPane<kv::AllItems>();
        QCOMPARE(list->pane()->shown(), ListPane::Shown::Busy);
        run.answered();
        QCOMPARE(run.queriesSent(), QStringList{t("GetItemDetailsByShopIdMaster?ShopId=101")});
        QCOMPARE(rows(run), (QStringList{t("101"), t("102"), t("201"), t("301")}));
        QCOMPARE(run.labelIn(row(run, "101"), "itemRowName"), t("Masala Tea"));
        QCOMPARE(run.labelIn(row(run, "101"), "itemRowCategory"), t("Beverages"));
        QCOMPARE(run.labelIn(row(run, "102"), "itemRowPrice"), t("30.5"));
        // The pizza's price is 0: the first variant's price shows.
        QCOMPARE(run.labelIn(row(run, "201"), "itemRowPrice"), t("199"));
        QVERIFY(row(run, "101")->findChild<QWidget*>(t("itemRowPicture")));
        QVERIFY(row(run, "201")->findChild<QWidget*>(t("itemRowPlaceholder")));
        QVERIFY(row(run, "101")->findChild<CustomSwitch*>(t("itemRowSwitch"))->value());
        // The list shows its search box with the empty tail under the rows.
        QCOMPARE(run.shown<QLineEdit>("allItemsSearch")->placeholderText(), t("Search Item"));
    }

    // Fewer than three characters show every item; from three on, item names that contain the
    // text in any case. Category names are not searched.
    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        const QStringList all{t("101"), t("102"), t("201"), t("301")};
        QTest::newRow("empty") << QString() << all;
        QTest::newRow("one character") << t("z") << all;
        QTest::newRow("two characters") << t("zz") << all;
        QTest::newRow("three, upper case") << t("TEA") << QStringList{t("101")};
        QTest::newRow("lower case finds mixed") << t("farm") << QStringList{t("201")};
        QTest::newRow("inside a name") << t("ffee") << QStringList{t("102")};
        QTest::newRow("category name") << t("Beverages") << QStringList();
        QTest::newRow("no match") << t("xyz") << QStringList();
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        ListsRun run;
        auto* list = run.openPane<kv::AllItems>();
        run.answered();
        run.search("allItems", text);
        QCOMPARE(rows(run), ids);
        if (ids.isEmpty()) {
            QCOMPARE(list->pane()->shown(), ListPane::Shown::NoMatch);
            QCOMPARE(run.shown<QLabel>("allItemsNoMatch")->text(), t("No such Item Found!"));
            QVERIFY(run.shown("allItemsSearch"));
        }
    }

    // A search keeps its rows through announcements; a reload after a change shows every item
    // again with the text still in the box, until the text changes.
    void redrawRuleAndReloadAfterAChange_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("switch") << t("switch");
        QTest::newRow("delete") << t("delete");
        QTest::newRow("edit") << t("edit");
    }
    void redrawRuleAndReloadAfterAChange() {
        QFETCH(QString, change);
        ListsRun run;
        run.openPane<kv::AllItems>();
        run.answered();
        run.search("allItems", t("tea"));
        QCOMPARE(rows(run), QStringList{t("101")});
        // Another list's fetch announces a new listing: the filtered rows stay.
        QVERIFY(kvtest::waitForTask(run.helper().getItemData()).ok());
        run.settle();
        QCOMPARE(rows(run), QStringList{t("101")});

        if (change == u"switch") {
            run.click(row(run, "101")->findChild<CustomSwitch*>(t("itemRowSwitch")));
        } else if (change == u"delete") {
            run.click(row(run, "101")->findChild<QWidget*>(t("itemRowDelete")));
            run.click("deleteAlertDelete");
        } else {
            run.click(row(run, "101")->findChild<QWidget*>(t("itemRowEdit")));
            QTRY_VERIFY(run.shown("EditItem"));
            run.answered();
            run.click("editItemBarBack");
        }
        run.answered();
        const QStringList all = change == u"delete"
                                    ? QStringList{t("102"), t("201"), t("301")}
                                    : QStringList{t("101"), t("102"), t("201"), t("301")};
        QCOMPARE(rows(run), all);
        QCOMPARE(run.searchText("allItems"), t("tea"));
        run.search("allItems", t("tea"));
        QCOMPARE(rows(run), change == u"delete" ? QStringList() : QStringList{t("101")});
    }

    // The switch is awaited behind the busy animation, then the list loads again.
    void switchSendsByItsRuleAndReloads_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("onAfter");
        QTest::newRow("on to off") << 1 << t("0") << false;
        QTest::newRow("off to on") << 0 << t("1") << true;
    }
    void switchSendsByItsRuleAndReloads() {
        QFETCH(int, status);
        QFETCH(QString, sent);
        QFETCH(bool, onAfter);
        ListsRun run;
        if (status == 0) {
            QVERIFY(kvtest::waitForTask(
                        kv::httpGet(QUrl(run.backend.baseUrl() +
                                         t("/api/MenuMaster/"
                                           "ChangeStoreItemStatus?ItemId=301&status=0"))))
                        .ok());
            run.backend.clearRequests();
        }
        auto* list = run.openPane<kv::AllItems>();
        run.answered();
        auto* toggle = row(run, "301")->findChild<CustomSwitch*>(t("itemRowSwitch"));
        QCOMPARE(toggle->value(), status == 1);
        run.backend.clearRequests();
        run.catalogue->delay(t("ChangeStoreItemStatus"), 300);
        run.click(toggle);
        QCOMPARE(list->pane()->shown(), ListPane::Shown::Busy);
        run.answered();
        QCOMPARE(run.queriesSent(),
                 (QStringList{t("ChangeStoreItemStatus?ItemId=301&status=") + sent,
                              t("GetItemDetailsByShopIdMaster?ShopId=101"),
                              t("GetItemDetailsByShopIdMaster?ShopId=101")}));
        QCOMPARE(list->pane()->shown(), ListPane::Shown::Rows);
        QCOMPARE(row(run, "301")->findChild<CustomSwitch*>(t("itemRowSwitch"))->value(), onAfter);
        QCOMPARE(run.storedStatus(301), onAfter ? 1 : 0);
    }

    // Cancel sends nothing; Delete closes the confirmation at once, then deletes and reloads.
    void deleteClosesTheConfirmationFirst() {
        ListsRun run;
        run.openPane<kv::AllItems>();
        run.answered();
        run.backend.clearRequests();
        run.click(row(run, "102")->findChild<QWidget*>(t("itemRowDelete")));
        QVERIFY(run.shown("deleteAlertDialog"));
        run.click("deleteAlertCancel");
        run.answered();
        QVERIFY(!run.shown("deleteAlertDialog"));
        QVERIFY(run.queriesSent().isEmpty());

        run.catalogue->delay(t("DeleteStoreItem"), 300);
        run.click(row(run, "102")->findChild<QWidget*>(t("itemRowDelete")));
        run.click("deleteAlertDelete");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!run.shown("deleteAlertDialog"));
        // No busy cover: the old rows stay until the new listing arrives.
        QVERIFY(rows(run).contains(t("102")));
        run.answered();
        QCOMPARE(run.queriesSent(), (QStringList{t("DeleteStoreItem?ItemId=102&shop_id=101"),
                                                 t("GetItemDetailsByShopIdMaster?ShopId=101"),
                                                 t("GetItemDetailsByShopIdMaster?ShopId=101")}));
        QCOMPARE(rows(run), (QStringList{t("101"), t("201"), t("301")}));
        QVERIFY(run.serviceToasts.size() == 1);
    }

    // The editor opens with the item's id, category name and id; closed without saving, the
    // list still loads again.
    void editorOpensWithTheItemAndItsCloseReloads() {
        ListsRun run;
        run.openPane<kv::AllItems>();
        run.answered();
        run.backend.clearRequests();
        run.click(row(run, "201")->findChild<QWidget*>(t("itemRowEdit")));
        QTRY_VERIFY(run.shown("EditItem"));
        run.answered();
        QVERIFY(run.queriesSent().contains(t("GetItemDetailsByItemId?item_id=201&ShopId=101")));
        run.backend.clearRequests();
        run.click("editItemBarBack");
        run.answered();
        QVERIFY(!run.shown("EditItem"));
        QCOMPARE(run.queriesSent(), QStringList{t("GetItemDetailsByShopIdMaster?ShopId=101")});
    }

    // A shop without items shows only the not-found page; a first load that fails shows a
    // failure toast and that page instead of a busy cover for ever.
    void emptyStates_data() {
        QTest::addColumn<bool>("fails");
        QTest::newRow("no items") << false;
        QTest::newRow("first load fails") << true;
    }
    void emptyStates() {
        QFETCH(bool, fails);
        ListsRun run;
        run.catalogue->script(t("GetItemDetailsByShopIdMaster"),
                              fails ? kvtest::Answer::withStatus(500)
                                    : kvtest::Answer::json(kvtest::newApiEnvelope(Json::array())),
                              Times::Always);
        auto* list = run.openPane<kv::AllItems>();
        run.answered();
        QCOMPARE(list->pane()->shown(), ListPane::Shown::NotFound);
        QCOMPARE(run.shown<NotFound>("allItemsNotFound")->text(), t("NO ITEM FOUND"));
        QVERIFY(!run.shown("allItemsSearch"));
        QCOMPARE(run.takeBanners(), fails ? QStringList{t("Something Went Wrong")} : QStringList());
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
        run.open(new kv::AllItems);
        run.answered();
        QVERIFY(run.shown("itemRow_9"));
    }
};

QTEST_MAIN(AllItemsTest)
#include "all_items_test.moc"
