// The item editor page on a real window against the local back end: the loads in order and the
// form they fill, the owner's ticks and prices sent as one item update, the page closing after
// it, an extra option switched for the whole shop under the busy cover, the refused saves, and
// snapshots at desktop width in English and Arabic.
#include "edit_item_fixture.h"

#include "catalogue/image_file_picker.h"
#include "foundation/screens/custom_check_box.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_progress_bar.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/network_image.h"
#include "harness/task_wait.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include <functional>

using edititemtest::EditItemRun;
using edititemtest::fieldText;
using edititemtest::Json;
using edititemtest::retype;
using edititemtest::t;
using edititemtest::ticked;
using Steps = std::function<void(EditItemRun&)>;
Q_DECLARE_METATYPE(Steps)

namespace {

const QString editPath = QStringLiteral("/api/MenuMaster/EditStoreItem");

} // namespace

class EditItemTest : public QObject {
    Q_OBJECT

private slots:
    // Opening loads variants, choice groups, extras and then the item, and the form shows it;
    // the owner ticks Large at 200, ticks Spice Level with a limit of 3, changes the price; one
    // update goes out however often Save is pressed, the item is fetched again, the listing
    // starts, and the page closes.
    void loadTickAndSave() {
        EditItemRun run;
        run.backend.setAnswer(editPath,
                              kvtest::Answer::json(kvtest::newApiEnvelope("501")).delayed(80));
        run.open();
        QVERIFY(run.shown(t("editItemLoader")));
        QCOMPARE(run.editor->state().planSave().outcome,
                 kv::ItemEditorState::SavePlan::Outcome::Busy);
        run.waitReady();
        QCOMPARE(run.paths(), (QStringList{t("/api/MenuMaster/GetVariantList"),
                                           t("/api/BulkEdit/GetChoicesWithOption"),
                                           t("/api/BulkEdit/GetExtraWithOption"),
                                           t("/api/MenuMaster/GetItemDetailsByItemId")}));
        QCOMPARE(run.backend.requests().last().queryValue(t("item_id")), t("501"));

        QCOMPARE(fieldText(run, t("itemName")), t("Paneer Tikka"));
        QCOMPARE(fieldText(run, t("itemPrice")), t("120"));
        QCOMPARE(run.shown<QLabel>(t("editItemFoodTypeLabel"))->text(), t("Veg"));
        QCOMPARE(run.shown<QLabel>(t("editItemCategoryName"))->text(), t("Starters"));
        QVERIFY(ticked(run, t("variantTick0")));
        QCOMPARE(fieldText(run, t("price0")), t("150"));
        QVERIFY(!ticked(run, t("variantTick1")));
        QVERIFY(!run.shown<CustomFormField>(t("price1"))->lineEdit()->isEnabled());
        QCOMPARE(fieldText(run, t("price1")), QString());
        QVERIFY(!ticked(run, t("choiceTick0")));
        QVERIFY(ticked(run, t("choiceTick1")));
        QVERIFY(ticked(run, t("choiceMandatory1")));
        QVERIFY(!ticked(run, t("choiceLimited1")));
        QVERIFY(!run.shown<QComboBox>(t("choiceLimit1"))->isEnabled());
        QCOMPARE(run.shown<QComboBox>(t("choiceLimit1"))->currentText(), t("0"));
        // The extras card in view mode lists what the item has.
        QCOMPARE(run.shown<QLabel>(t("extraViewTick0Label"))->text(), t("Toppings"));
        QVERIFY(ticked(run, t("extraViewMultiple0")));
        QCOMPARE(fieldText(run, t("maximumVal0")), t("2"));
        QVERIFY(run.shown(t("editItemUpload")));

        run.click(t("variantTick1"));
        QVERIFY(run.shown<CustomFormField>(t("price1"))->lineEdit()->isEnabled());
        retype(run, t("price1"), t("200"));
        run.click(t("choiceTick0"));
        run.click(t("choiceLimited0"));
        auto* limit = run.shown<QComboBox>(t("choiceLimit0"));
        QVERIFY(limit->isEnabled());
        limit->setFocus();
        for (int step = 0; step < 3; ++step)
            QTest::keyClick(limit, Qt::Key_Down);
        run.settle();
        QCOMPARE(run.shown<QComboBox>(t("choiceLimit0"))->currentText(), t("3"));
        retype(run, t("itemPrice"), t("130"));
        run.backend.clearRequests();

        run.click(t("editItemSave"));
        run.click(t("editItemSave"));
        QTRY_COMPARE(run.window.navigator()->depth(), 1);
        QCOMPARE(run.window.navigator()->topRoute()->widget(), run.base);
        const auto edits = run.backend.requestsTo(editPath);
        QCOMPARE(edits.size(), 1);
        QCOMPARE(
            edits[0].body,
            QByteArrayLiteral(
                R"({"item_Id":"501","Cate_Id":"3","Item_Name":"Paneer Tikka",)"
                R"("Description":"Smoky cottage cheese","Item_Image":"","Is_Veg":"1","price":"130",)"
                R"("non_Veg_Type":"0","Shop_Id":"42","base64Image":"","is_Preference":1,)"
                R"("is_size_available":1,"Is_Custom":1,"foodItemSizeList":[{"Item_Id":"501",)"
                R"("Size_ID":"11","Net_Price":"150"},{"Item_Id":"501","Size_ID":"12",)"
                R"("Net_Price":"200"}],"foodItemChoicesList":[{"item_id":"501",)"
                R"("preference_id":"5","is_mandatory":"0","preference_max_list":"3",)"
                R"("shop_id":"42"},{"item_id":"501","preference_id":"6","is_mandatory":"1",)"
                R"("preference_max_list":"0","shop_id":"42"}],"foodItemExtraList":[]})"));
        QTRY_COMPARE(run.paths(),
                     (QStringList{editPath, t("/api/MenuMaster/GetItemDetailsByItemId"),
                                  t("/api/MenuMaster/GetItemDetailsByShopIdMaster")}));
        QVERIFY(run.takeToasts().contains(t("Item Successfully Updated")));
    }

