// The add-form state: the seven values additem sends, in order, for each food type and field
// state; the category id the form picked, whatever another picker did meanwhile.
#include "add_forms_fixture.h"

#include <QFile>
#include <QTest>

#include <memory>

using addforms::Json;
using addforms::t;

// Lets a table column hold an optional, so a row can tell "never picked" apart from a picked id.
// The macro has to stay outside any namespace and ahead of its first use as a column type.
Q_DECLARE_METATYPE(std::optional<QString>)

class ManageMenuProviderTest : public QObject {
    Q_OBJECT
    std::unique_ptr<addforms::CatalogueRun> run;

    // Sends the item from the current form state and waits for the task to end, without a widget
    // to pass. A failed QVERIFY leaves only this helper, so the calling test goes on; it still has
    // to check what was sent.
    void add() {
        const QPointer<QWidget> none;
        QVERIFY(kvtest::waitForTask(run->state().additemStatus(none)).ok());
        QVERIFY(run->idle());
    }

private slots:
    // Qt Test calls this before every data row as well as every plain test, so a food type, pick
    // or picture set in one row cannot reach the next.
    void init() { run = std::make_unique<addforms::CatalogueRun>(); }
    // The run must be idle before it is destroyed, so work still pending fails the test that
    // started it.
    void cleanup() {
        QVERIFY(run->idle());
        run.reset();
    }

