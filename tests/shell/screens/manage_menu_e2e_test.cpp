// "Manage Menu" on the real window as the application starts it, signed in as the demo shop's
// owner: a new category from the Categories tab; on "All" an item added with "Add More Info",
// given two variants with prices, a mandatory choice group with a limit and an extra category;
// on "Items" its row shows the first variant's price, is switched off and has its price changed
// in the item editor; the new category is dragged to the top and the order saved; the item is
// deleted. Every catalogue request is checked in order, the bodies of the changes, and each
// list's redraw from the listing fetched after it.
#include "app_machine.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "catalogue/manage_menu_provider.h"
#include "catalogue/screens/add_variant.h"
#include "catalogue/screens/all_categories.h"
#include "catalogue/screens/item_row.h"
#include "catalogue/screens/reorderable_list.h"
#include "catalogue/screens/tutorial_video_view.h"
#include "foundation/screens/custom_check_box.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_switch.h"
#include "foundation/screens/kit_fonts.h"
#include "local_backend/catalogue_endpoints.h"
#include "menu/screens/menu_text.h"

#include <QComboBox>
#include <QLabel>

using e2etest::t;
using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

namespace {

class StillTutorial : public QWidget {
public:
    explicit StillTutorial(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("stillTutorial"));
        setMinimumHeight(90);
    }
};

} // namespace

