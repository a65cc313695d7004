// The new-category form and the category editor on screen: the name kept by the add-form state,
// the picture area's states, the refusals, presses ignored while a request runs, and the pages'
// back arrows.
#include "category_screens_fixture.h"

#include "catalogue/screens/add_category.h"
#include "catalogue/screens/custom_upload_image_widget.h"
#include "catalogue/screens/edit_category.h"
#include "foundation/screens/network_image.h"
#include "support/requests_answered.h"

#include <QLineEdit>
#include <QStackedWidget>

using catdlgtest::CatalogueScreens;
using catdlgtest::t;
using kv::AddCategory;
using kv::EditCategory;

// Opens the add form and the category editor as pages over a base page, works them with taps and
// typing, and compares the picture area, the field texts, the banners and the requests sent.
// init() loads the categories before showing the window, and cleanup() insists that no request is
// still running. Pages are stacked on a navigator, so a depth of 1 means that the form has closed
// and only the base page is left. The choices of the file chooser are preset, and have to be set
// before the tap that asks for one.
class CategoryFormsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CatalogueScreens> run;

    // What the picture area shows: "upload", "file:<name>" or "stored:<address path>".
    QString pictureShown(const char* area) const {
        auto* stack = run->shown<QStackedWidget>(area);
        if (!stack) return t("<none>");
        // The current widget of the stack decides the answer: the upload box means no picture,
        // otherwise the picture view is asked what it shows.
        if (qobject_cast<kv::CustomUploadImageWidget*>(stack->currentWidget())) return t("upload");
        auto* view = qobject_cast<kv::CataloguePictureView*>(stack->currentWidget());
        // A picked file is reported ahead of a stored address.
        if (!view->shownFile().isEmpty())
            return t("file:") + QFileInfo(view->shownFile()).fileName();
        // Only the encoded path is given, so the host plays no part and a space stays visible:
        // "pizza 1.jpg" reads as "stored:/CategoryImages/pizza%201.jpg".
        return t("stored:") + view->shownUrl().path(QUrl::FullyEncoded);
    }

