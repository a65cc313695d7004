// The phone sheets on the window at phone width: the delete confirmation's texts and its one
// press, the picture source over the test picker, and the new-category sheet's sequences.
#include "sheets_m_fixture.h"

#include "catalogue/screens/custom_bottom_sheet.h"
#include "catalogue/screens/delete_bottom_sheet.h"
#include "catalogue/screens/select_image_bottom_sheet.h"
#include "foundation/preferences_store.h"
#include "foundation/screens/custom_form_field.h"
#include "support/requests_answered.h"

#include <QPushButton>

using kv::CustomBottomSheet;
using kv::DeleteBottomSheet;
using kv::SelectImageBottomSheet;
using sheetsmtest::Json;
using sheetsmtest::PhoneSheets;
using sheetsmtest::t;

namespace {

// Runs the three phone sheets against the test back end and checks what each leaves behind: the
// routes on the navigator, the requests in order and the texts or answers shown. Every row gets a
// new fixture with the categories loaded. A test first queues picks or failing answers, then opens
// a sheet, taps its widgets by object name and waits for the answers before it compares. The
// coroutine here stands in for a caller's delete: it calls close only once the delete has ended,
// and that call takes the sheet away.
QCoro::Task<void> phoneSheetsDeleteCategory(QString id, std::function<void()> close) {
    auto remove = kv::AppRegistry::get<kv::GeneralHelper>().deleteCategoryData(id);
    co_await std::move(remove);
    // Both parameters are taken by value, so they live in the coroutine's frame and close can
    // still be called long after the lambda that started this has returned.
    close();
}

// Compares JSON values through their written form, which keeps the type visible: the string 40 is
// written with quotes and the number 40 without, so the two do not match.
QString phoneSheetsText(const Json& value) {
    return QString::fromStdString(value.dump());
}

} // namespace

class SheetsMTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PhoneSheets> run;

    // Returns the sheet's task while the sheet is still open. The caller must keep it, since the
    // picked path comes back only through this task.
    QCoro::Task<std::optional<QString>> openImageSheet() {
        auto task = SelectImageBottomSheet::showSelectImageBottomSheet(run->page);
        run->settle();
        return task;
    }