class ManageMenuE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        KitFonts::install();
        kv::TutorialVideoView::setFactory(
            [](QWidget* parent) { return new StillTutorial(parent); });
    }
    void cleanupTestCase() { kv::TutorialVideoView::setFactory({}); }

    void ownerBuildsAnItemThroughManageMenu() {
        e2etest::Machine owner;
        QVERIFY(owner.start(kvtest::desktopWindow));
        owner.signInAsDemoOwner(t("AdminDashboardPage"));
        if (QTest::currentTestFailed()) return;
        auto& helper = kv::AppRegistry::get<kv::GeneralHelper>();
        auto* catalogue = owner.backend.findChild<kvtest::CatalogueService*>();
        QVERIFY(catalogue);
        owner.backend.clearRequests();

        owner.tap("manageMenuTile");
        QTRY_COMPARE(owner.topName(), t("ManageMenu"));
        QTRY_VERIFY(owner.shown("AllProducts") && owner.shown("AddItem"));
        owner.settle();

        // A new category from the Categories tab; its card comes with the refetched list.
        owner.click("productsTabCategories");
        QTRY_VERIFY(owner.shown("AllCategories") && owner.shown<QLineEdit>("addCategoryName"));
        QTRY_COMPARE(e2etest::categoryCardNames(owner.window),
                     (QStringList{t("Beverages"), t("Pizza"), t("Rice")}));
        QTest::keyClicks(owner.shown<QLineEdit>("addCategoryName"), t("Desserts"));
        owner.click("addCategoryButton");
        QTRY_COMPARE(e2etest::categoryCardNames(owner.window),
                     (QStringList{t("Beverages"), t("Pizza"), t("Rice"), t("Desserts")}));
        const Json categories = kv::CatalogueRecords::dataList(helper.categoryListing());
        const QString categoryId = kv::CatalogueRecords::textOf(categories[3], "id");
        owner.settle();

        // On "All": an item at 0 in Desserts, with "Add More Info".
        owner.click("productsTabAll");
        QTRY_VERIFY(owner.shown("AllProducts") && owner.shown("addItemName"));
        owner.click("addItemCategory");
        // Tapped once the picker is laid out: a tap beside it would close it unpicked.
        QTRY_VERIFY(owner.shown("selectCategoryRow_3"));
        QTest::qWait(100);
        owner.click("selectCategoryRow_3");
        QTRY_COMPARE(kv::AppRegistry::get<kv::ManageMenuProvider>().chosenCategoryName(),
                     t("Desserts"));
        QTest::keyClicks(owner.shown<QLineEdit>("addItemName"), t("Gulab Jamun"));
        QTest::keyClicks(owner.shown<QLineEdit>("addItemPrice"), t("0"));
        owner.click("addItemFoodType");
        owner.click("foodTypeRowVeg");
        QTRY_VERIFY(!owner.shown("foodTypeDialog"));
        owner.click("addItemMoreInfo");
        QTRY_COMPARE(owner.topName(), t("AddMoreInfoPage"));
        const QString itemId = helper.addedItemId();
        QVERIFY(itemId != u"null" && !itemId.isEmpty());
        QCOMPARE(e2etest::catalogueBodies(owner.backend, "QuickAddStoreItem")
                     .last()
                     .value("Cate_Id", ""),
                 categoryId.toStdString());
        owner.settle();

        // Two variants with their prices.
        owner.click("addMoreInfoVariant");
        QTRY_COMPARE(owner.topName(), t("AddVariant"));
        auto* variants = qobject_cast<kv::AddVariant*>(owner.top());
        QVERIFY(variants);
        QTRY_VERIFY(owner.shown("addVariantRow_1"));
        owner.settle();
        for (const auto& [row, price] : {std::pair{0, "120"}, std::pair{1, "180"}}) {
            auto* tick = owner.shown(qPrintable(u"addVariantRow_"_s + QString::number(row)))
                             ->findChild<CustomCheckBox*>();
            QVERIFY(tick);
            QTest::mouseClick(tick, Qt::LeftButton);
            QLineEdit* edit = variants->priceField(row)->lineEdit();
            QTRY_VERIFY(edit->isEnabled());
            edit->setFocus();
            QTest::keyClicks(edit, t(price));
        }
        owner.click("addVariantSave");
        QTRY_COMPARE_WITH_TIMEOUT(owner.topName(), t("AddMoreInfoPage"), 10000);
        const QList<Json> assigned = e2etest::catalogueBodies(owner.backend, "AssignVariantToItem");
        QCOMPARE(assigned.size(), 2);
        QCOMPARE(
            assigned[0].dump(),
            Json({{"Item_Id", itemId.toStdString()}, {"Size_ID", "11"}, {"price", "120"}}).dump());
        QCOMPARE(assigned[1].value("Size_ID", ""), std::string("12"));
        QCOMPARE(assigned[1].value("price", ""), std::string("180"));
        owner.settle();

        // The demo shop's choice group, mandatory, at most 1.
        owner.click("addMoreInfoChoices");
        QTRY_COMPARE(owner.topName(), t("AddChoices"));
        owner.click("addChoicesCheck0");
        owner.click("addChoicesMandatory0");
        owner.click("addChoicesMultiple0");
        QComboBox* limit = nullptr;
        QTRY_VERIFY((limit = owner.shown<QComboBox>("addChoicesLimit0")) && limit->isEnabled());
        limit->setFocus();
        QTest::keyClick(limit, Qt::Key_Down);
        QTRY_COMPARE(limit->currentText(), t("1"));
        owner.click("addChoicesSave");
        QTRY_COMPARE_WITH_TIMEOUT(owner.topName(), t("AddMoreInfoPage"), 10000);
        const QList<Json> choices = e2etest::catalogueBodies(owner.backend, "AssignChoicesToItem");
        QCOMPARE(choices.size(), 1);
        QCOMPARE(choices[0].dump(), Json({{"preference_id", "302"},
                                          {"is_mandatory", "1"},
                                          {"item_id", itemId.toStdString()},
                                          {"Preference_max_list", "1"}})
                                        .dump());
        owner.settle();

        // The demo shop's extra category, mandatory, 1 to 2.
        owner.click("addMoreInfoExtras");
        QTRY_COMPARE(owner.topName(), t("AddExtras"));
        owner.click("extraCategoryTick_0");
        owner.click("extraMandatory_0");
        owner.click("extraMultiple_0");
        type(owner, "minimum0", t("1"));
        type(owner, "maximum0", t("2"));
        owner.click("addExtrasSave");
        QTRY_COMPARE_WITH_TIMEOUT(owner.topName(), t("AddMoreInfoPage"), 10000);
        const QList<Json> extras = e2etest::catalogueBodies(owner.backend, "AssignExtraToItem");
        QCOMPARE(extras.size(), 1);
        QCOMPARE(extras[0].dump(), Json({{"item_id", itemId.toLongLong()},
                                         {"ingredient_category_id", "7"},
                                         {"ingredient_ids_assign", "31,32"},
                                         {"is_mandatory", "1"},
                                         {"selection_type", "1"},
                                         {"min_value", "1"},
                                         {"max_value", "2"}})
                                       .dump());

        // "Save & Continue" leads the owner back to Manage Menu.
        owner.click("addMoreInfoBottom");
        QTRY_COMPARE(owner.topName(), t("ManageMenu"));
        owner.settle();

        // On "Items" the new row shows its first variant's price; switched off, it reloads off.
        owner.click("productsTabItems");
        const QByteArray rowName = (u"itemRow_"_s + itemId).toLatin1();
        QTRY_VERIFY(owner.shown<kv::ItemRow>(rowName.constData()));
        owner.settle();
        QCOMPARE(labelIn(owner, rowName, "itemRowPrice"), t("120"));
        auto* toggle = owner.shown<kv::ItemRow>(rowName.constData())
                           ->findChild<CustomSwitch*>(t("itemRowSwitch"));
        QVERIFY(toggle && toggle->value());
        QTest::mouseClick(toggle, Qt::LeftButton);
        owner.settle();
        QTRY_VERIFY((toggle = switchIn(owner, rowName)) && !toggle->value());
        QCOMPARE(owner.backend.requestsTo(t("/api/MenuMaster/ChangeStoreItemStatus"))
                     .last()
                     .queryValue(t("status")),
                 t("0"));

        // The item editor changes the first variant's price; the list reloads when it closes.
        QTest::mouseClick(owner.shown<kv::ItemRow>(rowName.constData())
                              ->findChild<QAbstractButton*>(t("itemRowEdit")),
                          Qt::LeftButton);
        QTRY_COMPARE(owner.topName(), t("EditItem"));
        QTRY_VERIFY_WITH_TIMEOUT(owner.shown("editItemSave") && owner.shown("price0") &&
                                     !helper.itemDetail().empty(),
                                 15000);
        owner.settle();
        retype(owner, t("price0"), t("130"));
        owner.click("editItemSave");
        QTRY_COMPARE_WITH_TIMEOUT(owner.topName(), t("ManageMenu"), 10000);
        const Json edit = e2etest::catalogueBodies(owner.backend, "EditStoreItem").last();
        QCOMPARE(edit.value("item_Id", ""), itemId.toStdString());
        const Json sizes = edit.value("foodItemSizeList", Json::array());
        QCOMPARE(sizes.size(), size_t(2));
        QCOMPARE(sizes[0].value("Net_Price", ""), std::string("130"));
        QCOMPARE(sizes[1].value("Net_Price", ""), std::string("180"));
        QCOMPARE(edit.value("foodItemChoicesList", Json::array()).size(), size_t(1));
        // An edit that leaves the extras alone keeps the item's extra category.
        const Json stored = catalogue->itemDetail(itemId.toLongLong());
        QCOMPARE(stored.value("foodItemExtraList", Json::array()).size(), size_t(1));
        QTRY_COMPARE(labelIn(owner, rowName, "itemRowPrice"), t("130"));
        owner.settle();

        // The new category dragged to the top; the order saved, one request per category.
        owner.click("productsTabCategories");
        QTRY_COMPARE(e2etest::categoryCardNames(owner.window),
                     (QStringList{t("Beverages"), t("Pizza"), t("Rice"), t("Desserts")}));
        owner.settle();
        // With the mouse, where a person grabs the card: its handle.
        owner.dragCategoryCard(3, 0);
        if (QTest::currentTestFailed()) return;
        QTRY_COMPARE(e2etest::categoryCardNames(owner.window),
                     (QStringList{t("Desserts"), t("Beverages"), t("Pizza"), t("Rice")}));
        owner.click("allCategoriesSave");
        QTRY_COMPARE_WITH_TIMEOUT(
            e2etest::catalogueBodies(owner.backend, "UpdateCategoryPosition").size(), 4, 10000);
        QTRY_VERIFY(!owner.shown("allCategoriesSave"));
        const QList<Json> positions =
            e2etest::catalogueBodies(owner.backend, "UpdateCategoryPosition");
        const QStringList order{categoryId, t("1"), t("2"), t("3")};
        for (int at = 0; at < 4; ++at)
            QCOMPARE(positions[at].dump(),
                     Json({{"shop_id", "101"},
                           {"categoryList", Json::array({{{"category_id", order[at].toStdString()},
                                                          {"position", std::to_string(at + 1)}}})}})
                         .dump());
        QTRY_VERIFY(kv::httpRequestsInFlight() == 0);
        owner.settle();

        // The item deleted from "Items".
        owner.click("productsTabItems");
        QTRY_VERIFY(owner.shown<kv::ItemRow>(rowName.constData()));
        owner.settle();
        QTest::mouseClick(owner.shown<kv::ItemRow>(rowName.constData())
                              ->findChild<QAbstractButton*>(t("itemRowDelete")),
                          Qt::LeftButton);
        owner.click("deleteAlertDelete");
        QTRY_VERIFY(!owner.shown<kv::ItemRow>(rowName.constData()));
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 15000);
        QCOMPARE(owner.backend.requestsTo(t("/api/MenuMaster/DeleteStoreItem"))
                     .last()
                     .queryValue(t("ItemId")),
                 itemId);

        const QStringList expected{
            // Opening: the all-products list and the categories for the add-item form; the
            // Categories tab.
            t("GET GetItemDetailsByShopIdMaster"),
            t("GET GetCategoryShopWise"),
            t("GET GetCategoryShopWise"),
            // The new category, and the categories again.
            t("POST AddStoreCategory"),
            t("GET GetCategoryShopWise"),
            // "All" again; the quick add and the listing after it.
            t("GET GetItemDetailsByShopIdMaster"),
            t("POST QuickAddStoreItem"),
            t("GET GetItemDetailsByShopIdMaster"),
            // "Add Variant": the variants for the entry, then the page loads the variants and the
            // item.
            t("GET GetVariantList"),
            t("GET GetVariantList"),
            t("GET GetItemDetailsByItemId"),
            t("POST AssignVariantToItem"),
            t("POST AssignVariantToItem"),
            // The choice group, each assignment followed by the listing.
            t("GET GetChoicesWithOption"),
            t("GET GetItemDetailsByItemId"),
            t("POST AssignChoicesToItem"),
            t("GET GetItemDetailsByShopIdMaster"),
            // The extra category.
            t("GET GetExtraWithOption"),
            t("GET GetVariantList"),
            t("GET GetItemDetailsByItemId"),
            t("POST AssignExtraToItem"),
            // "Items": its list; the switch, the listing after it and the reload.
            t("GET GetItemDetailsByShopIdMaster"),
            t("GET ChangeStoreItemStatus"),
            t("GET GetItemDetailsByShopIdMaster"),
            t("GET GetItemDetailsByShopIdMaster"),
            // The item editor's loads, the edit, the detail and listing after it, the reload on
            // close.
            t("GET GetVariantList"),
            t("GET GetChoicesWithOption"),
            t("GET GetExtraWithOption"),
            t("GET GetItemDetailsByItemId"),
            t("POST EditStoreItem"),
            t("GET GetItemDetailsByItemId"),
            t("GET GetItemDetailsByShopIdMaster"),
            t("GET GetItemDetailsByShopIdMaster"),
            t("GET GetCategoryShopWise"),
            // "Categories": the list, then one position per category in the new order.
            t("POST UpdateCategoryPosition"),
            t("POST UpdateCategoryPosition"),
            t("POST UpdateCategoryPosition"),
            t("POST UpdateCategoryPosition"),
            t("GET GetItemDetailsByShopIdMaster"),
            // "Items": the delete, the listing after it and the reload.
            t("GET DeleteStoreItem"),
            t("GET GetItemDetailsByShopIdMaster"),
            t("GET GetItemDetailsByShopIdMaster"),
        };
        QCOMPARE(e2etest::catalogueRequests(owner.backend), expected);

        // The counter's next menu download has the new category and no longer the item.
        const QString menu = QString::fromStdString(catalogue->counterMenu().dump());
        QVERIFY(menu.contains(u"Desserts"));
        QVERIFY(!menu.contains(u"Gulab Jamun"));
    }