    // An option's box switches it for the whole shop under "Please wait!!"; the reload shows it
    // on, and a save in edit mode assigns exactly the options on at that moment.
    void extraOptionSwitch() {
        EditItemRun run;
        run.open();
        run.waitReady();
        run.click(t("editItemExtrasToggle"));
        QCOMPARE(run.shown<QPushButton>(t("editItemExtrasToggle"))->text(), t("Cancel"));
        // Edit mode starts with nothing ticked even though the item has Toppings.
        QVERIFY(!ticked(run, t("extraTick0")));
        QVERIFY(!ticked(run, t("extraOption0_1")));
        run.backend.clearRequests();

        run.click(t("extraOption0_1"));
        auto* cover = run.window.widget()->findChild<CustomProgressDialog*>();
        QVERIFY(cover && cover->isVisible());
        QCOMPARE(cover->text(), t("Please wait!!"));
        QTRY_VERIFY(!run.window.widget()->findChild<CustomProgressDialog*>() ||
                    !run.window.widget()->findChild<CustomProgressDialog*>()->isVisible());
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        run.settle();
        const auto switched =
            run.backend.requestsTo(t("/api/MenuMaster/ChangeStoreItemExtraCategoryOptionStatus"));
        QCOMPARE(switched.size(), 1);
        QCOMPARE(switched[0].queryValue(t("extra_option_id")), t("8"));
        QCOMPARE(switched[0].queryValue(t("status")), t("1"));
        QCOMPARE(run.paths().last(), t("/api/BulkEdit/GetExtraWithOption"));
        QTRY_VERIFY(ticked(run, t("extraOption0_1")));

        run.click(t("extraTick0"));
        run.click(t("editItemSave"));
        QTRY_COMPARE(run.window.navigator()->depth(), 1);
        const auto edits = run.backend.requestsTo(editPath);
        QCOMPARE(edits.size(), 1);
        const Json body = Json::parse(edits[0].body.toStdString());
        QVERIFY(body.at("Is_Custom") == Json(1));
        QVERIFY(body.at("foodItemExtraList").at(0).at("ingredient_ids_assign") == Json("7,8,9"));
    }

