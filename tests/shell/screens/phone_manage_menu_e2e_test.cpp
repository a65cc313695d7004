// The phone catalogue on the real window at phone width, as the application starts it, signed in
// as the demo shop's owner: the owner home's "Manage Menu"; on "Categories" a category added with
// a picture, dragged to the top and the order saved; on "Variant" a variant added; on "Choices" a
// group of two options added; on "Items" an item added in the new category, edited in the phone
// editor with the new variant's price and the new group, switched off and deleted; the drawer's
// "Home". Every catalogue request is checked in order, the bodies of the changes, and each tab's
// rows as the listing fetched after them gives them.
#include "app_machine.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "catalogue/image_file_picker.h"
#include "catalogue/screens/manage_menu_m.h"
#include "catalogue/screens/reorderable_list.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_switch.h"
#include "foundation/screens/kit_fonts.h"
#include "local_backend/catalogue_endpoints.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>

using e2etest::t;
using e2etest::text;
using Json = nlohmann::ordered_json;

namespace {

// Whether a shown label inside the tab reads this text (a name cut with an ellipsis by its
// full text, as a person would read it without the cut).
bool tabShows(const e2etest::Machine& machine, const char* tab, const QString& label) {
    QWidget* page = machine.shown(tab);
    if (!page) return false;
    for (QLabel* each : page->findChildren<QLabel*>())
        if (each->isVisible() && (each->text() == label || each->toolTip() == label)) return true;
    for (kv::ElidedLabel* each : page->findChildren<kv::ElidedLabel*>())
        if (each->isVisible() && each->text() == label) return true;
    return false;
}

} // namespace

class PhoneManageMenuE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    void ownerRunsThePhoneCatalogue() {
        e2etest::Machine owner;
        QVERIFY(owner.start(kvtest::phoneWindow));
        owner.signInAsDemoOwner(t("AdminPanelM"), t("DashBoardPageM"), t("LoginScreenM"));
        if (QTest::currentTestFailed()) return;
        auto& helper = kv::AppRegistry::get<kv::GeneralHelper>();
        auto* catalogue = owner.backend.findChild<kvtest::CatalogueService*>();
        QVERIFY(catalogue);
        QImage plate(80, 60, QImage::Format_RGB32);
        plate.fill(QColor(0xE8, 0xB4, 0x6A));
        const QString picture = owner.folders.root() + t("/desserts.png");
        QVERIFY(plate.save(picture));
        kv::ImageFilePicker::install(
            std::make_unique<kv::PresetImageFilePicker>(QList<std::optional<QString>>{picture}));
        owner.backend.clearRequests();

        owner.click("manageMenuTile");
        QTRY_COMPARE(owner.topName(), t("ManageMenuM"));
        auto* frame = qobject_cast<kv::ManageMenuM*>(owner.top());
        QVERIFY(frame);
        QTRY_VERIFY(owner.shown("AllProducts"));
        owner.settle();

        // Categories: Desserts with its picture, dragged to the top, the order saved.
        QTest::mouseClick(frame->tab(2), Qt::LeftButton);
        QTRY_COMPARE(e2etest::categoryCardNames(owner.window),
                     (QStringList{t("Beverages"), t("Pizza"), t("Rice")}));
        QVERIFY(!frame->addButton() || !frame->addButton()->isVisible());
        owner.settle();
        owner.click("allCategoriesAdd");
        owner.fillAddCategorySheet(t("Desserts"));
        if (QTest::currentTestFailed()) return;
        owner.click("addCategorySheetButton");
        QTRY_VERIFY(!owner.shown("addCategorySheet"));
        QTRY_COMPARE(e2etest::categoryCardNames(owner.window),
                     (QStringList{t("Beverages"), t("Pizza"), t("Rice"), t("Desserts")}));
        owner.settle();
        const QString categoryId = kv::CatalogueRecords::textOf(
            kv::CatalogueRecords::dataList(helper.categoryListing())[3], "id");
        // With the mouse, where a person grabs the card: its handle.
        owner.dragCategoryCard(3, 0);
        if (QTest::currentTestFailed()) return;
        QTRY_COMPARE(e2etest::categoryCardNames(owner.window),
                     (QStringList{t("Desserts"), t("Beverages"), t("Pizza"), t("Rice")}));
        owner.click("allCategoriesSave");
        QTRY_COMPARE_WITH_TIMEOUT(
            e2etest::catalogueBodies(owner.backend, "UpdateCategoryPosition").size(), 4, 10000);
        QTRY_VERIFY(owner.shown("allCategoriesAdd"));
        owner.settle();
        const QList<Json> positions =
            e2etest::catalogueBodies(owner.backend, "UpdateCategoryPosition");
        const QStringList order{categoryId, t("1"), t("2"), t("3")};
        for (int at = 0; at < 4; ++at)
            QCOMPARE(text(positions[at]["categoryList"][0]["category_id"]),
                     text(Json(order[at].toStdString())));
        // The picture went up with the category and is stored under the name it was given.
        QString storedName;
        for (const Json& category : catalogue->categoryListing())
            if (kv::CatalogueRecords::textOf(category, "id") == categoryId)
                storedName = kv::CatalogueRecords::textOf(category, "cate_image");
        QVERIFY(!catalogue->picture(t("CategoryImages"), storedName).isEmpty());