private:
    static QString labelIn(const e2etest::Machine& machine, const QByteArray& row,
                           const char* name) {
        QWidget* line = machine.shown(row.constData());
        if (!line) return t("<none>");
        if (auto* label = line->findChild<QLabel*>(t(name))) return label->text();
        if (auto* label = line->findChild<kv::ElidedLabel*>(t(name))) return label->text();
        return t("<none>");
    }
    static CustomSwitch* switchIn(const e2etest::Machine& machine, const QByteArray& row) {
        QWidget* line = machine.shown(row.constData());
        return line ? line->findChild<CustomSwitch*>(t("itemRowSwitch")) : nullptr;
    }
    static void type(const e2etest::Machine& machine, const char* name, const QString& text) {
        QTRY_VERIFY2(machine.shown<QLineEdit>(name), name);
        auto* edit = machine.shown<QLineEdit>(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    static void retype(const e2etest::Machine& machine, const QString& name, const QString& text) {
        QWidget* field = machine.shown(qPrintable(name));
        auto* edit = qobject_cast<QLineEdit*>(field);
        if (!edit && field) edit = field->findChild<QLineEdit*>();
        QVERIFY2(edit, qPrintable(name));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

QTEST_MAIN(ManageMenuE2eTest)
#include "manage_menu_e2e_test.moc"