    // The food-type dialog marks the current type; a tile sets the type the save sends, the
    // close icon changes nothing.
    void foodTypeDialog() {
        EditItemRun run;
        run.open();
        run.waitReady();
        run.click(t("editItemFoodType"));
        QCOMPARE(run.shown<QLabel>(t("foodTypeTitle"))->text(), t("Select Veg/Non-Veg/Others"));
        QVERIFY(kvtest::saveSnapshot(run.window.widget(), t("editItemFoodType-desktop-ltr")).ok());
        run.click(t("foodTypeClose"));
        QTRY_VERIFY(!run.shown(t("foodTypeDialog")));
        QCOMPARE(run.shown<QLabel>(t("editItemFoodTypeLabel"))->text(), t("Veg"));
        run.click(t("editItemFoodType"));
        run.click(t("foodTypeRowEgg"));
        QTRY_VERIFY(!run.shown(t("foodTypeDialog")));
        QCOMPARE(run.shown<QLabel>(t("editItemFoodTypeLabel"))->text(), t("Egg"));
        run.click(t("editItemSave"));
        QTRY_COMPARE(run.window.navigator()->depth(), 1);
        const Json body = Json::parse(run.backend.requestsTo(editPath).at(0).body.toStdString());
        QVERIFY(body.at("Is_Veg") == Json("0"));
        QVERIFY(body.at("non_Veg_Type") == Json("2"));
    }

    // The category picker closed changes nothing; a pick changes the name shown and the id sent,
    // and nothing else.
    void categoryPick() {
        EditItemRun run;
        const Json categories =
            Json::array({{{"id", 3}, {"cate_name", "Starters"}, {"item_count", 4}, {"status", 1}},
                         {{"id", 9}, {"cate_name", "Mains"}, {"item_count", 2}, {"status", 1}}});
        run.backend.setAnswer(t("/api/MenuMaster/GetCategoryShopWise"),
                              kvtest::Answer::json(kvtest::newApiEnvelope(categories)));
        QVERIFY(kvtest::waitForTask(run.helper().getCategoryData()).ok());
        run.open();
        run.waitReady();
        run.click(t("editItemCategory"));
        QVERIFY(run.shown(t("selectCategoryDialog")));
        run.click(t("selectCategoryClose"));
        QTRY_VERIFY(!run.shown(t("selectCategoryDialog")));
        QCOMPARE(run.shown<QLabel>(t("editItemCategoryName"))->text(), t("Starters"));
        QCOMPARE(run.editor->state().categoryId(), t("3"));

        run.click(t("editItemCategory"));
        run.click(t("selectCategoryRow_1"));
        QTRY_COMPARE(run.shown<QLabel>(t("editItemCategoryName"))->text(), t("Mains"));
        QCOMPARE(fieldText(run, t("itemPrice")), t("120"));
        run.click(t("editItemSave"));
        QTRY_COMPARE(run.window.navigator()->depth(), 1);
        const Json body = Json::parse(run.backend.requestsTo(editPath).at(0).body.toStdString());
        QVERIFY(body.at("Cate_Id") == Json("9"));
    }

