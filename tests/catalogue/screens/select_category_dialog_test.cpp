// The category picker over the local back end's three categories: its rows, a pick against a
// close, a deletion through the confirmation, and the add and edit pages opened from it.
#include "category_picker_fixture.h"
#include "support/requests_answered.h"

#include <QLineEdit>
#include <QScrollArea>

using catdlgtest::CatalogueScreens;
using catdlgtest::Json;
using catdlgtest::t;
using kv::CategoryPick;
using kv::SelectCategoryDialog;

// Drives the category picker in its dialog form, where deletion asks through an alert and adding
// or editing opens a page of its own. open() starts the picker and returns its task, the small
// helpers read and tap rows through the shared picker fixture, and finish() takes the result. The
// task must outlast whatever is opened from the picker, so tests check that it is not ready on
// their return and then end it by a pick or a close. As each run is new, categories changed in one
// test do not reach the next.
class SelectCategoryDialogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CatalogueScreens> run;

    // Makes a window of the default size unless the test has already shown one, as snapshots()
    // does to choose its own size and direction.
    QCoro::Task<CategoryPick> open(const QString& chosen) {
        if (!run->window()) run->show();
        auto task = SelectCategoryDialog::showSelectCategoryDialog(run->page, chosen);
        run->settle();
        return task;
    }
    // One string for each row, "name|product count|tick", where the last part is "ticked" for the
    // chosen category and "-" for the others.
    QStringList rows() const { return pickertest::pickerRows(*run); }
    // Taps the named part of a row; positions count from 0 in the order shown, so they shift after
    // a deletion.
    void tapAt(const char* name, int at) { pickertest::tapPickerRow(*run, name, at); }
    static CategoryPick finish(QCoro::Task<CategoryPick>& task) {
        return pickertest::pickerEnd(task);
    }

