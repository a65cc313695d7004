// The picker's rows and ticks, the category name rule, the address of a stored picture and the
// editor's picture states: no back end, no screen.
#include "catalogue/category_forms.h"
#include "catalogue/category_picker_model.h"
#include "catalogue/image_file_picker.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "support/event_turns.h"

#include <QTest>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;
using kv::CategoryEditor;
using kv::CategoryForms;
using kv::CategoryPickerModel;

namespace {

using kvtest::t;

// Builds the reply shape the model reads its rows from, so a test states no more than the array
// under "data". A null passed in stays a null there, which the "data absent" case needs. Each
// inner pair begins with a string, and that is why nlohmann makes an object of them and not an
// array.
Json listing(Json data) {
    return {{"success", true},
            {"data", std::move(data)},
            {"message", "Success"},
            {"responseCode", 200}};
}

// "name|count text|ticked" per row.
QStringList rowLines(const CategoryPickerModel& model) {
    QStringList lines;
    // The id leads the line, as in "11|Starters|4 Product Listed|-", so two rows of one name still
    // give different lines.
    for (const kv::CategoryPickerRow& row : model.rows())
        lines << row.id + u'|' + row.name + u'|' + row.countText + u'|' +
                     (row.ticked ? t("ticked") : t("-"));
    return lines;
}

} // namespace