    // A picture picked through the picture dialog shows in place of the upload box and goes with
    // the update; its delete icon brings the upload box back.
    void picturePick() {
        EditItemRun run;
        const QString file = run.folders.root() + t("/dish.png");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(edititemtest::pictureBytes());
        out.close();
        kv::ImageFilePicker::install(
            std::make_unique<kv::PresetImageFilePicker>(QList<std::optional<QString>>{file, file}));
        run.open();
        run.waitReady();
        run.click(t("editItemUpload"));
        run.click(t("selectImageFromGallery"));
        QTRY_VERIFY(run.shown(t("editItemPicture")));
        QCOMPARE(run.editor->state().picturePath().value_or(QString()), file);
        run.click(t("cataloguePictureDelete"));
        QVERIFY(run.shown(t("editItemUpload")));
        QVERIFY(!run.editor->state().pictureChanged());

        run.click(t("editItemUpload"));
        run.click(t("selectImageFromGallery"));
        QTRY_VERIFY(run.shown(t("editItemPicture")));
        run.click(t("editItemSave"));
        QTRY_COMPARE(run.window.navigator()->depth(), 1);
        const Json body = Json::parse(run.backend.requestsTo(editPath).at(0).body.toStdString());
        QVERIFY(!body.at("Item_Image").get<std::string>().empty());
        QCOMPARE(QByteArray::fromBase64(QByteArray::fromStdString(body.at("base64Image"))),
                 edititemtest::pictureBytes());
        kv::ImageFilePicker::reset();
    }

    // A load without data keeps the busy animation and stops the loads; Save sends nothing and
    // the back arrow still closes the page. A page closed while loading takes no late answer.
    void loadWithoutData() {
        EditItemRun run;
        run.backend.setAnswer(t("/api/BulkEdit/GetChoicesWithOption"),
                              kvtest::Answer::withStatus(500));
        run.open();
        QTRY_COMPARE(run.paths().size(), 2);
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        run.settle();
        QVERIFY(run.editor->isLoading());
        QVERIFY(run.shown(t("editItemLoader")));
        run.click(t("editItemSave"));
        QVERIFY(run.backend.requestsTo(editPath).isEmpty());
        run.click(t("editItemBarBack"));
        QTRY_COMPARE(run.window.navigator()->depth(), 1);

        run.backend.setHandler(t("/api/BulkEdit/GetChoicesWithOption"), [&run](const auto&) {
            return kvtest::Answer::json(
                       kvtest::newApiEnvelope(Json::array({{{"choices_list", run.shop.choices}}})))
                .delayed(60);
        });
        run.backend.clearRequests();
        run.editor = new kv::EditItem(t("501"), t("Starters"), t("3"));
        run.window.navigator()->push(run.editor);
        QTRY_COMPARE(run.paths().size(), 2);
        run.click(t("editItemBarBack"));
        QTRY_VERIFY(!run.editor);
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        run.settle();
        QCOMPARE(run.window.navigator()->depth(), 1);
    }

    // When the reload after a switch fails the cover still closes, and the option shows its last
    // known status; its box answers again.
    void optionSwitchReloadFails() {
        EditItemRun run;
        run.open();
        run.waitReady();
        run.click(t("editItemExtrasToggle"));
        run.backend.setAnswer(t("/api/BulkEdit/GetExtraWithOption"),
                              kvtest::Answer::withStatus(500));
        run.click(t("extraOption0_1"));
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        run.settle();
        QTRY_VERIFY(!run.window.widget()->findChild<CustomProgressDialog*>() ||
                    !run.window.widget()->findChild<CustomProgressDialog*>()->isVisible());
        QVERIFY(!ticked(run, t("extraOption0_1")));
        run.backend.clearRequests();
        run.click(t("extraOption0_1"));
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        QCOMPARE(
            run.backend.requestsTo(t("/api/MenuMaster/ChangeStoreItemExtraCategoryOptionStatus"))
                .size(),
            1);
        QTRY_VERIFY(!run.window.widget()->findChild<CustomProgressDialog*>() ||
                    !run.window.widget()->findChild<CustomProgressDialog*>()->isVisible());
    }

