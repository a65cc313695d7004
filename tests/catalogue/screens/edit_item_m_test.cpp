// The phone item editor on a phone-wide window against the local back end: the item update as
// sent in both key orders, the extras as the item has them, the refused and repeated saves, the
// answers that close the page or keep it, the phone's picture, category and food-type sheets, the
// busy cover of an option switch, and the page fitting a phone's width in English and Arabic.
#include "edit_item_fixture.h"

#include "catalogue/image_file_picker.h"
#include "catalogue/screens/select_image_bottom_sheet.h"
#include "foundation/screens/custom_progress_bar.h"
#include "foundation/screens/network_image.h"
#include "harness/task_wait.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>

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
const QString switchPath =
    QStringLiteral("/api/MenuMaster/ChangeStoreItemExtraCategoryOptionStatus");

// A phone held upright, and a narrow one.
constexpr QSize phone390{390, 844};
constexpr QSize phone360{360, 780};

QString labelText(EditItemRun& run, const QString& name) {
    auto* label = run.shown<QLabel>(name);
    return label ? label->text() : t("<none>");
}

// The dish picture written to the test folder, for the picker to hand out.
QString writePicture(EditItemRun& run) {
    const QString file = run.folders.root() + t("/dish.png");
    QFile out(file);
    if (out.open(QIODevice::WriteOnly)) out.write(edititemtest::pictureBytes());
    return file;
}

bool coverShown(EditItemRun& run) {
    for (auto* cover : run.window.widget()->findChildren<CustomProgressDialog*>())
        if (cover->isVisible()) return true;
    return false;
}

// Nothing of the form reaches past the viewport's sides, so nothing scrolls sideways.
void checkFitsAcross(EditItemRun& run) {
    auto* scroll = run.shown<QScrollArea>(t("editItemScroll"));
    QVERIFY(scroll);
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    QWidget* viewport = scroll->viewport();
    for (QWidget* widget : scroll->widget()->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->width() == 0) continue;
        const QRect box(widget->mapTo(viewport, QPoint()), widget->size());
        QVERIFY2(box.left() >= 0 && box.right() < viewport->width(),
                 qPrintable(widget->objectName() + u' ' + QString::number(box.left()) + u' ' +
                            QString::number(box.right())));
    }
    // Fixed captions show whole.
    for (auto* label : scroll->widget()->findChildren<QLabel*>())
        if (label->isVisible() && label->objectName().endsWith(t("Label")))
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
}

} // namespace