private slots:
    void init() {
        run = std::make_unique<PhoneSheets>();
        // This load does not count among the requests a test sees: the tests expect an empty list
        // until a sheet sends something itself.
        run->loadCategories();
    }
    void cleanup() {
        QVERIFY(kvtest::noRequestInFlight());
        run.reset();
    }

    // The catalogue words follow the language; the kind is shown as the caller gave it.
    void deleteSheetTexts_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("confirm");
        QTest::newRow("en Item") << t("en") << t("Item") << t("Delete Item")
                                 << t("Are you sure you want to Delete this Item?") << t("Cancel")
                                 << t("Delete");
        QTest::newRow("en Extras Item")
            << t("en") << t("Extras Item") << t("Delete Extras Item")
            << t("Are you sure you want to Delete this Extras Item?") << t("Cancel") << t("Delete");
        // Only the fixed words are translated. The title is still the verb followed by the kind,
        // and the question is still the sentence, the kind and a question mark, so Item stays as
        // it was given and stands at the end.
        QTest::newRow("hi Item") << t("hi") << t("Item") << t("हटाएं Item")
                                 << t("क्या आप वाकई इसे हटाना चाहते हैं Item?") << t("रद्द करें")
                                 << t("हटाएं");
    }
    void deleteSheetTexts() {
        QFETCH(QString, locale);
        QFETCH(QString, kind);
        run->showPhone();
        // Set once the window is up and before the sheet opens, so that the sheet is built with
        // the row's language already current.
        QVERIFY(kv::AppLocalizations::setCurrentLocale(locale));
        DeleteBottomSheet::showDeleteCategoryBottomSheet(run->page, kind, {});
        run->settle();
        QFETCH(QString, title);
        QCOMPARE(run->textOf("deleteSheetTitle"), title);
        QFETCH(QString, question);
        QFETCH(QString, cancel);
        QFETCH(QString, confirm);
        QCOMPARE(run->textOf("deleteSheetText"), question);
        QCOMPARE(run->shown<QPushButton>("deleteSheetCancel")->text(), cancel);
        QCOMPARE(run->shown<QPushButton>("deleteSheetDelete")->text(), confirm);
        QCOMPARE(run->routes(), (QStringList{t("testPage"), t("deleteBottomSheet")}));
    }

    // "Cancel" and a tap outside close the sheet and run nothing.
    void deleteSheetLeftAlone_data() {
        QTest::addColumn<bool>("outside");
        QTest::newRow("Cancel") << false;
        QTest::newRow("tap outside") << true;
    }
    void deleteSheetLeftAlone() {
        QFETCH(bool, outside);
        run->showPhone();
        int ran = 0;
        DeleteBottomSheet::showDeleteCategoryBottomSheet(run->page, t("Category"),
                                                         [&ran](auto) { ++ran; });
        run->settle();
        if (outside)
            run->tapOutside();
        else
            run->tap("deleteSheetCancel");
        QCOMPARE(ran, 0);
        QCOMPARE(run->routes(), QStringList{t("testPage")});
        QVERIFY(run->requestLines().isEmpty());
    }

    // The sheet stays while the delete runs; presses meanwhile send nothing more and close
    // nothing more.
    void deleteSheetOnePress() {
        // The slow answer keeps the delete unfinished across both taps, so the second one really
        // meets a sheet that is busy.
        run->deleteDelayMs = 1500;
        run->showPhone();
        auto* other = new QWidget;
        other->setObjectName(t("pickerPage"));
        // A second page lies under the sheet so that one pop too many shows: it would remove
        // pickerPage as well, and the routes compared at the end would be one short.
        run->navigator()->push(other);
        int ran = 0;
        DeleteBottomSheet::showDeleteCategoryBottomSheet(
            other, t("Category"), [&ran](kv::DeleteAlertDialogBox::Close close) {
                ++ran;
                // The task is dropped as soon as the callback returns, with the delete still
                // running. A QCoro coroutine starts at once and runs on without its task object,
                // so close is still called when the answer comes.
                [[maybe_unused]] auto task = phoneSheetsDeleteCategory(t("12"), std::move(close));
            });
        run->settle();
        run->tap("deleteSheetDelete");
        run->tap("deleteSheetDelete");
        QCOMPARE(run->routes(),
                 (QStringList{t("testPage"), t("pickerPage"), t("deleteBottomSheet")}));
        run->answered();
        // Two taps must give one callback, one DeleteCategory request and one closed route.
        QCOMPARE(ran, 1);
        QCOMPARE(run->routes(), (QStringList{t("testPage"), t("pickerPage")}));
        QCOMPARE(run->endpoints(),
                 (QStringList{t("GET DeleteCategory"), t("GET GetCategoryShopWise")}));
    }

    // A pick closes the sheet with the path; a cancelled chooser keeps it for the next tap; the
    // close icon and a tap outside give nothing.
    void imageSheet_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("gives");
        // Equals the number of cancel and gallery steps, as each of them opens the chooser once:
        // cancel then gallery gives 2, search then outside gives 0.
        QTest::addColumn<int>("asked");
        QTest::newRow("pick") << QStringList{t("gallery")} << true << 1;
        QTest::newRow("cancel, then pick") << QStringList{t("cancel"), t("gallery")} << true << 2;
        QTest::newRow("cancel, then close") << QStringList{t("cancel"), t("close")} << false << 1;
        QTest::newRow("From Search, then outside")
            << QStringList{t("search"), t("outside")} << false << 0;
    }
    void imageSheet() {
        QFETCH(QStringList, steps);
        QFETCH(bool, gives);
        QFETCH(int, asked);
        run->showPhone();
        const QString path = run->pictureFile("soup.png");
        // The chooser's answers are built from the steps in the same order: cancel becomes no file
        // and gallery becomes the path, so cancel then gallery queues none, then the path. The
        // other steps never reach the chooser and add nothing.
        QList<std::optional<QString>> answers;
        for (const QString& step : steps)
            if (step == u"cancel" || step == u"gallery")
                answers << (step == u"gallery" ? std::optional<QString>(path) : std::nullopt);
        run->presetPicks(answers);
        auto task = openImageSheet();
        QCOMPARE(run->textOf("selectImageSheetTitle"), t("Select Image from"));
        for (const QString& step : steps) {
            // Checked before each step, so a step that ended the sheet too early is caught at the
            // next one.
            QVERIFY(!task.isReady());
            if (step == u"outside") {
                run->tapOutside();
            } else if (step == u"close") {
                run->tap("selectImageSheetClose");
            } else if (step == u"search") {
                run->tap("selectImageSheetSearch");
                QVERIFY(run->shown("selectImageSheet"));
            } else {
                // Gallery and cancel are the same tap; only the answer queued for it differs.
                run->tap("selectImageSheetGallery");
                if (step == u"cancel") {
                    QVERIFY(run->shown("selectImageSheet"));
                    QCOMPARE(SelectImageBottomSheet::lastPicked(), std::optional<QString>());
                }
            }
        }
        QVERIFY(task.isReady());
        const std::optional<QString> result = kvtest::waitForTask(std::move(task));
        QCOMPARE(result, gives ? std::optional<QString>(path) : std::optional<QString>());
        if (gives) QCOMPARE(SelectImageBottomSheet::lastPicked(), std::optional<QString>(path));
        QCOMPARE(run->picker->askedCount(), asked);
        QCOMPARE(run->routes(), QStringList{t("testPage")});
    }

    // "Add Category": the trimmed name is added, a picture is uploaded for the new id and the
    // category written again with the file name; a failed upload writes nothing more; a failed
    // add keeps the sheet and the name; a blank name sends nothing.
    void addCategorySequence_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("picture"); // "", "picked" or "removed"
        QTest::addColumn<int>("addStatus");
        QTest::addColumn<int>("uploadStatus");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QStringList>("banners");
        const QString add = t("POST AddStoreCategory");
        const QString list = t("GET GetCategoryShopWise");
        const QString upload = t("POST CategoryImageUpload");
        QTest::newRow("no picture") << t("  Soups ") << QString() << 200 << 200
                                    << QStringList{add, list} << true << QStringList();
        // The first add gives the new id, the upload is sent under that id, and the second add
        // writes the picture's file name. Each accepted add is followed by a reload of the list,
        // which makes five requests.
        QTest::newRow("picture") << t("  Soups ") << t("picked") << 200 << 200
                                 << QStringList{add, list, upload, add, list} << true
                                 << QStringList();
        // The picture is picked and then taken off again, so the requests are the same as without
        // one.
        QTest::newRow("picture removed") << t("Soups") << t("removed") << 200 << 200
                                         << QStringList{add, list} << true << QStringList();
        QTest::newRow("add 500") << t("Soups") << t("picked") << 500 << 200 << QStringList{add}
                                 << false << QStringList();
        // By the time the upload fails the category exists and the list has been reloaded, so the
        // sheet closes as usual and no banner is expected. Only the second add and its reload are
        // left out.
        QTest::newRow("upload 500") << t("Soups") << t("picked") << 200 << 500
                                    << QStringList{add, list, upload} << true << QStringList();
        QTest::newRow("blank name") << t("   ") << t("picked") << 200 << 200 << QStringList()
                                    << false << QStringList{t("Please Enter Category Name..!!")};
    }
    void addCategorySequence() {
        QFETCH(QString, name);
        QFETCH(QString, picture);
        QFETCH(int, addStatus);
        QFETCH(int, uploadStatus);
        QFETCH(QStringList, sent);
        QFETCH(bool, closed);
        QFETCH(QStringList, banners);
        run->showPhone();
        run->uploadStatus = uploadStatus;
        // The handler is replaced only in the failing row. The others need the fixture's own
        // answer, because the upload and the second add depend on the id given to the new
        // category.
        if (addStatus != 200) run->failAdds(addStatus);
        const QString path = run->pictureFile("soup.png");
        run->presetPicks({path});
        CustomBottomSheet::showAddCategoryBottomSheet(run->page);
        run->settle();
        QCOMPARE(run->textOf("addCategorySheetTitle"), t("Add Categories"));
        // No second language has been set in this test, so the field for the second name must not
        // appear.
        QVERIFY(!run->shown("addCategorySheetSecondName"));
        run->typeInto("addCategorySheetName", name);
        if (!picture.isEmpty()) {
            run->tap("customUploadImageWidget");
            run->tap("selectImageSheetGallery");
            // The pick must close only the picture source sheet and leave the add sheet on top.
            QCOMPARE(run->routes(), (QStringList{t("testPage"), t("addCategorySheet")}));
            if (picture == u"removed") {
                // Removing the picture brings the upload widget back, ready for another pick.
                run->tap("cataloguePictureDelete");
                QVERIFY(run->shown("customUploadImageWidget"));
            }
        }
        // The blank row presses once only, since it expects exactly one banner; every other row
        // presses again below.
        run->tap("addCategorySheetButton");
        // Pressed again while the sequence runs: nothing more is sent.
        if (!sent.isEmpty())
            QTest::mouseClick(run->shown("addCategorySheetButton"), Qt::LeftButton);
        // The requests follow one another, and the upload cannot start before the first add has
        // given its id, so the run is waited for twice before anything is compared.
        run->answered();
        run->answered();
        QCOMPARE(run->endpoints(), sent);
        QCOMPARE(run->takeBanners(), banners);
        // One route is the page alone; two means that the add sheet is still on top of it.
        QCOMPARE(run->routes().size(), closed ? 1 : 2);
        // The name's controller outlives the sheet. Closing empties it, while a sheet that stays
        // open keeps the text exactly as typed, so the blank row still holds its three spaces.
        QCOMPARE(run->forms().categoryNameController().text(), closed ? QString() : name);
        if (sent.isEmpty()) return;
        QCOMPARE(phoneSheetsText(run->bodyOf("AddStoreCategory")["cate_name"]),
                 phoneSheetsText(Json(name.trimmed().toStdString())));
        // Only the row with five requests goes further. The failed upload stops at three and has
        // no second add to read.
        if (sent.size() < 4) return;
        QCOMPARE(phoneSheetsText(run->bodyOf("CategoryImageUpload")["id"]),
                 phoneSheetsText(Json("40")));
        // Index 1 is the second add. bodyOf would give a JSON null if it were absent, but the
        // request list compared above has already shown that it was sent.
        const Json update = run->bodyOf("AddStoreCategory", 1);
        QCOMPARE(phoneSheetsText(update["id"]), phoneSheetsText(Json("40")));
        QCOMPARE(phoneSheetsText(update["cate_name"]), phoneSheetsText(Json("Soups")));
        // The name written to the category is made with the id, 40, and does not carry over the
        // picked file's name, soup.png.
        QCOMPARE(phoneSheetsText(update["cate_image"]), phoneSheetsText(Json("Category_40.jpg")));
        QCOMPARE(phoneSheetsText(update["description"]), phoneSheetsText(Json("")));
    }

    // With a second language the sheet asks for the second name too, and sends it nowhere.
    void addCategorySecondName() {
        QVERIFY(kv::AppPref::store().setString(t("secondaryLan"), t("Hindi")));
        run->showPhone();
        CustomBottomSheet::showAddCategoryBottomSheet(run->page);
        run->settle();
        auto* second = run->shown<LabelledLineEdit>("addCategorySheetSecondName");
        QVERIFY(second);
        QCOMPARE(second->label(), t("Category Name (Hindi)*"));
        run->typeInto("addCategorySheetSecondName", t("Shorba"));
        run->typeInto("addCategorySheetName", t("Soups"));
        run->tap("addCategorySheetButton");
        run->answered();
        QCOMPARE(run->routes(), QStringList{t("testPage")});
        for (const QString& line : run->requestLines())
            QVERIFY2(!line.contains(u"Shorba"), qPrintable(line));
        // The second name is still in its controller after the sheet has closed, unlike the first
        // name, which closing empties.
        QCOMPARE(run->forms().secondCategoryNameController().text(), t("Shorba"));
    }

    void snapshots_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("direction");
        // Four kinds in two directions give eight rows, and the tag joins both, as in delete-ltr.
        for (const char* kind : {"delete", "image", "addCategory", "addCategoryPicture"}) {
            QTest::newRow(qPrintable(t(kind) + t("-ltr"))) << t(kind) << int(Qt::LeftToRight);
            QTest::newRow(qPrintable(t(kind) + t("-rtl"))) << t(kind) << int(Qt::RightToLeft);
        }
    }
    void snapshots() {
        QFETCH(QString, kind);
        QFETCH(int, direction);
        const auto layout = Qt::LayoutDirection(direction);
        // With a second language set, the add sheet's pictures also show the field for the second
        // name.
        QVERIFY(kv::AppPref::store().setString(t("secondaryLan"), t("Arabic")));
        run->showPhone(layout);
        run->presetPicks({run->pictureFile("soup.png")});
        const char* sheet = "deleteBottomSheet";
        // Only the picture source sheet returns a task. It is held out here so that it lives past
        // the branch that opens it, until the tap outside ends the sheet.
        std::optional<QCoro::Task<std::optional<QString>>> image;
        if (kind == u"delete") {
            DeleteBottomSheet::showDeleteCategoryBottomSheet(run->page, t("Category"), {});
        } else if (kind == u"image") {
            image.emplace(openImageSheet());
            sheet = "selectImageSheet";
        } else {
            CustomBottomSheet::showAddCategoryBottomSheet(run->page);
            sheet = "addCategorySheet";
            run->settle();
            run->typeInto("addCategorySheetName", t("Soups"));
            if (kind == u"addCategoryPicture") {
                run->tap("customUploadImageWidget");
                run->tap("selectImageSheetGallery");
            }
        }
        run->saveDialogSnapshot(
            kvtest::snapshotName(t("phone_sheets-") + kind, kvtest::phoneWindow, layout), sheet);
        // A tap outside closes all of these sheets, so one step ends every kind before the
        // cleanup.
        run->tapOutside();
        QCOMPARE(run->routes(), QStringList{t("testPage")});
    }
};

QTEST_MAIN(SheetsMTest)
#include "sheets_m_test.moc"
