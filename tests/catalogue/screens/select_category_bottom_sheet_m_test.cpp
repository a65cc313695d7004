// The phone category picker at phone width over the local back end's three categories: its rows
// within the window's height, a pick against a tick, a close and a tap outside, a deletion through
// the delete sheet after which the same wait goes on, and the add sheet and category editor
// opened from it.
#include "category_picker_fixture.h"
#include "sheets_m_fixture.h"

#include "catalogue/screens/select_category_bottom_sheet_m.h"
#include "support/requests_answered.h"

#include <QLineEdit>
#include <QScrollArea>

using kv::CategoryPick;
using kv::SelectCategoryBottomSheetM;
using pickertest::pickerEnd;
using pickertest::pickerRows;
using pickertest::tapPickerRow;
using sheetsmtest::Json;
using sheetsmtest::PhoneSheets;
using sheetsmtest::t;

// Drives the phone category picker by taps and typing, and checks the routes, rows and requests
// that follow. Each test gets a new PhoneSheets run with its categories loaded; open() then shows
// the window, starts the picker's coroutine and returns its task. That task runs through the whole
// test: it stays unfinished while the delete sheet, add sheet or editor is up, and ends with a
// CategoryPick once a row is picked or the picker is dismissed. Opening the picker sends no
// request, so a change to run->categories has to be followed by loadCategories() before open().
class SelectCategoryBottomSheetMTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PhoneSheets> run;

    // Starts the picker with the named category ticked and returns while it is still waiting for
    // the user. The direction counts just when this call makes the window; a window already up
    // keeps the one it has.
    QCoro::Task<CategoryPick> open(const QString& chosen,
                                   Qt::LayoutDirection direction = Qt::LeftToRight) {
        if (!run->window()) run->showPhone(direction);
        auto task = SelectCategoryBottomSheetM::showSelectCategoryBottomSheetM(run->page, chosen);
        // A QCoro task runs at once up to its first wait, so the sheet is on its way by now;
        // settling lets it appear before the test looks for its widgets.
        run->settle();
        return task;
    }