class EditItemMTest : public QObject {
    Q_OBJECT

private slots:
    // The update as sent: without edit mode the extras stay as they are (an empty list,
    // "Is_Custom" 1) in the first key order; in edit mode Toppings goes with its options on,
    // mandatory and 1 to 2 of them, in the second order. The stored picture's name goes back
    // untouched, the page closes, and the item is read again.
    void goldenBodies_data() {
        QTest::addColumn<bool>("editExtras");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("extras not edited")
            << false
            << QByteArrayLiteral(
                   R"({"item_Id":"501","Cate_Id":"3","Item_Name":"Paneer Tikka",)"
                   R"("Description":"Smoky cottage cheese","Item_Image":"paneer.png","Is_Veg":"1",)"
                   R"("price":"120","non_Veg_Type":"0","Shop_Id":"42","base64Image":"",)"
                   R"("is_Preference":1,"is_size_available":1,"Is_Custom":1,)"
                   R"("foodItemSizeList":[{"Item_Id":"501","Size_ID":"11","Net_Price":"150"}],)"
                   R"("foodItemChoicesList":[{"item_id":"501","preference_id":"6",)"
                   R"("is_mandatory":"1","preference_max_list":"0","shop_id":"42"}],)"
                   R"("foodItemExtraList":[]})");
        QTest::newRow("extras edited")
            << true
            << QByteArrayLiteral(
                   R"({"item_Id":"501","Cate_Id":"3","Item_Name":"Paneer Tikka",)"
                   R"("Description":"Smoky cottage cheese","Item_Image":"paneer.png","Is_Veg":"1",)"
                   R"("price":"120","non_Veg_Type":"0","Shop_Id":"42","base64Image":"",)"
                   R"("is_Preference":1,"Is_Custom":1,"is_size_available":1,)"
                   R"("foodItemSizeList":[{"Item_Id":"501","Size_ID":"11","Net_Price":"150"}],)"
                   R"("foodItemExtraList":[{"item_id":"501","custom_cat_id":"70",)"
                   R"("ingredient_ids_assign":"7,9","is_mandatory":"1","selection_type":"1",)"
                   R"("min_value":"1","max_value":"2"}],)"
                   R"("foodItemChoicesList":[{"item_id":"501","preference_id":"6",)"
                   R"("is_mandatory":"1","preference_max_list":"0","shop_id":"42"}]})");
    }
    void goldenBodies() {
        QFETCH(bool, editExtras);
        QFETCH(QByteArray, body);
        EditItemRun run;
        run.shop.item["item_Image"] = "paneer.png";
        run.backend.setAnswer(t("/FoodItemImages/paneer.png"),
                              kvtest::Answer::bytes(edititemtest::pictureBytes(), "image/png"));
        run.openPhone();
        run.waitReady();
        QCOMPARE(run.editor->objectName(), t("EditItemM"));
        if (editExtras) {
            run.click(t("editItemExtrasToggle"));
            run.click(t("extraTick0"));
            run.click(t("extraMandatory0"));
            run.click(t("extraMultiple0"));
            retype(run, t("minimum0"), t("1"));
            retype(run, t("maximum0"), t("2"));
        }
        run.backend.clearRequests();
        run.click(t("editItemSave"));
        QTRY_COMPARE(run.window.navigator()->depth(), 1);
        const auto edits = run.backend.requestsTo(editPath);
        QCOMPARE(edits.size(), 1);
        QCOMPARE(edits[0].body, body);
        QTRY_COMPARE(run.paths(),
                     (QStringList{editPath, t("/api/MenuMaster/GetItemDetailsByItemId"),
                                  t("/api/MenuMaster/GetItemDetailsByShopIdMaster")}));
    }