    // Saves that send nothing and leave the page open with what the owner typed.
    void refusedSaves_data() {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QString>("errorField"); // a field label showing a message, or empty
        QTest::addColumn<QString>("message");
        QTest::newRow("name with a hyphen")
            << Steps([](EditItemRun& run) { retype(run, t("itemName"), t("Paneer-Tikka")); })
            << t("itemNameError") << t("Enter Valid Item Name*");
        QTest::newRow("price with three decimals")
            << Steps([](EditItemRun& run) { retype(run, t("itemPrice"), t("12.345")); })
            << t("itemPriceError") << t("Enter Valid Price*");
        QTest::newRow("ticked variant without a price")
            << Steps([](EditItemRun& run) { run.click(t("variantTick1")); }) << t("price1")
            << t("Enter Valid Number*");
        QTest::newRow("no variant and price 0") << Steps([](EditItemRun& run) {
            run.click(t("variantTick0"));
            retype(run, t("itemPrice"), t("0.00"));
        }) << QString() << t("please enter price to proceed");
        QTest::newRow("ticked extra without options on") << Steps([](EditItemRun& run) {
            for (Json& entry : run.shop.extras[0]["extraCategoryOptionList"])
                entry["status"] = 0;
            run.click(t("editItemExtrasToggle"));
            run.click(t("extraOption0_0")); // switches Cheese off too: none is on
            QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
            run.settle();
            run.click(t("extraTick0"));
        }) << QString() << t(" Atleast select one extra category item to assign");
    }
    void refusedSaves() {
        QFETCH(Steps, steps);
        QFETCH(QString, errorField);
        QFETCH(QString, message);
        EditItemRun run;
        run.open();
        run.waitReady();
        steps(run);
        run.takeToasts();
        run.click(t("editItemSave"));
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        run.settle();
        if (!errorField.isEmpty()) {
            QString shownError;
            if (auto* field = run.shown<CustomFormField>(errorField))
                shownError = field->errorText();
            else if (auto* label = run.shown<QLabel>(errorField))
                shownError = label->text();
            QCOMPARE(shownError, message);
            QVERIFY(run.backend.requestsTo(editPath).isEmpty());
            QCOMPARE(run.window.navigator()->depth(), 2);
            return;
        }
        QVERIFY(run.takeToasts().contains(message));
        // The extra without options is left out and the save goes on; the others stop.
        const bool goesOn = message.startsWith(u' ');
        QCOMPARE(run.backend.requestsTo(editPath).size(), goesOn ? 1 : 0);
        QTRY_COMPARE(run.window.navigator()->depth(), goesOn ? 1 : 2);
    }

    // An update that gets no answer leaves the page open with the owner's entries.
    void droppedUpdateKeepsThePage() {
        EditItemRun run;
        run.backend.setAnswer(editPath, kvtest::Answer::drop());
        run.open();
        run.waitReady();
        retype(run, t("itemName"), t("Paneer Tikka Special"));
        run.click(t("editItemSave"));
        QTRY_VERIFY(!run.backend.requestsTo(editPath).isEmpty());
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        run.settle();
        QCOMPARE(run.window.navigator()->depth(), 2);
        QCOMPARE(fieldText(run, t("itemName")), t("Paneer Tikka Special"));
        QVERIFY(!run.backend.requests().last().path.endsWith(t("GetItemDetailsByItemId")));
        // The back arrow closes it and sends nothing.
        run.backend.clearRequests();
        run.click(t("editItemBarBack"));
        QTRY_COMPARE(run.window.navigator()->depth(), 1);
        QVERIFY(run.backend.requests().isEmpty());
    }