private slots:
    void initTestCase() { KitFonts::install(); }
    void init() {
        run = std::make_unique<PhoneSheets>();
        run->loadCategories();
    }
    // Checked while the run still exists, because the back end that answers requests goes away
    // with it.
    void cleanup() {
        QVERIFY(kvtest::noRequestInFlight());
        run.reset();
    }

    // A sheet across the window; a long list scrolls within 70 % of the window's height.
    void showsTheListing() {
        // Ids 20 to 31 add twelve rows to the usual three, which makes the 15 counted below and a
        // list too tall for its share of the window.
        for (int id = 20; id < 32; ++id)
            run->categories.push_back(catdlgtest::storeCategory(id, "Specials", id));
        // init() has already loaded the three categories, so the longer list has to be loaded
        // again to reach the picker.
        run->loadCategories();
        auto task = open(t("Pizza"));
        QCOMPARE(run->routes(), (QStringList{t("testPage"), t("selectCategorySheet")}));
        QWidget* sheet = run->shown("selectCategorySheet");
        QCOMPARE(sheet->width(), run->window()->width());
        // QRect::bottom() is top + height - 1, so a sheet resting on the foot of a navigator 800
        // high has its bottom at 799.
        QCOMPARE(sheet->geometry().bottom(), run->navigator()->height() - 1);
        QCOMPARE(run->textOf("selectCategoryTitle"), t("Select Category"));
        QCOMPARE(pickerRows(*run).mid(0, 3),
                 (QStringList{t("Starters|4 Product Listed|-"), t("Pizza|0 Product Listed|ticked"),
                              t("Drinks|12 Product Listed|-")}));
        QCOMPARE(pickerRows(*run).size(), 15);
        auto* list = run->shown<QScrollArea>("selectCategoryList");
        QVERIFY(list);
        // The cast drops the fraction: a window 844 high would give 590.8, so 590.
        QCOMPARE(list->height(), int(run->window()->height() * 0.7));
        QVERIFY(run->buttonLabelled(t("Add New Category")));
        run->tap("selectCategoryClose");
        QCOMPARE(pickerEnd(task).picked, false);
    }

    void noCategories() {
        run->categories = Json::array();
        run->loadCategories();
        auto task = open(QString());
        QCOMPARE(run->textOf("selectCategoryEmpty"),
                 t("No categories added yet!! Please add categories for your items."));
        QVERIFY(run->buttonLabelled(t("Add New Category")));
        // A tap outside must end the wait even with no row to pick; otherwise the caller would
        // wait for ever.
        run->tapOutside();
        QVERIFY(task.isReady());
    }

    // Qt Test runs pickOrClose() once for each row added here, with init() and cleanup() around
    // each. The flag is true for this sheet and false in the dialog's test.
    void pickOrClose_data() { pickertest::pickOrCloseRows(true); }
    void pickOrClose() {
        // Set before the picker opens, so an id left alone (still 99) can be told from one the
        // picker wrote. "Soups" matches none of the three categories, so the picker opens on a
        // name it does not list.
        run->helper().setPickedCategoryId(t("99"));
        auto task = open(t("Soups"));
        pickertest::checkPickOrClose(*run, task);
    }

    // The delete sheet stays while its request runs and takes one press; then the same picker
    // shows the refreshed list and its caller's wait ends with the next pick.
    void deleteFromThePicker() {
        // Holds the deletion's answer back for 1.5 seconds, so the second press and the route
        // check below both happen while the request is still running.
        run->deleteDelayMs = 1500;
        auto task = open(t("Pizza"));
        // Row positions count from 0, so 1 is Pizza, whose id 12 appears in the request below.
        tapPickerRow(*run, "selectCategoryDelete", 1);
        QCOMPARE(run->textOf("deleteSheetTitle"), t("Delete Category"));
        QCOMPARE(run->textOf("deleteSheetText"),
                 t("Are you sure you want to Delete this Category?"));
        auto* confirm = run->shown("deleteSheetDelete");
        QVERIFY(confirm);
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTest::mouseClick(confirm, Qt::LeftButton);
        QCOMPARE(run->routes(),
                 (QStringList{t("testPage"), t("selectCategorySheet"), t("deleteBottomSheet")}));
        run->answered();
        // Two presses, yet one deletion, and the listing is read after it. A second DeleteCategory
        // line here would mean the button took both presses.
        QCOMPARE(run->requestLines(), (QStringList{t("GET DeleteCategory?CateID=12"),
                                                   t("GET GetCategoryShopWise?ShopId=42")}));
        QCOMPARE(run->toasts, QStringList{t("Category Deleted")});
        QCOMPARE(run->routes(), (QStringList{t("testPage"), t("selectCategorySheet")}));
        QCOMPARE(pickerRows(*run),
                 (QStringList{t("Starters|4 Product Listed|-"), t("Drinks|12 Product Listed|-")}));
        QVERIFY(!task.isReady());
        // With Pizza gone, position 0 is still Starters. Its pick reaches the caller as a name and
        // the helper as the id "11", and both are checked.
        tapPickerRow(*run, "selectCategoryRow", 0);
        const CategoryPick result = pickerEnd(task);
        QCOMPARE(result.name, t("Starters"));
        QVERIFY(result.picked);
        QCOMPARE(run->helper().pickedCategoryId(), std::optional<QString>(t("11")));
    }

    // A failed delete still reads the list again; the picker shows again and nothing is lost.
    void failedDeletion() {
        // Replaces the answer to DeleteCategory alone; the listing is still served as before and
        // still holds Pizza, hence three rows afterwards.
        run->backend.setHandler(catdlgtest::menuMaster("DeleteCategory"), [](const auto&) {
            return kvtest::Answer::json(kvtest::newApiEnvelope(nullptr, false, "Failed", 500), 500);
        });
        auto task = open(t("Pizza"));
        tapPickerRow(*run, "selectCategoryDelete", 1);
        run->tap("deleteSheetDelete");
        run->answered();
        QCOMPARE(run->routes(), (QStringList{t("testPage"), t("selectCategorySheet")}));
        QCOMPARE(pickerRows(*run).size(), 3);
        QVERIFY(run->toasts.isEmpty());
        run->tap("selectCategoryClose");
        // A picker closed without a pick hands back the name it was opened with, so the caller's
        // earlier choice survives the failure.
        QCOMPARE(pickerEnd(task).name, t("Pizza"));
    }

    void cancelledDeletion() {
        auto task = open(t("Pizza"));
        tapPickerRow(*run, "selectCategoryDelete", 1);
        run->tap("deleteSheetCancel");
        QCOMPARE(run->routes(), (QStringList{t("testPage"), t("selectCategorySheet")}));
        QCOMPARE(pickerRows(*run).size(), 3);
        // Cancelling sends nothing at all: neither a deletion nor a new read of the listing, so
        // the three rows are the ones loaded in init().
        QVERIFY(run->requestLines().isEmpty());
        run->tap("selectCategoryClose");
        QCOMPARE(pickerEnd(task).name, t("Pizza"));
    }

    // "Add New Category" opens the phone add sheet in the picker's place; dismissed, the picker
    // shows the same rows; a category added there is listed when the picker shows again.
    void addNewCategory() {
        auto task = open(t("Pizza"));
        const QStringList before = pickerRows(*run);
        run->tap("selectCategoryAdd");
        // The picker's own route is gone while the add sheet is up, yet its task must not finish;
        // the check after the dismissal holds it to that.
        QCOMPARE(run->routes(), (QStringList{t("testPage"), t("addCategorySheet")}));
        run->tapOutside();
        QCOMPARE(pickerRows(*run), before);
        QVERIFY(!task.isReady());

        run->tap("selectCategoryAdd");
        run->typeInto("addCategorySheetName", t("Soups"));
        run->tap("addCategorySheetButton");
        run->answered();
        QCOMPARE(run->routes(), (QStringList{t("testPage"), t("selectCategorySheet")}));
        QCOMPARE(pickerRows(*run).last(), t("Soups|0 Product Listed|-"));
        // The new category comes last, after the usual three, so it is at position 3. Picking it
        // shows that the row carries the id the back end gave it, 40, and not just its name.
        tapPickerRow(*run, "selectCategoryRow", 3);
        const CategoryPick result = pickerEnd(task);
        QCOMPARE(result.name, t("Soups"));
        QCOMPARE(run->helper().pickedCategoryId(), std::optional<QString>(t("40")));
    }

    // The edit icon opens the category editor; saved, the picker shows the new name.
    void editFromThePicker() {
        auto task = open(t("Drinks"));
        tapPickerRow(*run, "selectCategoryEdit", 2);
        auto* name = run->shown<QLineEdit>("categoryName");
        QVERIFY(name);
        QCOMPARE(name->text(), t("Drinks"));
        // Typed keys replace the selection; without it they would be added to the name already
        // there.
        name->selectAll();
        QTest::keyClicks(name, t("Cold Drinks"));
        run->tap("updateCategoryButton");
        run->answered();
        QCOMPARE(run->routes(), (QStringList{t("testPage"), t("selectCategorySheet")}));
        QCOMPARE(pickerRows(*run).last(), t("Cold Drinks|12 Product Listed|-"));
        run->tap("selectCategoryClose");
        // The result is the name passed to open(), not looked up again after the rename, so it is
        // still "Drinks" while the row reads "Cold Drinks".
        QCOMPARE(pickerEnd(task).name, t("Drinks"));
    }

    void snapshots_data() {
        QTest::addColumn<int>("direction");
        QTest::newRow("ltr") << int(Qt::LeftToRight);
        QTest::newRow("rtl") << int(Qt::RightToLeft);
    }
    void snapshots() {
        QFETCH(int, direction);
        const auto layout = Qt::LayoutDirection(direction);
        run->categories.push_back(catdlgtest::storeCategory(
            14, "Seasonal Specials From The Chef's Own Garden Kitchen And Bakery", 3));
        run->loadCategories();
        auto task = open(t("Pizza"), layout);
        // The long name is the fourth row, numbered 3 from 0, and 0x2026 is the ellipsis
        // character: the text read is the shortened one on screen.
        QVERIFY(run->textOf("selectCategoryName_3").endsWith(QChar(0x2026)));
        run->saveDialogSnapshot(
            kvtest::snapshotName(t("select_category_sheet"), kvtest::phoneWindow, layout),
            "selectCategorySheet");
        tapPickerRow(*run, "selectCategoryDelete", 1);
        run->saveDialogSnapshot(
            kvtest::snapshotName(t("select_category_sheet-delete"), kvtest::phoneWindow, layout),
            "deleteBottomSheet");
        // The delete sheet has to go first, as the picker's close button can be tapped once the
        // picker shows again. Closing it ends the task before cleanup() drops the run.
        run->tap("deleteSheetCancel");
        run->tap("selectCategoryClose");
        QVERIFY(task.isReady());
    }
};

QTEST_MAIN(SelectCategoryBottomSheetMTest)
#include "select_category_bottom_sheet_m_test.moc"