private slots:
    void init() {
        run = std::make_unique<CatalogueScreens>();
        run->loadCategories();
    }
    // A request still running would outlive the run that answers it, so this is checked before the
    // run is dropped.
    void cleanup() {
        QVERIFY(kvtest::noRequestInFlight());
        run.reset();
    }

    void showsTheListing() {
        auto task = open(t("Pizza"));
        QCOMPARE(run->textOf("selectCategoryTitle"), t("Select Category"));
        QCOMPARE(rows(),
                 (QStringList{t("Starters|4 Product Listed|-"), t("Pizza|0 Product Listed|ticked"),
                              t("Drinks|12 Product Listed|-")}));
        auto* list = run->shown<QScrollArea>("selectCategoryList");
        QVERIFY(list);
        // The width is 70 % of a window 1280 wide, 896; the height is a fixed 400, unlike the
        // phone sheet's, which follows its window.
        QCOMPARE(list->size(), QSize(int(1280 * 0.7), 400));
        QVERIFY(run->buttonLabelled(t("Add New Category")));
        run->tap("selectCategoryClose");
        QCOMPARE(finish(task).picked, false);
    }

    void noCategories() {
        run->categories = Json::array();
        run->loadCategories();
        auto task = open(QString());
        QCOMPARE(run->textOf("selectCategoryEmpty"),
                 t("No categories added yet!! Please add categories for your items."));
        // The message takes the list's place, so the list must not be shown beside it.
        QVERIFY(!run->shown("selectCategoryList"));
        run->tap("selectCategoryClose");
        QVERIFY(task.isReady());
    }

    void pickOrClose_data() { pickertest::pickOrCloseRows(false); }
    void pickOrClose() {
        // A known id set beforehand shows whether the picker changed it; "Soups" is in none of the
        // three rows.
        run->helper().setPickedCategoryId(t("99"));
        auto task = open(t("Soups"));
        pickertest::checkPickOrClose(*run, task);
    }

    // Delete: the confirmation, the deletion and the fresh listing; the same wait goes on with
    // the picker shown again.
    void deleteFromThePicker() {
        auto task = open(t("Pizza"));
        tapAt("selectCategoryDelete", 1);
        QCOMPARE(run->textOf("deleteAlertTitle"), t("Delete Category"));
        // A second press while the deletion runs sends nothing more.
        auto* confirm = run->shown("deleteAlertDelete");
        QVERIFY(confirm);
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTest::mouseClick(confirm, Qt::LeftButton);
        run->answered();
        // The two presses give one deletion, followed by one read of the listing. The order
        // matters: a listing read first would still hold Pizza.
        QCOMPARE(run->requestLines(), (QStringList{t("GET DeleteCategory?CateID=12"),
                                                   t("GET GetCategoryShopWise?ShopId=42")}));
        QCOMPARE(run->toasts, QStringList{t("Category Deleted")});
        QVERIFY(!run->shown("deleteAlertDialog"));
        QCOMPARE(run->routeNames(), (QStringList{t("testPage"), t("selectCategoryDialog")}));
        QCOMPARE(rows(),
                 (QStringList{t("Starters|4 Product Listed|-"), t("Drinks|12 Product Listed|-")}));
        // The caller is still waiting although the alert has come and gone: a deletion is not an
        // answer to the picker.
        QVERIFY(!task.isReady());
        tapAt("selectCategoryRow", 0);
        QCOMPARE(finish(task).name, t("Starters"));
    }

    void cancelledDeletion() {
        auto task = open(t("Pizza"));
        tapAt("selectCategoryDelete", 1);
        run->tap("deleteAlertCancel");
        QCOMPARE(rows().size(), 3);
        // init()'s own load does not count among these lines, so an empty list means that neither
        // opening the picker nor cancelling asked the back end for anything.
        QVERIFY(run->requestLines().isEmpty());
        run->tap("selectCategoryClose");
        QCOMPARE(finish(task).name, t("Pizza"));
    }

    // "Add New Category" and back without adding: the same rows; then a category added there
    // is listed when the picker shows again.
    void addNewCategoryAndBack() {
        auto task = open(t("Pizza"));
        const QStringList before = rows();
        run->tap("selectCategoryAdd");
        // The add page stands in the dialog's place on the route stack, so going back has to show
        // the picker anew with the rows it had.
        QCOMPARE(run->routeNames(), (QStringList{t("testPage"), t("addCategoryPage")}));
        run->tap("addCategoryBarBack");
        QCOMPARE(rows(), before);
        QVERIFY(!task.isReady());

        run->tap("selectCategoryAdd");
        auto* name = run->shown<QLineEdit>("addCategoryName");
        QVERIFY(name);
        QTest::keyClicks(name, t("Soups"));
        run->tap("addCategoryButton");
        run->answered();
        // The add page stays open after a category is added, so the test goes back itself; the
        // phone's add sheet closes on its own.
        run->tap("addCategoryBarBack");
        QCOMPARE(rows().last(), t("Soups|0 Product Listed|-"));
        run->tap("selectCategoryClose");
        const CategoryPick result = finish(task);
        // Adding a category does not choose it: closing afterwards gives back "Pizza" with picked
        // false, even though "Soups" is now listed.
        QCOMPARE(result.name, t("Pizza"));
        QVERIFY(!result.picked);
    }

    // The editor opened from a row saves and closes; the picker shows the new name.
    void editFromThePicker() {
        auto task = open(t("Drinks"));
        tapAt("selectCategoryEdit", 2);
        auto* name = run->shown<QLineEdit>("categoryName");
        QVERIFY(name);
        QCOMPARE(name->text(), t("Drinks"));
        // Selects the old name so that typing replaces it.
        name->selectAll();
        QTest::keyClicks(name, t("Cold Drinks"));
        run->tap("updateCategoryButton");
        run->answered();
        // Saving closes the editor without a tap on back, and the picker is on top again.
        QCOMPARE(run->routeNames(), (QStringList{t("testPage"), t("selectCategoryDialog")}));
        QCOMPARE(rows().last(), t("Cold Drinks|12 Product Listed|-"));
        run->tap("selectCategoryClose");
        // The caller gets the name it passed in, "Drinks", though the row has been renamed.
        QCOMPARE(finish(task).name, t("Drinks"));
    }

    // The row tags become part of the snapshot names, as in "select_category_dialog-phone-rtl", so
    // renaming a row also renames its snapshots.
    void snapshots_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("direction");
        QTest::newRow("desktop-ltr") << kvtest::desktopWindow << int(Qt::LeftToRight);
        QTest::newRow("desktop-rtl") << kvtest::desktopWindow << int(Qt::RightToLeft);
        QTest::newRow("phone-ltr") << kvtest::phoneWindow << int(Qt::LeftToRight);
        QTest::newRow("phone-rtl") << kvtest::phoneWindow << int(Qt::RightToLeft);
    }
    void snapshots() {
        QFETCH(QSize, size);
        QFETCH(int, direction);
        // A name too long for its row (on a phone) is cut with an ellipsis.
        run->categories.push_back(catdlgtest::storeCategory(
            14, "Seasonal Specials From The Chef's Own Garden Kitchen And Bakery", 3));
        run->loadCategories();
        // Shown before open(), which would otherwise make a window of the default size and
        // direction.
        run->show(size, Qt::LayoutDirection(direction));
        auto task = open(t("Pizza"));
        const QString shownName = run->textOf("selectCategoryName_3");
        // Works both ways: the name must be cut at phone size and must be whole at desktop size.
        // The next check makes sure that its beginning is what remains, right to left as well.
        QCOMPARE(shownName.endsWith(QChar(0x2026)), size == kvtest::phoneWindow);
        QVERIFY(shownName.startsWith(t("Seasonal")));
        run->saveDialogSnapshot(t("select_category_dialog-") + t(QTest::currentDataTag()),
                                "selectCategoryDialog");
        tapAt("selectCategoryDelete", 1);
        run->saveDialogSnapshot(t("select_category_dialog-delete-") + t(QTest::currentDataTag()),
                                "deleteAlertDialog");
        // The alert lies over the picker, so it is cancelled before the picker is closed; the task
        // then ends within the test.
        run->tap("deleteAlertCancel");
        run->tap("selectCategoryClose");
        QVERIFY(task.isReady());
    }
};

QTEST_MAIN(SelectCategoryDialogTest)
#include "select_category_dialog_test.moc"
