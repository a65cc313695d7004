// The new-category sequence and the category editor's save against the local back end: the
// requests in order with their bodies, what the name field keeps, and the mended failed upload.
#include "category_run_fixture.h"

#include "catalogue/category_forms.h"
#include "support/requests_answered.h"

#include <QFile>

using catdlgtest::Answer;
using catdlgtest::CatalogueRun;
using catdlgtest::Json;
using catdlgtest::menuMaster;
using catdlgtest::t;
using kv::CategoryEditor;
using kv::CategoryForms;

namespace {

// Shop 42 is the one CatalogueRun stores in the preferences.
const QString kFetch = t("GET GetCategoryShopWise?ShopId=42");

// The whole body is compared as text. That works because ordered_json keeps the keys in the order
// they were sent, so a change of key order fails the test as well. Picture and description go as
// the text "null", not as a JSON null.
QString addLine(const char* name) {
    return t(R"(POST AddStoreCategory {"shop_id":"42","cate_name":"%1","cate_image":"null","description":"null"})")
        .arg(t(name));
}
// requestLines puts "<base64>" in place of the picture's text, so the bytes themselves are
// compared separately through lastUploadedBytes.
QString uploadLine(const char* id) {
    return t(R"(POST CategoryImageUpload {"base64Image":"<base64>","shop_id":"42","id":"%1"})")
        .arg(t(id));
}
// An update uses the same endpoint as an add, and the "id" in the body is what tells them apart.
// The four texts go into one arg call, which replaces them in a single pass, so a percent sign
// inside a name is not taken for a place marker.
QString updateLine(const char* id, const char* name, const char* picture, const char* description) {
    return t(R"(POST AddStoreCategory {"id":"%1","shop_id":"42","cate_name":"%2","cate_image":"%3","description":"%4"})")
        .arg(t(id), t(name), t(picture), t(description));
}

// The 500 is given to the envelope and to the HTTP status, as the fixture does for a failed
// upload.
Answer failedPost() {
    return Answer::json(kvtest::newApiEnvelope(nullptr, false, "Failed", 500), 500);
}

} // namespace

// Each test drives the real form or editor code against the back end of a CatalogueRun, then
// compares the recorded requests, in order and with their bodies, with the expected lines. The
// fixture answers from its own list of categories, so a later step sees what an earlier one
// stored.
class CategorySequenceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CatalogueRun> run;

