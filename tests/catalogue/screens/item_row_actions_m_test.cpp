// The phone item rows' edit and delete over the demo shop at phone width: the phone editor
// opens and its close reloads the list; the delete sheet stays while the item is deleted, a
// cancel sends nothing, and a refused delete closes the sheet with the rows as they were.
#include "products_lists_fixture.h"

#include "catalogue/screens/item_row.h"
#include "catalogue/screens/item_row_actions_m.h"
#include "foundation/screens/kit_fonts.h"

using prodlists::Json;
using prodlists::ListsRun;
using prodlists::t;
using Times = kvtest::CatalogueService::Times;

namespace {

// Two of the demo shop's items in rows wired as the phone items tab wires them; counts reloads.
class RowsPage : public QWidget {
public:
    RowsPage() {
        setObjectName(QStringLiteral("rowsPage"));
        auto* column = new QVBoxLayout(this);
        for (const Json& item : kv::AppRegistry::get<kv::GeneralHelper>().allItems()) {
            const QString id = kv::CatalogueRecords::textOf(item, "item_Id");
            if (id != u"101" && id != u"102") continue;
            auto* row = new kv::ItemRow(item, {});
            kv::ItemRowActionsM::connectRow(row, this, [this] { ++reloads; });
            column->addWidget(row);
        }
        column->addStretch(1);
    }
    int reloads = 0;
};

} // namespace

class ItemRowActionsMTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ListsRun> run;
    RowsPage* page = nullptr;

    void tapIn(const char* row, const char* part) {
        QWidget* line = run->shown(row);
        QVERIFY2(line, row);
        run->click(line->findChild<QWidget*>(t(part)));
    }
    QStringList routes() const {
        QStringList names;
        for (kv::Route* route : run->navigator()->routes())
            names << (route->widget() ? route->widget()->objectName() : t("<gone>"));
        return names;
    }

private slots:
    void initTestCase() { KitFonts::install(); }
    void init() {
        run = std::make_unique<ListsRun>();
        auto load = run->helper().getItemData();
        QVERIFY(kvtest::waitForTask(std::move(load)));
        page = run->open(new RowsPage, kvtest::phoneWindow);
        run->backend.clearRequests();
    }
    void cleanup() {
        run->answered();
        run.reset();
    }

    // Edit opens the phone editor, never the desktop one; however it closes, the list reloads.
    void editOpensThePhoneEditor() {
        tapIn("itemRow_102", "itemRowEdit");
        QCOMPARE(routes(), (QStringList{t("rowsPage"), t("EditItemM")}));
        QVERIFY(!run->shown("EditItem"));
        run->answered();
        QCOMPARE(run->pathsSent(),
                 (QStringList{t("GetVariantList"), t("GetChoicesWithOption"),
                              t("GetExtraWithOption"), t("GetItemDetailsByItemId")}));
        QCOMPARE(page->reloads, 0);
        run->click("editItemBarBack");
        QCOMPARE(routes(), QStringList{t("rowsPage")});
        QCOMPARE(page->reloads, 1);
    }

    // The sheet stays on screen until the back end has answered; a second press sends nothing.
    void deleteWaitsForTheAnswer() {
        run->catalogue->delay(t("DeleteStoreItem"), 1500);
        tapIn("itemRow_102", "itemRowDelete");
        QCOMPARE(routes(), (QStringList{t("rowsPage"), t("deleteBottomSheet")}));
        QCOMPARE(run->shown<QLabel>("deleteSheetTitle")->text(), t("Delete Item"));
        run->click("deleteSheetDelete");
        run->click("deleteSheetDelete");
        QCOMPARE(routes(), (QStringList{t("rowsPage"), t("deleteBottomSheet")}));
        QCOMPARE(page->reloads, 0);
        run->answered();
        QCOMPARE(routes(), QStringList{t("rowsPage")});
        QCOMPARE(page->reloads, 1);
        QCOMPARE(run->pathsSent(),
                 (QStringList{t("DeleteStoreItem"), t("GetItemDetailsByShopIdMaster")}));
        QCOMPARE(run->queriesSent().first(), t("DeleteStoreItem?ItemId=102&shop_id=101"));
        QCOMPARE(run->serviceToasts.size(), 1);
    }

    void cancelSendsNothing() {
        tapIn("itemRow_101", "itemRowDelete");
        run->click("deleteSheetCancel");
        run->answered();
        QCOMPARE(routes(), QStringList{t("rowsPage")});
        QVERIFY(run->pathsSent().isEmpty());
        QCOMPARE(page->reloads, 0);
    }

    // A refused delete shows nothing of its own: the sheet closes and the list reloads as it was.
    void refusedDelete() {
        run->catalogue->script(
            t("DeleteStoreItem"),
            kvtest::Answer::json(kvtest::newApiEnvelope(nullptr, false, "Failed", 500), 500));
        tapIn("itemRow_101", "itemRowDelete");
        run->click("deleteSheetDelete");
        run->answered();
        QCOMPARE(routes(), QStringList{t("rowsPage")});
        QCOMPARE(page->reloads, 1);
        QVERIFY(run->serviceToasts.isEmpty());
        QVERIFY(run->storedStatus(101) >= 0);
    }
};

QTEST_MAIN(ItemRowActionsMTest)
#include "item_row_actions_m_test.moc"