    // The view mode names each assigned extra by its own category, whatever its place in the
    // shop's list, and shows that link's options and bounds. A link whose category the shop no
    // longer has gets no card on the phone; the desktop shows it under the link's own name.
    void extrasView_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("phone") << true << QStringList{t("Sauces"), t("Toppings")};
        QTest::newRow("desktop") << false << QStringList{t("Sauces"), t("Toppings"), t("Old Dips")};
    }
    void extrasView() {
        QFETCH(bool, phone);
        QFETCH(QStringList, names);
        EditItemRun run;
        const auto category = [](int id, const char* name, Json options) {
            return Json{{"custom_cat_id", id},
                        {"custom_cat_name", name},
                        {"status", 1},
                        {"extraCategoryOptionList", std::move(options)}};
        };
        run.shop.extras = Json::array(
            {category(80, "Breads", Json::array({edititemtest::option(1, "Naan", 1)})),
             category(70, "Toppings", Json::array({edititemtest::option(7, "Cheese", 1)})),
             category(90, "Sauces", Json::array({edititemtest::option(4, "Mint", 1)}))});
        const auto link = [](int id, int mandatory, int most, QStringList options) {
            Json entry = {{"custom_cat_id", id},
                          {"is_mandatory", mandatory},
                          {"selection_type", most > 0 ? 1 : 0},
                          {"min_value", most > 0 ? 1 : 0},
                          {"max_value", most},
                          {"extra_ingredient_list", Json::array()}};
            for (const QString& name : options)
                entry["extra_ingredient_list"].push_back({{"ingredient_name", name.toStdString()}});
            return entry;
        };
        run.shop.item["foodItemExtraList"] =
            Json::array({link(90, 1, 0, {t("Mint"), t("Tamarind")}), link(70, 0, 3, {t("Cheese")}),
                         link(60, 0, 0, {t("Garlic")})});
        run.shop.item["foodItemExtraList"][2]["custom_cat_name"] = "Old Dips";
        if (phone)
            run.openPhone();
        else
            run.open();
        run.waitReady();
        QStringList shown;
        for (int at = 0; run.shown(t("extraView%1").arg(at)); ++at)
            shown << labelText(run, t("extraViewTick%1Label").arg(at));
        QCOMPARE(shown, names);
        QVERIFY(ticked(run, t("extraViewMandatory0")));
        QVERIFY(!ticked(run, t("extraViewMultiple0")));
        QVERIFY(!ticked(run, t("extraViewMandatory1")));
        QVERIFY(ticked(run, t("extraViewMultiple1")));
        QCOMPARE(fieldText(run, t("minimumVal1")), t("1"));
        QCOMPARE(fieldText(run, t("maximumVal1")), t("3"));
        QVERIFY(!run.shown<CustomFormField>(t("maximumVal1"))->lineEdit()->isEnabled());
        QStringList sauces;
        for (auto* label : run.shown(t("extraView0"))->findChildren<QLabel*>())
            if (label->isVisible()) sauces << label->text();
        QVERIFY2(sauces.contains(t("Mint")) && sauces.contains(t("Tamarind")) &&
                     !sauces.contains(t("Cheese")),
                 qPrintable(sauces.join(u',')));
    }

    // In edit mode a category marked for multiple selection shows "Minimum" and "Maximum", ticked
    // or not, and Save stops at them until both hold numbers.
    void extraBoundsBlockSave_data() {
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QStringList>("wrong");
        QTest::newRow("both empty")
            << QString() << QString() << QStringList{t("minimum0"), t("maximum0")};
        QTest::newRow("maximum empty") << t("1") << QString() << QStringList{t("maximum0")};
        QTest::newRow("three decimals") << t("1") << t("2.345") << QStringList{t("maximum0")};
        QTest::newRow("letters") << t("one") << t("2") << QStringList{t("minimum0")};
        QTest::newRow("both numbers") << t("1") << t("2.5") << QStringList();
    }
    void extraBoundsBlockSave() {
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        QFETCH(QStringList, wrong);
        EditItemRun run;
        run.openPhone();
        run.waitReady();
        run.click(t("editItemExtrasToggle"));
        QVERIFY(!run.shown(t("minimum0")));
        run.click(t("extraMultiple0"));
        QVERIFY(!ticked(run, t("extraTick0")));
        if (!minimum.isEmpty()) retype(run, t("minimum0"), minimum);
        if (!maximum.isEmpty()) retype(run, t("maximum0"), maximum);
        run.backend.clearRequests();
        run.click(t("editItemSave"));
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        run.settle();
        if (!wrong.isEmpty()) {
            for (const QString& name : {t("minimum0"), t("maximum0")})
                QCOMPARE(run.shown<CustomFormField>(name)->errorText(),
                         wrong.contains(name) ? t("Enter Valid Number*") : QString());
            QVERIFY(run.backend.requestsTo(editPath).isEmpty());
            QCOMPARE(run.window.navigator()->depth(), 2);
            return;
        }
        // The category itself is not ticked: edit mode sends no extras.
        QTRY_COMPARE(run.window.navigator()->depth(), 1);
        const Json body = run.sentEdit();
        QVERIFY(body.at("foodItemExtraList") == Json::array());
        QVERIFY(body.at("Is_Custom") == Json(0));
    }

    // Without a ticked variant the item's own price must be above 0; with one, 0 is saved.
    void mainPrice_data() {
        QTest::addColumn<bool>("untickVariant");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("sent");
        QTest::newRow("no variant, 0") << true << t("0") << false;
        QTest::newRow("no variant, 0.00") << true << t("0.00") << false;
        QTest::newRow("no variant, 0.5") << true << t("0.5") << true;
        QTest::newRow("variant ticked, 0") << false << t("0") << true;
    }
    void mainPrice() {
        QFETCH(bool, untickVariant);
        QFETCH(QString, price);
        QFETCH(bool, sent);
        EditItemRun run;
        run.openPhone();
        run.waitReady();
        if (untickVariant) run.click(t("variantTick0"));
        retype(run, t("itemPrice"), price);
        run.takeToasts();
        run.click(t("editItemSave"));
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        run.settle();
        const QStringList toasts = run.takeToasts();
        QCOMPARE(toasts.contains(t("please enter price to proceed")), !sent);
        QCOMPARE(run.backend.requestsTo(editPath).size(), sent ? 1 : 0);
        if (sent) {
            QTRY_COMPARE(run.window.navigator()->depth(), 1);
            QVERIFY(run.sentEdit().at("price") == Json(price.toStdString()));
            return;
        }
        // The page stays with what the owner entered.
        QCOMPARE(run.window.navigator()->depth(), 2);
        QCOMPARE(fieldText(run, t("itemPrice")), price);
        QVERIFY(!ticked(run, t("variantTick0")));
    }

    // An item opened without a category name is refused with "Select Category" once its fields
    // pass; nothing is sent and the page stays.
    void noCategory() {
        EditItemRun run;
        run.categoryName.clear();
        run.openPhone();
        run.waitReady();
        QCOMPARE(labelText(run, t("editItemCategoryName")), t("Select Category"));
        retype(run, t("itemName"), t("Paneer-Tikka"));
        run.click(t("editItemSave"));
        QCOMPARE(labelText(run, t("itemNameError")), t("Enter Valid Item Name*"));
        run.takeToasts();
        QVERIFY(run.banners.isEmpty());
        retype(run, t("itemName"), t("Paneer Tikka"));
        run.click(t("editItemSave"));
        run.takeToasts();
        QCOMPARE(run.banners, QStringList{t("Select Category")});
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        QVERIFY(run.backend.requestsTo(editPath).isEmpty());
        QCOMPARE(run.window.navigator()->depth(), 2);
    }

    // Save while the page loads sends nothing; once loaded, a second press while the update runs
    // sends nothing more, and the page closes once.
    void savePresses() {
        EditItemRun run;
        run.backend.setHandler(t("/api/MenuMaster/GetItemDetailsByItemId"), [&run](const auto&) {
            return kvtest::Answer::json(kvtest::newApiEnvelope(run.shop.item)).delayed(150);
        });
        run.backend.setAnswer(editPath,
                              kvtest::Answer::json(kvtest::newApiEnvelope("501")).delayed(150));
        run.openPhone();
        QTRY_COMPARE(run.paths().size(), 4);
        QVERIFY(run.editor->isLoading());
        QVERIFY(run.shown(t("editItemLoader")));
        run.click(t("editItemSave"));
        run.waitReady();
        QVERIFY(run.backend.requestsTo(editPath).isEmpty());
        QCOMPARE(run.window.navigator()->depth(), 2);

        run.click(t("editItemSave"));
        QTRY_COMPARE(run.backend.requestsTo(editPath).size(), 1);
        run.click(t("editItemSave"));
        QTRY_COMPARE(run.window.navigator()->depth(), 1);
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        run.settle();
        QCOMPARE(run.backend.requestsTo(editPath).size(), 1);
    }

    // An answer of any kind closes the page after the item is read again, whatever it said; an
    // update that gets no answer keeps the page and what the owner typed.
    void saveAnswers_data() {
        QTest::addColumn<int>("status"); // 0: no answer
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("closes");
        QTest::newRow("accepted") << 200 << t("Item Successfully Updated") << true;
        QTest::newRow("refused") << 500 << t("Something Went Wrong") << true;
        QTest::newRow("no answer") << 0 << QString() << false;
    }
    void saveAnswers() {
        QFETCH(int, status);
        QFETCH(QString, toast);
        QFETCH(bool, closes);
        EditItemRun run;
        run.backend.setAnswer(
            editPath,
            status == 0
                ? kvtest::Answer::drop()
                : kvtest::Answer::json(
                      kvtest::newApiEnvelope(status == 200 ? Json("501") : nullptr, status == 200,
                                             status == 200 ? "Success" : "Failed", status),
                      status));
        run.openPhone();
        run.waitReady();
        retype(run, t("itemName"), t("Paneer Tikka Special"));
        run.takeToasts();
        run.backend.clearRequests();
        run.click(t("editItemSave"));
        QTRY_VERIFY(!run.backend.requestsTo(editPath).isEmpty());
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        run.settle();
        const QStringList toasts = run.takeToasts();
        if (!toast.isEmpty()) QVERIFY2(toasts.contains(toast), qPrintable(toasts.join(u',')));
        QCOMPARE(run.paths().contains(t("/api/MenuMaster/GetItemDetailsByItemId")), closes);
        QTRY_COMPARE(run.window.navigator()->depth(), closes ? 1 : 2);
        if (!closes) QCOMPARE(fieldText(run, t("itemName")), t("Paneer Tikka Special"));
    }

    // Stored entries whose variant, choice group or extra category the shop no longer has get no
    // row and are not sent back.
    void unknownEntriesSkipped() {
        EditItemRun run;
        run.shop.item["foodItemSizeList"].push_back(
            {{"size_id", 99}, {"size_name", "Gone"}, {"net_Price", 300}});
        run.shop.item["foodItemChoicesList"].push_back(
            {{"preference_id", 77}, {"is_mandatory", 1}, {"preference_max_list", 2}});
        run.shop.item["foodItemExtraList"].push_back(
            {{"custom_cat_id", 60},
             {"is_mandatory", 1},
             {"min_value", 0},
             {"max_value", 0},
             {"extra_ingredient_list", Json::array({{{"ingredient_name", "Garlic"}}})}});
        run.openPhone();
        run.waitReady();
        QVERIFY(run.shown(t("variantTick1")));
        QVERIFY(!run.shown(t("variantTick2")));
        QVERIFY(!run.shown(t("choiceTick2")));
        QVERIFY(run.shown(t("extraView0")));
        QVERIFY(!run.shown(t("extraView1")));
        run.click(t("editItemSave"));
        QTRY_COMPARE(run.window.navigator()->depth(), 1);
        const Json body = run.sentEdit();
        QVERIFY(body.at("foodItemSizeList") ==
                Json::parse(R"([{"Item_Id":"501","Size_ID":"11","Net_Price":"150"}])"));
        QCOMPARE(body.at("foodItemChoicesList").size(), std::size_t(1));
        QVERIFY(body.at("foodItemChoicesList").at(0).at("preference_id") == Json("6"));
    }

    // The picture box through the phone's picture sheet: the stored picture removed shows the
    // upload box; a picked file shows in its place; removing that file shows the stored picture
    // again, and the save keeps its name. A pick that stays goes as Base64 under a new name.
    void pictureStates_data() {
        QTest::addColumn<bool>("removePick");
        QTest::newRow("pick removed again") << true;
        QTest::newRow("pick kept") << false;
    }
    void pictureStates() {
        QFETCH(bool, removePick);
        EditItemRun run;
        run.shop.item["item_Image"] = "paneer.png";
        run.backend.setAnswer(t("/FoodItemImages/paneer.png"),
                              kvtest::Answer::bytes(edititemtest::pictureBytes(), "image/png"));
        const QString file = writePicture(run);
        kv::ImageFilePicker::install(
            std::make_unique<kv::PresetImageFilePicker>(QList<std::optional<QString>>{file}));
        run.openPhone();
        run.waitReady();
        QVERIFY(run.shown(t("cataloguePictureStored")));
        run.click(t("cataloguePictureDelete"));
        QVERIFY(!run.shown(t("cataloguePictureStored")));
        run.click(t("editItemUpload"));
        QVERIFY(run.shown(t("selectImageSheet")));
        QVERIFY(!run.shown(t("selectImageDialog")));
        run.click(t("selectImageSheetGallery"));
        QTRY_VERIFY(!run.shown(t("selectImageSheet")));
        QTRY_VERIFY(run.shown(t("editItemPicture")));
        QVERIFY(!run.shown(t("cataloguePictureStored")));
        QCOMPARE(run.editor->state().picturePath().value_or(QString()), file);
        if (removePick) {
            run.click(t("cataloguePictureDelete"));
            QTRY_VERIFY(run.shown(t("cataloguePictureStored")));
            QVERIFY(!run.shown(t("editItemUpload")));
        }
        run.click(t("editItemSave"));
        QTRY_COMPARE(run.window.navigator()->depth(), 1);
        const Json body = run.sentEdit();
        const QString name = QString::fromStdString(body.at("Item_Image").get<std::string>());
        const QByteArray sent = QByteArray::fromStdString(body.at("base64Image"));
        if (removePick) {
            QCOMPARE(name, t("paneer.png"));
            QVERIFY(sent.isEmpty());
        } else {
            QVERIFY2(QRegularExpression(t("^item\\d{14}\\.jpg$")).match(name).hasMatch(),
                     qPrintable(name));
            QCOMPARE(QByteArray::fromBase64(sent), edititemtest::pictureBytes());
        }
        kv::ImageFilePicker::reset();
    }

    // The category row opens the phone picker; a pick changes the name shown and the id sent, a
    // close leaves both, even after a pick made elsewhere left its id behind.
    void categoryPicker_data() {
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sentId");
        QTest::newRow("closed") << false << t("Starters") << t("3");
        QTest::newRow("Mains picked") << true << t("Mains") << t("9");
    }
    void categoryPicker() {
        QFETCH(bool, pick);
        QFETCH(QString, name);
        QFETCH(QString, sentId);
        EditItemRun run;
        const Json categories =
            Json::array({{{"id", 3}, {"cate_name", "Starters"}, {"item_count", 4}, {"status", 1}},
                         {{"id", 9}, {"cate_name", "Mains"}, {"item_count", 2}, {"status", 1}}});
        run.backend.setAnswer(t("/api/MenuMaster/GetCategoryShopWise"),
                              kvtest::Answer::json(kvtest::newApiEnvelope(categories)));
        QVERIFY(kvtest::waitForTask(run.helper().getCategoryData()).ok());
        run.helper().setPickedCategoryId(t("7")); // the add-item form's last pick
        run.openPhone();
        run.waitReady();
        run.click(t("editItemCategory"));
        QVERIFY(run.shown(t("selectCategorySheet")));
        QVERIFY(!run.shown(t("selectCategoryDialog")));
        run.click(pick ? t("selectCategoryRow_1") : t("selectCategoryClose"));
        QTRY_VERIFY(!run.shown(t("selectCategorySheet")));
        QTRY_COMPARE(labelText(run, t("editItemCategoryName")), name);
        QCOMPARE(fieldText(run, t("itemPrice")), t("120"));
        run.click(t("editItemSave"));
        QTRY_COMPARE(run.window.navigator()->depth(), 1);
        QVERIFY(run.sentEdit().at("Cate_Id") == Json(sentId.toStdString()));
    }

    // The food-type selector opens the phone sheet with the current type marked; its close icon
    // changes nothing, a row sets the type the save sends.
    void foodTypeSheet() {
        EditItemRun run;
        run.openPhone();
        run.waitReady();
        run.click(t("editItemFoodType"));
        QVERIFY(run.shown(t("foodTypeSheet")));
        QVERIFY(!run.shown(t("foodTypeDialog")));
        QCOMPARE(labelText(run, t("foodTypeTitle")), t("Select Veg/Non-Veg/Others"));
        QVERIFY(run.shown<QAbstractButton>(t("foodTypeRowVeg"))->isChecked());
        const auto saved =
            kvtest::saveSnapshot(run.window.widget(), t("editItemMFoodType-phone-ltr"));
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
        run.click(t("foodTypeClose"));
        QTRY_VERIFY(!run.shown(t("foodTypeSheet")));
        QCOMPARE(labelText(run, t("editItemFoodTypeLabel")), t("Veg"));
        run.click(t("editItemFoodType"));
        run.click(t("foodTypeRowNonVeg"));
        QTRY_VERIFY(!run.shown(t("foodTypeSheet")));
        QCOMPARE(labelText(run, t("editItemFoodTypeLabel")), t("Non-Veg"));
        run.click(t("editItemSave"));
        QTRY_COMPARE(run.window.navigator()->depth(), 1);
        const Json body = run.sentEdit();
        QVERIFY(body.at("Is_Veg") == Json("0"));
        QVERIFY(body.at("non_Veg_Type") == Json("1"));
    }

    // "Please wait!!" covers an option's shop-wide switch and closes however it ends; the option
    // then shows what the shop's reloaded list says, or its last known status.
    void pleaseWaitCover_data() {
        QTest::addColumn<QString>("failure"); // "", "refused", "change", "reload"
        QTest::addColumn<bool>("on");
        QTest::newRow("switched") << QString() << true;
        QTest::newRow("change refused") << t("refused") << false;
        QTest::newRow("change gets no answer") << t("change") << false;
        QTest::newRow("reload fails") << t("reload") << false;
    }
    void pleaseWaitCover() {
        QFETCH(QString, failure);
        QFETCH(bool, on);
        EditItemRun run;
        run.openPhone();
        run.waitReady();
        run.click(t("editItemExtrasToggle"));
        QVERIFY(!ticked(run, t("extraOption0_1")));
        if (failure == u"refused")
            run.backend.setAnswer(switchPath, kvtest::Answer::withStatus(500));
        if (failure == u"change") run.backend.setAnswer(switchPath, kvtest::Answer::drop());
        if (failure == u"reload")
            run.backend.setAnswer(t("/api/BulkEdit/GetExtraWithOption"),
                                  kvtest::Answer::withStatus(500));
        run.backend.clearRequests();
        run.click(t("extraOption0_1"));
        auto* cover = run.window.widget()->findChild<CustomProgressDialog*>();
        QVERIFY(cover && cover->isVisible());
        QCOMPARE(cover->text(), t("Please wait!!"));
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        QTRY_VERIFY(!coverShown(run));
        run.settle();
        QVERIFY(!run.backend.requestsTo(switchPath).isEmpty());
        QCOMPARE(ticked(run, t("extraOption0_1")), on);
        // The page answers again: the Cancel button leaves edit mode.
        run.click(t("editItemExtrasToggle"));
        QCOMPARE(run.shown<QPushButton>(t("editItemExtrasToggle"))->text(), t("Edit"));
    }

    // The page at a phone's width, view mode and edit mode, English and Arabic: nothing reaches
    // past the sides, the price and the food type share their row equally, and the window and
    // the whole form are saved as snapshots.
    void phoneLayout_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("direction");
        for (const bool editing : {false, true})
            for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
                const QString name = kvtest::snapshotName(
                    editing ? t("editItemM-edit") : t("editItemM-view"), phone390, direction);
                QTest::newRow(name.toUtf8().constData()) << editing << phone390 << int(direction);
            }
        QTest::newRow("narrow, edit mode") << true << phone360 << int(Qt::LeftToRight);
    }
    void phoneLayout() {
        QFETCH(bool, editing);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        EditItemRun run;
        run.shop.item["item_Image"] = "paneer.png";
        run.backend.setAnswer(t("/FoodItemImages/paneer.png"),
                              kvtest::Answer::bytes(edititemtest::pictureBytes(), "image/png"));
        // A second extra category, and names as long as owners type them.
        run.shop.variants.push_back({{"id", 13}, {"size_name", "Family Pack"}, {"status", 1}});
        run.shop.choices[0]["preference_name"] = "Spice Level for the whole table";
        run.shop.extras.push_back(
            {{"custom_cat_id", 71},
             {"custom_cat_name", "Dips and Chutneys"},
             {"status", 1},
             {"extraCategoryOptionList", Json::array({edititemtest::option(21, "Mint Chutney", 1),
                                                      edititemtest::option(22, "Garlic Mayo", 0),
                                                      edititemtest::option(23, "Tamarind", 1)})}});
        run.openPhone(Qt::LayoutDirection(direction), size);
        run.waitReady();
        QTRY_COMPARE(run.shown<NetworkImage>(t("cataloguePictureStored"))->state(),
                     NetworkImage::State::Loaded);
        if (editing) {
            run.click(t("editItemExtrasToggle"));
            run.click(t("extraTick0"));
            run.click(t("extraMultiple0"));
            run.click(t("extraMultiple1"));
            run.settle();
        }
        QCOMPARE(run.shown(t("editItemFoodType"))->width(), run.shown(t("itemPrice"))->width());
        checkFitsAcross(run);
        const QString tag = QString::fromUtf8(QTest::currentDataTag());
        if (tag.startsWith(u"narrow")) return; // only the fit matters there
        const auto window = kvtest::saveSnapshot(run.window.widget(), tag);
        QVERIFY2(window.ok(), qPrintable(window.errorMessage()));
        const auto form = kvtest::saveSnapshot(
            run.shown<QScrollArea>(t("editItemScroll"))->widget(), tag + t("-form"));
        QVERIFY2(form.ok(), qPrintable(form.errorMessage()));
    }
};

QTEST_MAIN(EditItemMTest)
#include "edit_item_m_test.moc"