// Qt Test runs each private slot as a test, first filling its table from the slot of the same name
// ending in _data. Two slots change state that outlives them, the settings override and the
// installed picker, and both take it back themselves.
class CategoryPickerModelTest : public QObject {
    Q_OBJECT

private slots:
    // The count is a column of its own because the model is given it apart from the rows, and
    // isEmpty answers from the count.
    void rows_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QStringList>("lines");
        // One id is a number and the other a text; both must come out as plain text in the row's
        // id.
        const QByteArray two = R"([{"id":11,"cate_name":"Starters","item_count":4},
                                   {"id":"12","cate_name":"Pizza","item_count":0}])";
        QTest::newRow("no rows") << QByteArray("[]") << 0 << t("Pizza") << true << QStringList{};
        // Both rows are still built here. With a count of 0 isEmpty is true all the same, so a
        // caller has to ask isEmpty before it shows the rows.
        QTest::newRow("count 0 hides rows")
            << two << 0 << t("") << true
            << QStringList{t("11|Starters|4 Product Listed|-"), t("12|Pizza|0 Product Listed|-")};
        // Pizza holds 0 products and is still listed, since the count that matters to isEmpty is
        // the 2 passed to the model.
        QTest::newRow("number and text ids, count 0 listed")
            << two << 2 << t("Pizza") << false
            << QStringList{t("11|Starters|4 Product Listed|-"),
                           t("12|Pizza|0 Product Listed|ticked")};
        QTest::newRow("name matching none")
            << two << 2 << t("Soups") << false
            << QStringList{t("11|Starters|4 Product Listed|-"), t("12|Pizza|0 Product Listed|-")};
        // The chosen text differs from "Pizza" in its small p and its trailing blank, so a model
        // that folded both would wrongly tick row 12.
        QTest::newRow("match is exact")
            << two << 2 << t("pizza ") << false
            << QStringList{t("11|Starters|4 Product Listed|-"), t("12|Pizza|0 Product Listed|-")};
        // Ticks follow the chosen name and not an id, so both Tea rows are ticked.
        QTest::newRow("two rows of one name")
            << QByteArray(R"([{"id":1,"cate_name":"Tea","item_count":2},
                             {"id":2,"cate_name":"Tea","item_count":3},
                             {"id":3,"cate_name":"Coffee","item_count":1}])")
            << 3 << t("Tea") << false
            << QStringList{t("1|Tea|2 Product Listed|ticked"), t("2|Tea|3 Product Listed|ticked"),
                           t("3|Coffee|1 Product Listed|-")};
        // A null in place of the array has to act like an empty list, with no exception from the
        // JSON library.
        QTest::newRow("data absent") << QByteArray("null") << 0 << t("") << true << QStringList{};
    }
    void rows() {
        QFETCH(QByteArray, data);
        QFETCH(int, count);
        QFETCH(QString, chosen);
        QFETCH(bool, empty);
        QFETCH(QStringList, lines);
        const CategoryPickerModel model(listing(Json::parse(data.toStdString())), count, chosen);
        // Checked apart from the lines because the two can disagree: "count 0 hides rows" expects
        // true here and two lines below.
        QCOMPARE(model.isEmpty(), empty);
        QCOMPARE(rowLines(model), lines);
    }

    // Of two rows with one name the tap decides the id; a row that is not there picks nothing.
    void pickGivesTheTappedRow() {
        CategoryPickerModel model(
            listing(Json::parse(R"([{"id":1,"cate_name":"Tea"},{"id":2,"cate_name":"Tea"},
                                    {"id":3,"cate_name":"Coffee"}])")),
            3, t("Coffee"));
        // Index 1 is the second Tea. A lookup by name would stop at the first and give id 1.
        const auto picked = model.pick(1);
        QVERIFY(picked);
        QCOMPARE(picked->id, t("2"));
        QCOMPARE(picked->name, t("Tea"));
        QCOMPARE(model.chosenName(), t("Tea"));
        // One row was tapped, but the model keeps the name, so rows 1 and 2 both show a tick and
        // Coffee loses its own.
        QCOMPARE(rowLines(model).filter(t("ticked")).size(), 2);
        // Three rows make 0 to 2 the valid indexes; 3 is one past the end and -1 lies before the
        // start. Both give an empty optional.
        QVERIFY(!model.pick(3));
        QVERIFY(!model.pick(-1));
        // The refused picks must leave the earlier choice as it was.
        QCOMPARE(model.chosenName(), t("Tea"));
    }

    // A name passes with unaccented letters, digits and blanks, as long as something other than
    // blanks is in it.
    void nameRule_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("letters and digits") << t("Starters 2") << true;
        // The rule accepts the blank and does not trim it; trimming is left to the code that sends
        // the name.
        QTest::newRow("trailing blank") << t("Soups ") << true;
        QTest::newRow("empty") << t("") << false;
        QTest::newRow("blanks only") << t("   ") << false;
        QTest::newRow("ampersand") << t("Fish & Chips") << false;
        QTest::newRow("hyphen") << t("Ice-cream") << false;
        // The letter è counts as a letter in Unicode, so a check built on QChar::isLetter would
        // let this name through.
        QTest::newRow("accented") << t("Crème") << false;
        QTest::newRow("Arabic") << t("مشروبات") << false;
        // A tab is white space too, but the rule takes the plain blank and not white space in
        // general.
        QTest::newRow("tab") << t("Tea\tTime") << false;
    }
    void nameRule() {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        // The validator returns the error text, and an empty optional for a good name, hence the
        // negation in the next check.
        const auto error = CategoryForms::validateCatalogueName(name);
        QCOMPARE(!error.has_value(), valid);
        if (error) QCOMPARE(*error, t("Enter Valid Variant Name*"));
        // A field that has no text at all is refused with the same message as a bad name. This
        // does not depend on the row's data.
        QCOMPARE(CategoryForms::validateCatalogueName(std::nullopt),
                 std::optional<QString>(t("Enter Valid Variant Name*")));
    }

    // A server's file name is one path segment of the first back end's picture folder.
    void pictureAddress_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("address");
        QTest::newRow("plain") << t("Category_12.jpg")
                               << QByteArray(
                                      "https://first.example/CategoryImages/Category_12.jpg");
        // A raw ? or # would end the path and start a query or a fragment, and a raw slash would
        // turn the two dots into a step up the folders. Escaped as %3F, %23 and %2F they remain
        // part of the file name.
        QTest::newRow("slash, query and blank stay in the segment")
            << t("../a b?x=1#y.jpg")
            << QByteArray("https://first.example/CategoryImages/..%2Fa%20b%3Fx%3D1%23y.jpg");
        QTest::newRow("empty") << t("") << QByteArray();
        // The four letters "null" are what a new category is sent with as its picture name, so
        // they mean no picture and must not become an address.
        QTest::newRow("null") << t("null") << QByteArray();
        QTest::newRow("failed upload's blank") << t(" ") << QByteArray();
    }
    void pictureAddress() {
        QFETCH(QString, name);
        QFETCH(QByteArray, address);
        // Has to be set before the address is built, since the expected text starts with this
        // base.
        kv::Settings::setOverride(t(kv::Settings::FirstBackendUrl), t("https://first.example"));
        // toEncoded keeps the escapes; QUrl::toString would by default show %20 as a blank and
        // hide a difference.
        QCOMPARE(CategoryForms::categoryImageUrl(name).toEncoded(), address);
        kv::Settings::clearOverrides();
    }

    // Taps on the editor's picture area, as "remove" or "pick:<path>" or "cancel".
    void editorPictureStates_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("kept");
        using S = CategoryEditor::PictureState;
        // The states are held as int so that the column needs no metatype for the enum.
        QTest::newRow("stored") << t("a.jpg") << QStringList{} << int(S::Stored) << t("a.jpg");
        QTest::newRow("none") << t("") << QStringList{} << int(S::None) << t("");
        // An empty kept name is how a removal is told from an untouched picture, which keeps
        // "a.jpg".
        QTest::newRow("stored removed")
            << t("a.jpg") << QStringList{t("remove")} << int(S::Removed) << t("");
        QTest::newRow("none, picked")
            << t("") << QStringList{t("pick:/p.png")} << int(S::New) << t("");
        // Traced through the taps: Stored, then Removed, then New, then Stored. Removing a new
        // picture takes back the pick and the earlier removal with it, so it needs a second remove
        // to clear the stored one.
        QTest::newRow("removed, picked, removed: stored again")
            << t("a.jpg") << QStringList{t("remove"), t("pick:/p.png"), t("remove")}
            << int(S::Stored) << t("a.jpg");
        QTest::newRow("cancelled pick changes nothing")
            << t("") << QStringList{t("cancel")} << int(S::None) << t("");
        // Closing the file dialog without a choice does not bring the removed picture back.
        QTest::newRow("removed, cancelled")
            << t("a.jpg") << QStringList{t("remove"), t("cancel")} << int(S::Removed) << t("");
    }
    void editorPictureStates() {
        QFETCH(QString, stored);
        QFETCH(QStringList, taps);
        QFETCH(int, state);
        QFETCH(QString, kept);
        CategoryEditor editor(t("12"), t("Pizza"), stored);
        // "pick:" is five characters long, so mid(5) leaves the path "/p.png".
        for (const QString& tap : taps) {
            if (tap == u"remove")
                editor.removePicture();
            else if (tap == u"cancel")
                editor.takePicked(std::nullopt);
            else
                editor.takePicked(tap.mid(5));
        }
        QCOMPARE(int(editor.pictureState()), state);
        QCOMPARE(editor.keptPictureName(), kept);
    }

    // The test picker answers from its list, then with nothing; the one in use is the installed
    // one until reset.
    void presetPicker() {
        // The picker is handed over with its answers in order; the empty optional stands for a
        // dialog closed without a choice.
        kv::ImageFilePicker::install(std::make_unique<kv::PresetImageFilePicker>(
            QList<std::optional<QString>>{t("/a.png"), std::nullopt}));
        // Refers to the picker installed above, so it is not used again after the reset below.
        auto& picker = kv::ImageFilePicker::current();
        QCOMPARE(kvtest::waitForTask(picker.pickImage(nullptr)),
                 std::optional<QString>(t("/a.png")));
        QCOMPARE(kvtest::waitForTask(picker.pickImage(nullptr)), std::optional<QString>());
        // This third call is past the end of the two answers. It looks the same as the cancelled
        // one before it, and the count below tells them apart.
        QCOMPARE(kvtest::waitForTask(picker.pickImage(nullptr)), std::optional<QString>());
        QCOMPARE(static_cast<kv::PresetImageFilePicker&>(picker).askedCount(), 3);
        QVERIFY(kv::ImageFilePicker::imagesFilter().startsWith(t("Images (*.jpg *.jpeg *.png")));
        kv::ImageFilePicker::reset();
        // The pointer form of dynamic_cast gives null for another type, which shows that the
        // preset picker is no longer the current one.
        QVERIFY(dynamic_cast<kv::PresetImageFilePicker*>(&kv::ImageFilePicker::current()) ==
                nullptr);
    }
};

// Guiless gives a QCoreApplication with an event loop, which the awaited tasks can use, and needs
// no display. The .moc include follows because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(CategoryPickerModelTest)
#include "category_picker_model_test.moc"