private slots:
    void init() {
        run = std::make_unique<CatalogueScreens>();
        run->loadCategories();
        run->show();
    }
    void cleanup() {
        // Checked before the reset, so a test that leaves a request running fails here instead of
        // having its run destroyed unnoticed.
        QVERIFY(kvtest::noRequestInFlight());
        run.reset();
    }

    // The typed name lives in the add-form state: a new form shows it, and it is sent trimmed.
    // A blank name is refused with the form's message and stays.
    void addCategoryName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("banners");
        QTest::addColumn<int>("adds");
        QTest::addColumn<QString>("fieldAfter");
        // An accepted name empties the field. A refused one is left exactly as typed, which is why
        // the "blanks" row expects its two spaces back.
        QTest::newRow("name") << t(" Soups ") << QStringList{} << 1 << t("");
        QTest::newRow("empty") << t("") << QStringList{t("Please Enter Category Name..!!")} << 0
                               << t("");
        QTest::newRow("blanks") << t("  ") << QStringList{t("Please Enter Category Name..!!")} << 0
                                << t("  ");
    }
    void addCategoryName() {
        QFETCH(QString, typed);
        QFETCH(QStringList, banners);
        QFETCH(int, adds);
        QFETCH(QString, fieldAfter);
        // Set before the page exists, so the field check below proves that a new form takes its
        // text from the add-form state.
        run->forms().categoryNameController().setText(typed);
        QVERIFY(AddCategory::openAsPage(run->page));
        run->settle();
        QCOMPARE(run->textOf("addCategoryTitle"), t("Add Categories"));
        QCOMPARE(run->shown<QLineEdit>("addCategoryName")->text(), typed);
        run->tap("addCategoryButton");
        run->answered();
        QCOMPARE(run->takeBanners(), banners);
        QCOMPARE(run->requestLines().filter(t("AddStoreCategory")).size(), adds);
        // The typed " Soups " must go out as "Soups". Calling first() is sound here because the
        // count above has already found an add.
        if (adds) QVERIFY(run->requestLines().first().contains(t(R"("cate_name":"Soups")")));
        // State and field are both compared, so clearing only one of them would fail.
        QCOMPARE(run->forms().categoryNameController().text(), fieldAfter);
        QCOMPARE(run->shown<QLineEdit>("addCategoryName")->text(), fieldAfter);
    }

    // The picture: picked through the dialog, removed by its icon, kept after an add; a second
    // press of "Add Category" while the first runs is ignored.
    void addCategoryPicture() {
        const QString path = run->pictureFile("soup.png");
        // The picks are used in order: the first tap on the gallery gets the cancelled chooser,
        // the second gets soup.png.
        run->presetPicks({std::nullopt, path});
        QVERIFY(AddCategory::openAsPage(run->page));
        run->settle();
        QCOMPARE(pictureShown("addCategoryPicture"), t("upload"));
        run->tap("customUploadImageWidget");
        run->tap("selectImageFromGallery"); // cancelled chooser: the dialog stays
        QVERIFY(run->shown("selectImageDialog"));
        run->tap("selectImageClose");
        QCOMPARE(pictureShown("addCategoryPicture"), t("upload"));
        run->tap("customUploadImageWidget");
        run->tap("selectImageFromGallery");
        QCOMPARE(pictureShown("addCategoryPicture"), t("file:soup.png"));

        run->forms().categoryNameController().setText(t("Soups"));
        auto* add = run->shown<QAbstractButton>("addCategoryButton");
        // Two presses back to back, with no wait between them, so the second arrives while the
        // first add is still running.
        QTest::mouseClick(add, Qt::LeftButton);
        QTest::mouseClick(add, Qt::LeftButton);
        run->answered();
        // One press leads to five requests, and the checks below account for three of them: the
        // add, the picture upload and the update that follows. Had the second press counted, there
        // would be more than two AddStoreCategory lines.
        QVERIFY(QTest::qWaitFor([this] { return run->requestLines().size() == 5; }, 5000));
        run->answered();
        QCOMPARE(run->requestLines().filter(t("AddStoreCategory")).size(), 2); // add, update
        QCOMPARE(run->requestLines().filter(t("CategoryImageUpload")).size(), 1);
        // The stored name is not soup.png, so an update that sent the picked file's own name would
        // fail here.
        QCOMPARE(run->categories.back()["cate_image"].get<std::string>(),
                 std::string("Category_40.jpg"));
        // A successful add empties the name but not the picture, which stays until its delete icon
        // is pressed.
        QCOMPARE(pictureShown("addCategoryPicture"), t("file:soup.png"));

        run->tap("cataloguePictureDelete");
        QCOMPARE(pictureShown("addCategoryPicture"), t("upload"));
        run->tap("addCategoryBarBack");
        QCOMPARE(run->navigator()->depth(), 1);
    }

    // The editor: the stored picture from the first back end, the name rule under the field,
    // the back arrow that saves nothing, and a save that closes the page.
    void editCategory() {
        QVERIFY(EditCategory::open(run->page, t("12"), t("Pizza"), t("pizza 1.jpg")));
        run->settle();
        QCOMPARE(run->textOf("editCategoryBarTitle"), t("Edit Category"));
        QCOMPARE(pictureShown("editCategoryPicture"), t("stored:/CategoryImages/pizza%201.jpg"));
        auto* name = run->shown<QLineEdit>("categoryName");
        // Selecting everything first makes the typed text replace "Pizza" instead of being added
        // to it.
        name->selectAll();
        QTest::keyClicks(name, t("Pizza & Pasta"));
        run->tap("updateCategoryButton");
        // The ampersand breaks the name rule, and the refusal comes before any request. The
        // wording is the same as in the variant dialog.
        QCOMPARE(run->textOf("categoryNameError"), t("Enter Valid Variant Name*"));
        QVERIFY(run->requestLines().isEmpty());

        run->tap("cataloguePictureDelete");
        QCOMPARE(pictureShown("editCategoryPicture"), t("upload"));
        run->tap("editCategoryBarBack");
        QCOMPARE(run->navigator()->depth(), 1);
        // Removing the picture changes only the open page. Without "Update", nothing reaches the
        // back end.
        QVERIFY(run->requestLines().isEmpty());

        // Opened afresh with the same values, so the save below starts from the stored picture and
        // name, not from the abandoned edit.
        QVERIFY(EditCategory::open(run->page, t("12"), t("Pizza"), t("pizza 1.jpg")));
        run->settle();
        run->tap("cataloguePictureDelete");
        name = run->shown<QLineEdit>("categoryName");
        name->selectAll();
        // The trailing space is deliberate: the editor sends the name as typed, while the add form
        // trims it.
        QTest::keyClicks(name, t("Pizzas "));
        auto* update = run->shown<QAbstractButton>("updateCategoryButton");
        QTest::mouseClick(update, Qt::LeftButton);
        QTest::mouseClick(update, Qt::LeftButton);
        run->answered();
        QVERIFY(QTest::qWaitFor([this] { return run->navigator()->depth() == 1; }, 5000));
        // The whole list is compared, so a second save from the second press would fail. The
        // removed picture goes out as an empty cate_image, and the description as the text "null",
        // not a JSON null. The list is fetched again after the save.
        QCOMPARE(
            run->requestLines(),
            (QStringList{
                t(R"(POST AddStoreCategory {"id":"12","shop_id":"42","cate_name":"Pizzas ","cate_image":"","description":"null"})"),
                t("GET GetCategoryShopWise?ShopId=42")}));
    }

    // A category without a picture opens with the upload box; a picked file shows, and removing
    // it brings the box back.
    void editCategoryWithoutPicture() {
        const QString path = run->pictureFile("drinks.png");
        run->presetPicks({path});
        // An empty picture name is what makes the editor open on the upload box.
        QVERIFY(EditCategory::open(run->page, t("13"), t("Drinks"), QString()));
        run->settle();
        QCOMPARE(pictureShown("editCategoryPicture"), t("upload"));
        run->tap("customUploadImageWidget");
        run->tap("selectImageFromGallery");
        QCOMPARE(pictureShown("editCategoryPicture"), t("file:drinks.png"));
        run->tap("cataloguePictureDelete");
        QCOMPARE(pictureShown("editCategoryPicture"), t("upload"));
        run->tap("editCategoryBarBack");
    }

    void snapshots_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("direction");
        // The row names end up in the snapshot names, as in "edit_category-desktop-ltr", so
        // renaming a row renames its pictures.
        QTest::newRow("desktop-ltr") << kvtest::desktopWindow << int(Qt::LeftToRight);
        QTest::newRow("desktop-rtl") << kvtest::desktopWindow << int(Qt::RightToLeft);
        QTest::newRow("phone-ltr") << kvtest::phoneWindow << int(Qt::LeftToRight);
        QTest::newRow("phone-rtl") << kvtest::phoneWindow << int(Qt::RightToLeft);
    }
    void snapshots() {
        QFETCH(QSize, size);
        QFETCH(int, direction);
        // The run from init() was shown without a size or direction, so it is replaced. Resetting
        // first ensures that the old one is gone before the new one is built.
        run.reset();
        run = std::make_unique<CatalogueScreens>();
        run->loadCategories();
        run->show(size, Qt::LayoutDirection(direction));
        const QString tag = t(QTest::currentDataTag());
        QVERIFY(EditCategory::open(run->page, t("12"), t("Pizza"), t("pizza 1.jpg")));
        auto* picture = run->shown<NetworkImage>("cataloguePictureStored");
        QVERIFY(picture);
        // The stored picture loads on its own time. Without this wait the snapshot could be taken
        // before it is drawn.
        QVERIFY(QTest::qWaitFor(
            [picture] { return picture->state() == NetworkImage::State::Loaded; }, 5000));
        run->saveDialogSnapshot(t("edit_category-") + tag, "editCategory");
        run->tap("editCategoryBarBack");
        // The pick is preset now but used only by the gallery tap further down, so the first two
        // add-form pictures show the empty form and the chooser dialog, and the last one shows
        // soup.png.
        run->presetPicks({run->pictureFile("soup.png")});
        QVERIFY(AddCategory::openAsPage(run->page));
        run->settle();
        run->saveDialogSnapshot(t("add_category-empty-") + tag, "addCategory");
        run->tap("customUploadImageWidget");
        run->saveDialogSnapshot(t("add_category-upload-") + tag, "selectImageDialog");
        run->tap("selectImageFromGallery");
        run->saveDialogSnapshot(t("add_category-") + tag, "addCategory");
    }
};

QTEST_MAIN(CategoryFormsTest)
#include "category_forms_test.moc"
