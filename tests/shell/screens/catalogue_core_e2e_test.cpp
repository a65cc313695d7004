// The owner's catalogue forms on the real window, signed in as the demo shop's owner: the add-item
// form opened as the set-up checklist opens it; a new category with a picture from inside its
// category picker; a variant and a choice group from the side forms; an Egg item quick-added in
// the new category; the item editor ticks the new variant with a price and the new group with a
// limit and changes the price; the counter's menu then sells it so; finally the category is
// deleted in the picker. Every catalogue request is checked in order, with its body.
#include "app_machine.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "catalogue/image_file_picker.h"
#include "catalogue/screens/add_item.h"
#include "catalogue/screens/edit_item.h"
#include "catalogue/screens/side_pane_forms.h"
#include "foundation/my_http_overrides.h"
#include "foundation/screens/kit_fonts.h"
#include "harness/task_wait.h"
#include "local_backend/catalogue_endpoints.h"

#include <QComboBox>
#include <QImage>
#include <QTemporaryDir>

using e2etest::t;
using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

namespace {

Json lastBodyTo(const kvtest::LocalBackend& backend, const QString& endpoint) {
    const auto sent = backend.requestsTo(u"/api/MenuMaster/"_s + endpoint);
    if (sent.isEmpty()) return Json();
    return Json::parse(sent.last().body.toStdString(), nullptr, false);
}

// The index of the entry whose key holds that text in a list of records.
int indexOf(const Json& list, const char* key, const std::string& text) {
    for (std::size_t at = 0; at < list.size(); ++at)
        if (list[at].value(key, std::string()) == text) return int(at);
    return -1;
}

} // namespace

class CatalogueCoreE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    void ownerAddsAndEditsThroughTheCatalogueForms() {
        QTemporaryDir pictures;
        const QString picture = pictures.filePath(t("desserts.png"));
        QImage swatch(16, 16, QImage::Format_RGB32);
        swatch.fill(QColor(0xE0, 0x9A, 0x5B));
        QVERIFY(swatch.save(picture));
        kv::ImageFilePicker::install(
            std::make_unique<kv::PresetImageFilePicker>(QList<std::optional<QString>>{picture}));