private slots:
    // Runs before every data row, so new categories are numbered from 40 each time. loadCategories
    // clears its own request and toasts, and the lines compared later start with those of the
    // test.
    void init() {
        run = std::make_unique<CatalogueRun>();
        run->loadCategories();
    }
    void cleanup() {
        // Has to come before the fixture goes, because the local back end that would answer a
        // pending request is destroyed with it.
        QVERIFY(kvtest::noRequestInFlight());
        run.reset();
    }

    void addCategory_data() {
        using O = CategoryForms::AddOutcome;
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("addStatus");
        QTest::addColumn<int>("uploadStatus");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("fieldAfter");
        QTest::addColumn<QStringList>("toasts");
        // "  Soups " goes out as "Soups", and the field is emptied after the add. The editor, by
        // contrast, sends blanks as typed.
        QTest::newRow("without picture, trimmed")
            << t("  Soups ") << false << 200 << 200 << int(O::Added)
            << QStringList{addLine("Soups"), kFetch} << t("")
            << QStringList{t("Category Successfully Added")};
        // The add is answered with id 40, the upload for 40 with "Category_40.jpg", and the update
        // stores that name. The listing is fetched after the add and again after the update,
        // giving five requests.
        QTest::newRow("with picture: add, upload, update with the stored name")
            << t("Soups") << true << 200 << 200 << int(O::AddedWithPicture)
            << QStringList{addLine("Soups"), kFetch, uploadLine("40"),
                           updateLine("40", "Soups", "Category_40.jpg", ""), kFetch}
            << t("")
            << QStringList{t("Category Successfully Added"), t("Image Successfully Uploaded"),
                           t("Updated Successfully")};
        // The category itself stays added and the field is emptied, so pressing add again would
        // not send the same name twice.
        QTest::newRow("failed upload: no update")
            << t("Soups") << true << 200 << 500 << int(O::PictureNotStored)
            << QStringList{addLine("Soups"), kFetch, uploadLine("40")} << t("")
            << QStringList{t("Category Successfully Added"), t("Something Went Wrong")};
        // The upload status of 200 is never put to use: without an id from the add there is
        // nothing to attach the picture to. The listing is not fetched either.
        QTest::newRow("add refused: stops, name kept")
            << t("Soups") << true << 500 << 200 << int(O::Stopped) << QStringList{addLine("Soups")}
            << t("Soups") << QStringList{t("Something Went Wrong")};
        // A chosen picture does not make up for a missing name.
        QTest::newRow("empty: nothing sent") << t("") << true << 200 << 200 << int(O::Refused)
                                             << QStringList{} << t("") << QStringList{};
        // The field still holds its three blanks afterwards, so a refusal leaves the user's text
        // alone, and no toast is shown.
        QTest::newRow("blanks only: refused, nothing emptied")
            << t("   ") << false << 200 << 200 << int(O::Refused) << QStringList{} << t("   ")
            << QStringList{};
    }
    void addCategory() {
        QFETCH(QString, typed);
        QFETCH(bool, picture);
        QFETCH(int, addStatus);
        QFETCH(int, uploadStatus);
        QFETCH(int, outcome);
        QFETCH(QStringList, lines);
        QFETCH(QString, fieldAfter);
        QFETCH(QStringList, toasts);
        // The fixture has a status field for uploads but none for adds, so the refusal is queued
        // as an answer to the first request at this endpoint.
        if (addStatus != 200)
            run->backend.queueAnswer(menuMaster("AddStoreCategory"), failedPost());
        run->uploadStatus = uploadStatus;
        // Made for every row, chosen or not, because the byte comparison at the end reads the same
        // path.
        const QString path = run->pictureFile("soup.png");
        std::optional<QString> chosen;
        if (picture) chosen = path;
        kv::TextFieldModel& field = run->forms().categoryNameController();
        field.setText(typed);
        // The field itself is passed and not its text, since the sequence reads the name from it
        // and empties it once the add has succeeded.
        const auto done =
            kvtest::waitForTask(CategoryForms::addCategory(run->helper(), field, chosen));
        QCOMPARE(int(done), outcome);
        QCOMPARE(run->requestLines(), lines);
        QCOMPARE(field.text(), fieldAfter);
        QCOMPARE(run->toasts, toasts);
        // Also true for the failed upload: the request was recorded whatever its answer.
        if (lines.contains(uploadLine("40")))
            QCOMPARE(run->lastUploadedBytes(), kvtest::readFile(path));
    }

    // The picture stays with the form: the next category takes the same file.
    void pictureGoesWithTheNextCategory() {
        const QString path = run->pictureFile("soup.png");
        kv::TextFieldModel& field = run->forms().categoryNameController();
        for (const char* name : {"Soups", "Salads"}) {
            // Needed for each round, as a successful add leaves the field empty and an empty name
            // is refused.
            field.setText(t(name));
            QCOMPARE(kvtest::waitForTask(CategoryForms::addCategory(run->helper(), field, path)),
                     CategoryForms::AddOutcome::AddedWithPicture);
        }
        QCOMPARE(run->requestLines().filter(t("CategoryImageUpload")),
                 (QStringList{uploadLine("40"), uploadLine("41")}));
        // The fixture appends new categories, so the last one is "Salads" with id 41. It began
        // with the picture name "null", which the update then replaced.
        QCOMPARE(run->categories.back()["cate_image"].get<std::string>(),
                 std::string("Category_41.jpg"));
    }

    // The editor opened for "Pizza" (id 12, stored picture "pizza 1.jpg"): what a save sends.
    void editorSave_data() {
        using O = CategoryEditor::SaveOutcome;
        // A tap is just "remove" or "pick" here, because the file to pick is not created until the
        // test runs.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<int>("uploadStatus");
        QTest::addColumn<int>("updateStatus");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("lines");
        // A save with no changes is still sent, and it must repeat the picture name, since the
        // update overwrites the stored one with whatever the body holds.
        QTest::newRow("unchanged keeps the stored picture")
            << t("Pizza") << QStringList{} << 200 << 200 << int(O::Saved)
            << QStringList{updateLine("12", "Pizza", "pizza 1.jpg", "null"), kFetch};
        QTest::newRow("trailing blank sent as typed")
            << t("Pizza ") << QStringList{} << 200 << 200 << int(O::Saved)
            << QStringList{updateLine("12", "Pizza ", "pizza 1.jpg", "null"), kFetch};
        // The empty picture name is what clears the stored picture.
        QTest::newRow("stored picture removed")
            << t("Pizzas") << QStringList{t("remove")} << 200 << 200 << int(O::Saved)
            << QStringList{updateLine("12", "Pizzas", "", "null"), kFetch};
        // The upload has to come first, because the name put into the update is the one its answer
        // gives.
        QTest::newRow("new picture")
            << t("Pizza") << QStringList{t("remove"), t("pick")} << 200 << 200 << int(O::Saved)
            << QStringList{uploadLine("12"), updateLine("12", "Pizza", "Category_12.jpg", "null"),
                           kFetch};
        // The earlier removal does not count once a new picture was picked: with no new name to
        // send, the save falls back to "pizza 1.jpg" and still reports Saved.
        QTest::newRow("new picture, failed upload: the stored picture stays")
            << t("Pizza") << QStringList{t("remove"), t("pick")} << 500 << 200 << int(O::Saved)
            << QStringList{uploadLine("12"), updateLine("12", "Pizza", "pizza 1.jpg", "null"),
                           kFetch};
        QTest::newRow("picked then removed keeps the stored picture")
            << t("Pizza") << QStringList{t("remove"), t("pick"), t("remove")} << 200 << 200
            << int(O::Saved)
            << QStringList{updateLine("12", "Pizza", "pizza 1.jpg", "null"), kFetch};
        // A 500 is an answer, so the save goes on to fetch the listing and ends as Saved. A
        // dropped connection ends differently, as the last test shows.
        QTest::newRow("update refused still closes")
            << t("Pizza") << QStringList{} << 200 << 500 << int(O::Saved)
            << QStringList{updateLine("12", "Pizza", "pizza 1.jpg", "null"), kFetch};
        QTest::newRow("name against the rule: nothing sent")
            << t("Pizza & Pasta") << QStringList{t("remove")} << 200 << 200 << int(O::Refused)
            << QStringList{};
    }
    void editorSave() {
        QFETCH(QString, name);
        QFETCH(QStringList, taps);
        QFETCH(int, uploadStatus);
        QFETCH(int, updateStatus);
        QFETCH(int, outcome);
        QFETCH(QStringList, lines);
        run->uploadStatus = uploadStatus;
        // For the editor the request at this endpoint is the update, the last step before the
        // listing is fetched.
        if (updateStatus != 200)
            run->backend.queueAnswer(menuMaster("AddStoreCategory"), failedPost());
        // The same id, name and picture as the second category in the fixture's list.
        CategoryEditor editor(t("12"), t("Pizza"), t("pizza 1.jpg"));
        const QString path = run->pictureFile("new pizza.png");
        for (const QString& tap : taps) {
            if (tap == u"remove")
                editor.removePicture();
            else
                editor.takePicked(path);
        }
        // The name is given at the save; the editor itself keeps track of the picture.
        QCOMPARE(int(kvtest::waitForTask(editor.save(run->helper(), name))), outcome);
        QCOMPARE(run->requestLines(), lines);
        // An upload is always the first request of a save that has one, so looking at the first
        // line is enough.
        if (!lines.isEmpty() && lines.first().contains(t("CategoryImageUpload")))
            QCOMPARE(run->lastUploadedBytes(), kvtest::readFile(path));
    }

    // A save that cannot reach the back end stops at its step: the page stays open.
    void editorSaveWithoutConnection() {
        // Two drops are queued because the client tries a failed request again; after a single one
        // the second try would reach the normal handler and succeed.
        run->backend.queueAnswer(menuMaster("AddStoreCategory"), Answer::drop());
        run->backend.queueAnswer(menuMaster("AddStoreCategory"), Answer::drop());
        CategoryEditor editor(t("12"), t("Pizza"), t("pizza 1.jpg"));
        QCOMPARE(kvtest::waitForTask(editor.save(run->helper(), t("Pizza"))),
                 CategoryEditor::SaveOutcome::Stopped);
        // The listing is fetched after an answered update, so its absence shows that the save
        // ended at the update.
        QVERIFY(run->requestLines().filter(t("GetCategoryShopWise")).isEmpty());
    }
};

// The fixture draws its pictures with QImage, which works without a QGuiApplication.
QTEST_GUILESS_MAIN(CategorySequenceTest)
#include "category_sequence_test.moc"