        // Variant: Family.
        QTest::mouseClick(frame->tab(3), Qt::LeftButton);
        QTRY_VERIFY(tabShows(owner, "AllVariantM", t("Large")));
        owner.settle();
        QCOMPARE(frame->addButton()->text(), t("Add Variant"));
        QTest::mouseClick(frame->addButton(), Qt::LeftButton);
        QTRY_VERIFY(owner.shown<QLineEdit>("name"));
        QTest::keyClicks(owner.shown<QLineEdit>("name"), t("Family "));
        owner.click("phoneAddSheetAdd");
        QTRY_VERIFY(!owner.shown("phoneAddSheet"));
        QTRY_VERIFY(tabShows(owner, "AllVariantM", t("Family")));
        owner.settle();
        QCOMPARE(text(e2etest::catalogueBodies(owner.backend, "AddUpdateVariant").last()),
                 t(R"({"shop_id":"101","Size_Name":"Family"})"));
        const Json variants = kv::CatalogueRecords::dataList(helper.variantListing());
        const QString familyId = kv::CatalogueRecords::textOf(variants[2], "id");

        // Choices: Sauce with Mint and Tamarind.
        QTest::mouseClick(frame->tab(4), Qt::LeftButton);
        QTRY_VERIFY(tabShows(owner, "AllChoicesM", t("Spice")));
        owner.settle();
        QTest::mouseClick(frame->addButton(), Qt::LeftButton);
        QTRY_VERIFY(owner.shown<QLineEdit>("phoneAddChoicesName"));
        QTest::keyClicks(owner.shown<QLineEdit>("phoneAddChoicesName"), t("Sauce"));
        for (const char* option : {"Mint", "Tamarind"}) {
            QTest::keyClicks(owner.shown<QLineEdit>("phoneAddChoicesOption"), t(option));
            owner.click("phoneAddChoicesAddMore");
        }
        owner.click("phoneAddChoicesSave");
        QTRY_VERIFY(!owner.shown("phoneAddChoicesSheet"));
        QTRY_VERIFY(tabShows(owner, "AllChoicesM", t("Sauce")));
        owner.settle();
        const Json group = e2etest::catalogueBodies(owner.backend, "AddChoices").last();
        QCOMPARE(text(group["preference_name"]), t("\"Sauce\""));
        QCOMPARE(group["choice_options"].size(), size_t(2));

        // Items: Gulab Jamun at 60 in Desserts.
        QTest::mouseClick(frame->tab(1), Qt::LeftButton);
        QTRY_VERIFY(owner.shown("itemRow_101"));
        owner.settle();
        QCOMPARE(frame->addButton()->text(), t("Add Item"));
        QTest::mouseClick(frame->addButton(), Qt::LeftButton);
        QTRY_VERIFY(owner.shown<QLineEdit>("phoneAddItemName"));
        QTest::keyClicks(owner.shown<QLineEdit>("phoneAddItemName"), t("Gulab Jamun"));
        QTest::keyClicks(owner.shown<QLineEdit>("phoneAddItemPrice"), t("60"));
        owner.press("phoneAddItemCategory");
        QTRY_VERIFY(owner.shown("selectCategorySheet") && owner.shown("selectCategoryRow_0"));
        QCOMPARE(owner.shown<QLabel>("selectCategoryName_0")->text(), t("Desserts"));
        owner.press("selectCategoryRow_0");
        QTRY_VERIFY(!owner.shown("selectCategorySheet"));
        owner.press("phoneAddItemFoodType");
        owner.press("foodTypeRowVeg");
        QTRY_VERIFY(!owner.shown("foodTypeSheet") && !owner.shown("foodTypeDialog"));
        owner.click("phoneAddItemQuickAdd");
        QTRY_VERIFY(!owner.shown("phoneAddItemSheet"));
        const QString itemId = helper.addedItemId();
        QVERIFY(!itemId.isEmpty() && itemId != u"null");
        const QByteArray row = "itemRow_" + itemId.toUtf8();
        QTRY_VERIFY(owner.shown(row.constData()));
        owner.settle();
        const Json added = e2etest::catalogueBodies(owner.backend, "QuickAddStoreItem").last();
        QCOMPARE(text(added["Cate_Id"]), text(Json(categoryId.toStdString())));
        QCOMPARE(text(added["Item_Name"]), t("\"Gulab Jamun\""));