    // The stored picture comes from the first back end's "/FoodItemImages/" with its name as one
    // path segment; a name that names no picture shows the upload box and fetches nothing; the
    // delete icon swaps the picture for the upload box.
    void storedPicture_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("encodedPath"); // empty: no picture
        QTest::newRow("plain") << t("paneer.png")
                               << QByteArrayLiteral("/FoodItemImages/paneer.png");
        QTest::newRow("slash and question mark")
            << t("paneer 1/a?.png") << QByteArrayLiteral("/FoodItemImages/paneer%201%2Fa%3F.png");
        QTest::newRow("null") << t("null") << QByteArray();
        QTest::newRow("blank of a failed upload") << t(" ") << QByteArray();
    }
    void storedPicture() {
        QFETCH(QString, name);
        QFETCH(QByteArray, encodedPath);
        EditItemRun run;
        run.shop.item["item_Image"] = name.toStdString();
        run.backend.setAnswer(t("/FoodItemImages/") + name,
                              kvtest::Answer::bytes(edititemtest::pictureBytes(), "image/png"));
        run.open();
        run.waitReady();
        auto* picture = run.shown<NetworkImage>(t("cataloguePictureStored"));
        if (encodedPath.isEmpty()) {
            QVERIFY(!picture);
            QVERIFY(run.shown(t("editItemUpload")));
            QVERIFY(!run.paths().join(u' ').contains(t("FoodItemImages")));
            return;
        }
        QVERIFY(picture);
        QVERIFY(picture->url().toEncoded().endsWith(encodedPath));
        QTRY_COMPARE(picture->state(), NetworkImage::State::Loaded);
        QCOMPARE(run.backend.requestsTo(t("/FoodItemImages/") + name).size(), 1);
        run.click(t("cataloguePictureDelete"));
        QVERIFY(!run.shown(t("cataloguePictureStored")));
        QVERIFY(run.shown(t("editItemUpload")));
        QVERIFY(run.editor->state().pictureChanged());
    }

    // The top of the form, its foot with the extras as the item has them, and the extras in edit
    // mode with a category ticked for multiple selection.
    void snapshots_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("direction");
        for (const auto& [name, view] : {std::pair{"editItem", 0}, std::pair{"editItemFoot", 1},
                                         std::pair{"editItemExtras", 2}}) {
            QTest::newRow((std::string(name) + "-desktop-ltr").c_str())
                << view << int(Qt::LeftToRight);
            QTest::newRow((std::string(name) + "-desktop-rtl").c_str())
                << view << int(Qt::RightToLeft);
        }
    }
    void snapshots() {
        QFETCH(int, view);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        QApplication::setLayoutDirection(dir);
        EditItemRun run;
        kv::AppLocalizations::setCurrentLocale(dir == Qt::RightToLeft ? u"ar" : u"en");
        run.shop.item["item_Image"] = "paneer.png";
        run.backend.setAnswer(t("/FoodItemImages/paneer.png"),
                              kvtest::Answer::bytes(edititemtest::pictureBytes(), "image/png"));
        run.open(kvtest::desktopWindow, dir);
        run.waitReady();
        QTRY_COMPARE(run.shown<NetworkImage>(t("cataloguePictureStored"))->state(),
                     NetworkImage::State::Loaded);
        if (view == 2) {
            run.click(t("editItemExtrasToggle"));
            run.click(t("extraTick0"));
            run.click(t("extraMultiple0"));
        }
        if (view > 0) {
            auto* scroll = run.shown<QScrollArea>(t("editItemScroll"));
            QVERIFY(scroll);
            run.settle();
            scroll->ensureWidgetVisible(run.shown(t("editItemExtras")), 0, 0);
        }
        run.settle();
        const auto saved =
            kvtest::saveSnapshot(run.window.widget(), QString::fromUtf8(QTest::currentDataTag()));
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
        // Every tick caption shows whole.
        for (auto* label : run.window.widget()->findChildren<QLabel*>())
            if (label->isVisible() && label->objectName().endsWith(t("Label")))
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                         qPrintable(label->text()));
    }
};

QTEST_MAIN(EditItemTest)
#include "edit_item_test.moc"