    void additemSendsTheSevenValues_data() {
        QTest::addColumn<int>("foodType");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("price");
        QTest::addColumn<std::optional<QString>>("formPick");
        QTest::addColumn<QString>("otherPick"); // another picker's id left in the catalogue state
        QTest::addColumn<QString>("body");
        // Food type 0 goes out as Is_Veg "1" with non_Veg_Type "0". The next two rows show 1 as
        // "0" and "1", and 2 as "0" and "2", so egg counts as not veg.
        QTest::newRow("veg")
            << 0 << t("Paneer Tikka") << t("") << t("180") << std::optional<QString>(t("7"))
            << t("")
            << t(R"({"Cate_Id":"7","Item_Name":"Paneer Tikka","Description":"",)"
                 R"("Is_Veg":"1","price":"180","non_Veg_Type":"0","Shop_Id":"42"})");
        QTest::newRow("non-veg") << 1 << t("Chicken Roll") << t("Spicy") << t("90")
                                 << std::optional<QString>(t("7")) << t("")
                                 << t(R"({"Cate_Id":"7","Item_Name":"Chicken Roll",)"
                                      R"("Description":"Spicy","Is_Veg":"0","price":"90",)"
                                      R"("non_Veg_Type":"1","Shop_Id":"42"})");
        QTest::newRow("egg")
            << 2 << t("Omelette") << t("") << t("40") << std::optional<QString>(t("7")) << t("")
            << t(R"({"Cate_Id":"7","Item_Name":"Omelette","Description":"",)"
                 R"("Is_Veg":"0","price":"40","non_Veg_Type":"2","Shop_Id":"42"})");
        // Name trimmed; description and price go as typed, a price that is no number too.
        QTest::newRow("as typed") << 0 << t("  Dosa \t") << t(" crisp ") << t("12.5x")
                                  << std::optional<QString>(t("7")) << t("")
                                  << t(R"({"Cate_Id":"7","Item_Name":"Dosa",)"
                                       R"("Description":" crisp ","Is_Veg":"1","price":"12.5x",)"
                                       R"("non_Veg_Type":"0","Shop_Id":"42"})");
        // Trimming leaves an empty name, and the request is sent all the same: additem does not
        // validate.
        QTest::newRow("spaces-only name")
            << 0 << t("   ") << t("") << t("10") << std::optional<QString>(t("7")) << t("")
            << t(R"({"Cate_Id":"7","Item_Name":"","Description":"",)"
                 R"("Is_Veg":"1","price":"10","non_Veg_Type":"0",)"
                 R"("Shop_Id":"42"})");
        // Without a pick the category goes out as the text "null", neither an empty string nor a
        // JSON null.
        QTest::newRow("none ever picked")
            << 0 << t("Tea") << t("") << t("20") << std::optional<QString>() << t("")
            << t(R"({"Cate_Id":"null","Item_Name":"Tea","Description":"","Is_Veg":"1",)"
                 R"("price":"20","non_Veg_Type":"0","Shop_Id":"42"})");
        // The item editor's picker wrote its id into the catalogue state after the form's pick.
        QTest::newRow("another picker's pick")
            << 0 << t("Tea") << t("") << t("20") << std::optional<QString>(t("7")) << t("99")
            << t(R"({"Cate_Id":"7","Item_Name":"Tea","Description":"","Is_Veg":"1",)"
                 R"("price":"20","non_Veg_Type":"0","Shop_Id":"42"})");
        // The foreign id 99 must not fill the gap when this form has no pick of its own.
        QTest::newRow("another picker, none picked here")
            << 0 << t("Tea") << t("") << t("20") << std::optional<QString>() << t("99")
            << t(R"({"Cate_Id":"null","Item_Name":"Tea","Description":"","Is_Veg":"1",)"
                 R"("price":"20","non_Veg_Type":"0","Shop_Id":"42"})");
    }
    void additemSendsTheSevenValues() {
        QFETCH(int, foodType);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, price);
        QFETCH(std::optional<QString>, formPick);
        QFETCH(QString, otherPick);
        QFETCH(QString, body);
        run->state().setFoodType(foodType);
        run->fillItem(name, price, t("Snacks"), formPick, description);
        // Written after fillItem() so that the other picker's id is the latest one in the
        // catalogue state; set earlier, it would not prove that the form's own pick wins.
        if (!otherPick.isEmpty()) run->helper().setPickedCategoryId(otherPick);
        add();
        const auto sent = run->backend.requestsTo(addforms::kMenuMaster + t("QuickAddStoreItem"));
        // Also guards the sent[0] below, since a failed comparison leaves the test here.
        QCOMPARE(sent.size(), 1);
        // Keys and their order as well as the values.
        QCOMPARE(addforms::text(Json::parse(sent[0].body.toStdString())),
                 addforms::text(Json::parse(body.toStdString())));
        // The id of the item just created has to be available from the helper once the task has
        // ended.
        QCOMPARE(run->helper().addedItemId(), t("901"));
    }

    // The food type is chosen once and stays for the next items; additem itself empties nothing.
    void foodTypeStaysForTheNextItem() {
        run->state().setFoodType(2);
        run->fillItem(t("Omelette"), t("40"), t("Eggs"));
        add();
        // Only name, price and category are filled again; the food type is left alone, so the
        // second request shows whether it was kept.
        run->fillItem(t("Egg Curry"), t("90"), t("Eggs"));
        add();
        // Index 1 is the second request, the one for the curry.
        QCOMPARE(run->body(t("QuickAddStoreItem"), 1).value("non_Veg_Type", ""), "2");
        QCOMPARE(run->body(t("QuickAddStoreItem"), 1).value("Is_Veg", ""), "0");
        QCOMPARE(run->state().foodTypeLabel(), t("Egg"));
        QCOMPARE(run->state().foodTypeIcon(), t("egg.svg"));
        // The name is still in the field after a successful add, so emptying the form is left to
        // the caller.
        QCOMPARE(run->state().itemNameController().text(), t("Egg Curry"));
        // An index outside the table is no food type.
        run->state().setFoodType(3);
        // Both sides of the range are tried, 3 just past the end and -1 below it; each is ignored
        // and the earlier choice 2 stays.
        run->state().setFoodType(-1);
        QCOMPARE(run->state().foodTypeIndex(), 2);
    }

    // A picked picture goes with the item; removing it sends the item without one.
    void pictureGoesWithTheItem() {
        const QString picture = run->folders.root() + t("/dosa.png");
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The length is given explicitly: 8 signature bytes and the 4 letters of "fake" make 12.
        // Twelve bytes encode to 16 base64 characters without padding, which is the text expected
        // below.
        file.write("\x89PNG\r\n\x1a\nfake", 12);
        file.close();
        run->fillItem(t("Dosa"), t("60"), t("Snacks"));
        run->state().setPicturePath(picture);
        add();
        const Json withPicture = run->body(t("QuickAddStoreItem"), 0);
        QCOMPARE(withPicture.value("base64Image", ""), "iVBORw0KGgpmYWtl");
        QVERIFY(withPicture.contains("Item_Image"));
        // Only the picture is cleared. The other fields survived the first add, so the second
        // request is the same item without its image.
        run->state().setPicturePath(std::nullopt);
        add();
        QVERIFY(!run->body(t("QuickAddStoreItem"), 1).contains("base64Image"));
    }
};

// No GUI application object is created, which is enough here because the form state is driven
// directly and the widget pointer passed is null.
QTEST_GUILESS_MAIN(ManageMenuProviderTest)
#include "manage_menu_provider_test.moc"