        // Its editor: Family at 90 and the Sauce group.
        QTest::mouseClick(owner.shown(row.constData())->findChild<QWidget*>(t("itemRowEdit")),
                          Qt::LeftButton);
        QTRY_COMPARE(owner.topName(), t("EditItemM"));
        QTRY_VERIFY(owner.shown("variantTick2") && owner.shown("choiceTick1"));
        owner.settle();
        owner.press("variantTick2");
        const auto enabledPrice = [&owner] {
            auto* field = owner.shown<CustomFormField>("price2");
            return field && field->lineEdit()->isEnabled() ? field : nullptr;
        };
        QTRY_VERIFY(enabledPrice());
        owner.settle();
        enabledPrice()->lineEdit()->setFocus();
        QTest::keyClicks(enabledPrice()->lineEdit(), t("90"));
        owner.press("choiceTick1");
        QTRY_VERIFY(owner.shown("choiceTick1"));
        owner.settle();
        owner.click("editItemSave");
        QTRY_COMPARE(owner.topName(), t("ManageMenuM"));
        QTRY_VERIFY(owner.shown(row.constData()));
        owner.settle();
        const Json saved = e2etest::catalogueBodies(owner.backend, "EditStoreItem").last();
        QCOMPARE(text(saved["Cate_Id"]), text(Json(categoryId.toStdString())));
        QCOMPARE(text(saved["foodItemSizeList"]), t(R"([{"Item_Id":")") + itemId +
                                                      t(R"(","Size_ID":")") + familyId +
                                                      t(R"(","Net_Price":"90"}])"));
        QCOMPARE(saved["foodItemChoicesList"].size(), size_t(1));
        QCOMPARE(text(saved["foodItemChoicesList"][0]["shop_id"]), t("\"101\""));
        QCOMPARE(owner.shown(row.constData())->findChild<QLabel*>(t("itemRowCategory"))->text(),
                 t("Desserts"));

        // Switched off, then deleted.
        QTest::mouseClick(owner.shown(row.constData())->findChild<QWidget*>(t("itemRowSwitch")),
                          Qt::LeftButton);
        QTRY_COMPARE(owner.backend.requestsTo(t("/api/MenuMaster/ChangeStoreItemStatus")).size(),
                     1);
        owner.settle();
        QTRY_VERIFY(owner.shown(row.constData()));
        QCOMPARE(owner.backend.requestsTo(t("/api/MenuMaster/ChangeStoreItemStatus")).size(), 1);
        QVERIFY(
            QString::fromUtf8(
                owner.backend.requestsTo(t("/api/MenuMaster/ChangeStoreItemStatus"))[0].rawQuery)
                .contains(t("status=0")));
        // The row as the listing read after the switch gives it: off.
        const auto shownOff = [&owner, &row] {
            QWidget* line = owner.shown(row.constData());
            auto* toggle = line ? line->findChild<CustomSwitch*>(t("itemRowSwitch")) : nullptr;
            return toggle && !toggle->value();
        };
        QTRY_VERIFY(shownOff());
        QTest::mouseClick(owner.shown(row.constData())->findChild<QWidget*>(t("itemRowDelete")),
                          Qt::LeftButton);
        QTRY_VERIFY(owner.shown("deleteBottomSheet"));
        QTest::qWait(100);
        owner.click("deleteSheetDelete");
        QTRY_VERIFY(!owner.shown("deleteBottomSheet"));
        QTRY_VERIFY(!owner.shown(row.constData()));
        QVERIFY(catalogue->itemDetail(itemId.toLongLong()).is_null());
        owner.settle();

        // The drawer leads home.
        owner.click("drawerButton");
        owner.click("drawerHome");
        QTRY_COMPARE(owner.topName(), t("AdminPanelM"));
        owner.settle();

        const QString items = t("GET GetItemDetailsByShopIdMaster");
        const QStringList expected{
            // the frame's start, then the All tab
            t("GET GetCategoryShopWise"), items,
            // Categories: its load, the add with its picture, the four positions
            t("GET GetCategoryShopWise"), t("POST AddStoreCategory"), t("GET GetCategoryShopWise"),
            t("POST CategoryImageUpload"), t("POST AddStoreCategory"), t("GET GetCategoryShopWise"),
            t("POST UpdateCategoryPosition"), t("POST UpdateCategoryPosition"),
            t("POST UpdateCategoryPosition"), t("POST UpdateCategoryPosition"),
            // Variant: its load, the add and the items read again
            t("GET GetVariantList"), t("POST AddUpdateVariant"), t("GET GetVariantList"),
            // Choices: its load, the add, the items read again and the frame's reload
            t("GET GetChoicesWithOption"), t("POST AddChoices"), t("GET GetChoicesWithOption"),
            t("GET GetChoicesWithOption"),
            // Items: its load, the quick add and the items read again
            items, t("POST QuickAddStoreItem"), items,
            // the editor's loads, the save, the item and the items read again, the tab's reload
            t("GET GetVariantList"), t("GET GetChoicesWithOption"), t("GET GetExtraWithOption"),
            t("GET GetItemDetailsByItemId"), t("POST EditStoreItem"),
            t("GET GetItemDetailsByItemId"), items, items,
            // the switch and the delete, each read again by the catalogue state and the tab
            t("GET ChangeStoreItemStatus"), items, items, t("GET DeleteStoreItem"), items, items};
        QCOMPARE(e2etest::catalogueRequests(owner.backend), expected);
    }
};

QTEST_MAIN(PhoneManageMenuE2eTest)
#include "phone_manage_menu_e2e_test.moc"