        e2etest::Machine owner;
        QVERIFY(owner.start(kvtest::desktopWindow));
        owner.signInAsDemoOwner(t("AdminDashboardPage"));
        if (QTest::currentTestFailed()) return;
        auto& helper = kv::AppRegistry::get<kv::GeneralHelper>();
        auto* catalogue = owner.backend.findChild<kvtest::CatalogueService*>();
        QVERIFY(catalogue);
        // "Manage Menu" opens on "All" with the add-item form; the "Extras" tab shows the
        // extra-category form; the footer's home leads back to the owner's home.
        owner.tap("manageMenuTile");
        QTRY_COMPARE(owner.topName(), t("ManageMenu"));
        QTRY_VERIFY(owner.shown("AddItem") && owner.shown("AllProducts"));
        QTRY_VERIFY(helper.categoryCount() > 0);
        QVERIFY(kvtest::saveSnapshot(&owner.window, t("manage_menu-desktop-ltr")).ok());
        owner.click("productsTabExtras");
        QTRY_VERIFY(owner.shown("sideAddExtras"));
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 15000);
        owner.click("footerHomeButton");
        QTRY_COMPARE(owner.topName(), t("AdminDashboardPage"));
        QVERIFY(kvtest::waitForTask(helper.getCategoryData()).ok());
        owner.backend.clearRequests();

        // The set-up checklist's first step pushes the add-item form.
        owner.root->navigator()->push(new kv::AddItem(true));
        QTRY_COMPARE(owner.topName(), t("AddItem"));

        // A new category with a picture, from inside the category picker.
        owner.click("addItemCategory");
        owner.click("selectCategoryAdd");
        QTRY_VERIFY(owner.shown<QLineEdit>("addCategoryName"));
        QTest::keyClicks(owner.shown<QLineEdit>("addCategoryName"), t("Desserts"));
        press(owner, "customUploadImageWidget");
        press(owner, "selectImageFromGallery");
        QTRY_VERIFY(owner.shown("cataloguePictureView"));
        owner.click("addCategoryButton");
        // The form stays for a next category; its bar's arrow leaves it for the picker.
        QTRY_COMPARE(e2etest::catalogueRequests(owner.backend).size(), 5);
        // The last of them, the categories again, is read once its answer is in.
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 15000);
        owner.click("addCategoryBarBack");
        QTRY_VERIFY(owner.shown("selectCategoryDialog"));
        const Json categories = kv::CatalogueRecords::dataList(helper.categoryListing());
        const int desserts = indexOf(categories, "cate_name", "Desserts");
        QVERIFY(desserts >= 0);
        const QString categoryId = kv::CatalogueRecords::textOf(categories[desserts], "id");
        QCOMPARE(lastBodyTo(owner.backend, t("AddStoreCategory")).value("cate_image", ""),
                 kv::CatalogueRecords::textOf(categories[desserts], "cate_image").toStdString());
        QVERIFY(!catalogue
                     ->picture(t("CategoryImages"),
                               kv::CatalogueRecords::textOf(categories[desserts], "cate_image"))
                     .isEmpty());
        owner.click(qPrintable(u"selectCategoryRow_"_s + QString::number(desserts)));
        QTRY_VERIFY(!owner.shown("selectCategoryDialog"));
        QTRY_COMPARE(helper.pickedCategoryId().value_or(QString()), categoryId);

        // A variant and a choice group from the side forms.
        auto* variantForm = new kv::SidePaneAddVariant;
        owner.root->navigator()->push(variantForm);
        QTRY_VERIFY(owner.shown<QLineEdit>("sideVariantName"));
        QTest::keyClicks(owner.shown<QLineEdit>("sideVariantName"), t("Half"));
        owner.click("sideVariantAdd");
        QTRY_COMPARE(kv::CatalogueRecords::dataList(helper.variantListing()).size(), size_t(3));
        owner.root->navigator()->pop();
        auto* choiceForm = new kv::SidePaneAddChoices;
        owner.root->navigator()->push(choiceForm);
        QTRY_VERIFY(owner.shown<QLineEdit>("sideChoiceName"));
        QTest::keyClicks(owner.shown<QLineEdit>("sideChoiceName"), t("Sweetness"));
        for (const char* option : {"Less", "Regular"}) {
            QTest::keyClicks(owner.shown<QLineEdit>("sideChoiceOption"), t(option));
            owner.click("sideChoiceAddMore");
        }
        owner.click("sideChoiceSave");
        QTRY_COMPARE(helper.choiceGroupCount(), 2);
        owner.root->navigator()->pop();
        QTRY_COMPARE(owner.topName(), t("AddItem"));

        // An Egg item, quick-added in the new category.
        QTest::keyClicks(owner.shown<QLineEdit>("addItemName"), t("Egg Pudding"));
        QTest::keyClicks(owner.shown<QLineEdit>("addItemPrice"), t("90"));
        owner.click("addItemFoodType");
        owner.click("foodTypeRowEgg");
        QTRY_VERIFY(!owner.shown("foodTypeDialog"));
        owner.click("addItemQuickAdd");
        QTRY_VERIFY(helper.addedItemId() != u"null");
        const QString itemId = helper.addedItemId();
        QVERIFY(!itemId.isEmpty());
        const Json added = lastBodyTo(owner.backend, t("QuickAddStoreItem"));
        QCOMPARE(added.value("Cate_Id", ""), categoryId.toStdString());
        QCOMPARE(added.value("Item_Name", ""), std::string("Egg Pudding"));
        QCOMPARE(added.value("Is_Veg", ""), std::string("0"));
        QCOMPARE(added.value("non_Veg_Type", ""), std::string("2"));
        QCOMPARE(added.value("price", ""), std::string("90"));

        // The item editor: the new variant at 45, the new group mandatory with a limit of 1, the
        // price 95.
        owner.root->navigator()->push(new kv::EditItem(itemId, t("Desserts"), categoryId));
        QTRY_VERIFY_WITH_TIMEOUT(owner.shown("editItemSave"), 15000);
        // Loaded once the editor's four loads are in and its rows are drawn.
        int half = -1, sweetness = -1;
        QTRY_VERIFY_WITH_TIMEOUT(
            (half = indexOf(kv::CatalogueRecords::dataList(helper.variantListing()), "size_name",
                            "Half")) >= 0 &&
                (sweetness = indexOf(
                     kv::CatalogueRecords::firstEntryList(helper.choiceListing(), "choices_list"),
                     "preference_name", "Sweetness")) >= 0 &&
                !helper.itemDetail().empty() &&
                owner.shown(qPrintable(u"variantTick"_s + QString::number(half))),
            15000);
        const QString n = QString::number(half), g = QString::number(sweetness);
        tapAndSettle(owner, qPrintable(u"variantTick"_s + n));
        retype(owner, u"price"_s + n, t("45"));
        QTest::qWait(50);
        tapAndSettle(owner, qPrintable(u"choiceTick"_s + g));
        tapAndSettle(owner, qPrintable(u"choiceMandatory"_s + g));
        tapAndSettle(owner, qPrintable(u"choiceLimited"_s + g));
        auto* limit = owner.shown<QComboBox>(qPrintable(u"choiceLimit"_s + g));
        QVERIFY(limit && limit->isEnabled());
        limit->setFocus();
        QTest::keyClick(limit, Qt::Key_Down);
        QTRY_COMPARE(limit->currentText(), t("1"));
        retype(owner, t("itemPrice"), t("95"));
        owner.click("editItemSave");
        QTRY_COMPARE(owner.topName(), t("AddItem"));

        const Json edit = lastBodyTo(owner.backend, t("EditStoreItem"));
        QCOMPARE(edit.value("item_Id", ""), itemId.toStdString());
        QCOMPARE(edit.value("price", ""), std::string("95"));
        QCOMPARE(edit.value("non_Veg_Type", ""), std::string("2"));
        const Json sizes = edit.value("foodItemSizeList", Json::array());
        QCOMPARE(sizes.size(), size_t(1));
        QCOMPARE(sizes[0].value("Net_Price", ""), std::string("45"));
        const Json links = edit.value("foodItemChoicesList", Json::array());
        QCOMPARE(links.size(), size_t(1));
        QCOMPARE(links[0].value("is_mandatory", ""), std::string("1"));
        QCOMPARE(links[0].value("preference_max_list", ""), std::string("1"));

        // The counter's next menu download sells it so.
        const Json menu = catalogue->counterMenu();
        QVERIFY2(QString::fromStdString(menu.dump()).contains(u"Egg Pudding"),
                 "the new item is not on the counter's menu");

        // The category goes, deleted in the picker; the picker shows again without it.
        owner.click("addItemCategory");
        owner.click(qPrintable(u"selectCategoryDelete_"_s + QString::number(desserts)));
        owner.click("deleteAlertDelete");
        QTRY_VERIFY(!owner.shown("deleteAlertDialog"));
        QTRY_VERIFY(owner.shown("selectCategoryDialog"));
        QCOMPARE(indexOf(kv::CatalogueRecords::dataList(helper.categoryListing()), "cate_name",
                         "Desserts"),
                 -1);
        owner.click("selectCategoryClose");
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 15000);

        const QStringList expected{
            t("POST AddStoreCategory"), t("GET GetCategoryShopWise"), t("POST CategoryImageUpload"),
            t("POST AddStoreCategory"), t("GET GetCategoryShopWise"), t("POST AddUpdateVariant"),
            t("GET GetVariantList"), t("POST AddChoices"),
            // The choice form asks for the groups once more after its own save.
            t("GET GetChoicesWithOption"), t("GET GetChoicesWithOption"),
            t("POST QuickAddStoreItem"), t("GET GetItemDetailsByShopIdMaster"),
            t("GET GetVariantList"), t("GET GetChoicesWithOption"), t("GET GetExtraWithOption"),
            t("GET GetItemDetailsByItemId"), t("POST EditStoreItem"),
            t("GET GetItemDetailsByItemId"), t("GET GetItemDetailsByShopIdMaster"),
            t("GET DeleteCategory"), t("GET GetCategoryShopWise")};
        QCOMPARE(e2etest::catalogueRequests(owner.backend), expected);
        QCOMPARE(owner.backend.requestsTo(t("/api/MenuMaster/DeleteCategory"))
                     .last()
                     .queryValue(t("CateID")),
                 categoryId);
        kv::ImageFilePicker::reset();
    }

private:
    // A tap on a shown widget that is no button (the upload box).
    static void press(const e2etest::Machine& machine, const char* name) {
        QTRY_VERIFY2(machine.shown(name), name);
        QTest::mouseClick(machine.shown(name), Qt::LeftButton);
    }
    // The editor redraws after each change: let it before the next tap.
    static void tapAndSettle(const e2etest::Machine& machine, const char* name) {
        machine.click(name);
        QTest::qWait(50);
    }
    static void retype(const e2etest::Machine& machine, const QString& name, const QString& text) {
        QWidget* field = machine.shown(qPrintable(name));
        auto* edit = qobject_cast<QLineEdit*>(field);
        if (!edit && field) edit = field->findChild<QLineEdit*>();
        QVERIFY2(edit, qPrintable(name));
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

QTEST_MAIN(CatalogueCoreE2eTest)
#include "catalogue_core_e2e_test.moc"
