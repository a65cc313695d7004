// The customisation state of the order hub: sizes, add-on groups, preferences, validation and
// the line "Add Item" makes.
#include "menu_fixture.h"

using Json = nlohmann::ordered_json;
using Choice = kv::MenuScreenProvider::ChoiceResult;
using kvtest::menuCategory;
using kvtest::text;

namespace {

// Groups: 0 Toppings (mandatory, 1 to 3 units), 1 Sauce (mandatory, one choice), 2 Extras (not
// mandatory), 3 Crust (mandatory with "MinVal" 0). Preferences: 0 Spice (mandatory, 1), 1 Sauce
// (up to 2).
const char* kPizza = R"({
  "ItemId": 201, "ItemName": "Pizza", "Price": 0, "IsSizeAvailable": 1, "IsPreference": 1,
  "IsCustom": 1, "item_code": "P1",
  "SizeListWidget": [
    {"SizeName": "Regular", "SizeId": 11, "Price": 100,
     "item_tax_list": [{"taxname": "VAT", "taxpercentage": 5}]},
    {"SizeName": "Large", "SizeId": 12, "Price": 120,
     "item_tax_list": [{"taxname": "VAT", "taxpercentage": 10}]},
    {"SizeName": "Family", "SizeId": 13, "Price": 200, "item_tax_list": []}],
  "FoodItemCustomizationwidgetList": [
    {"CustomCatName": "Toppings", "CustomItemId": 7, "IsMandatory": 1, "SelectionType": 1,
     "MinVal": 1, "MaxVal": 3, "ingredientwidgetList": [
       {"IngredientId": 31, "IngredientName": "Cheese", "Price": 20, "IsSizeAvalilable": 0},
       {"IngredientId": 32, "IngredientName": "Olives", "Price": 15, "IsSizeAvalilable": 0},
       {"IngredientId": 33, "IngredientName": "Paneer", "Price": 0, "IsSizeAvalilable": 1,
        "FoodSubTypeList": [{"SizeName": "Regular", "Price": 10},
                            {"SizeName": "Large", "Price": 18}]}]},
    {"CustomCatName": "Sauce", "CustomItemId": 8, "IsMandatory": 1, "SelectionType": 0,
     "MinVal": 0, "MaxVal": 1, "ingredientwidgetList": [
       {"IngredientId": 41, "IngredientName": "Mint", "Price": 0, "IsSizeAvalilable": 0},
       {"IngredientId": 42, "IngredientName": "Chilli", "Price": 0, "IsSizeAvalilable": 0}]},
    {"CustomCatName": "Extras", "CustomItemId": 9, "IsMandatory": 0, "SelectionType": 1,
     "MinVal": 2, "MaxVal": 2, "ingredientwidgetList": [
       {"IngredientId": 51, "IngredientName": "Onion", "Price": 10, "IsSizeAvalilable": 0}]},
    {"CustomCatName": "Crust", "CustomItemId": 10, "IsMandatory": 1, "SelectionType": 1,
     "MinVal": 0, "MaxVal": 1, "ingredientwidgetList": [
       {"IngredientId": 61, "IngredientName": "Thin", "Price": 0, "IsSizeAvalilable": 0}]}],
  "FooditemprefrencewidgetList": [
    {"Name": "Spice", "IsMandatory": 1, "max_selection": 1,
     "PrefOptionList": [{"Name": "Mild"}, {"Name": "Hot"}]},
    {"Name": "Sauce", "IsMandatory": 0, "max_selection": 2,
     "PrefOptionList": [{"Name": "Mint"}, {"Name": "Chilli"}, {"Name": "Garlic"}]}]
})";

// Parses anew on each call, so a test can take parts out of its copy without touching another's.
Json pizza() {
    return Json::parse(kPizza);
}

} // namespace

// Drives the hub as the pop-up would: open() loads a one-item menu and prepares the item, the
// choice calls change the state, and addCustomizedItemToCart() checks it and makes the cart line.
// Groups, add-ons, sizes and options are addressed by position from zero, in the order of kPizza.
class CustomizationTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::HubFixture> m_fx;
    kv::MenuScreenProvider& hub() { return *m_fx->hub; }

    // The menu holds just this item, so position 0 is always the one prepared. The category id 3
    // comes back as "order_itemCategory" in the expected lines.
    void open(const Json& item) {
        m_fx->loadMenu(Json::array({menuCategory(3, "Pizza", Json::array({item}))}));
        hub().prepareItemCustomization(hub().shownItemList().at(0));
    }
    // The choices of the worked example: Large, 2 x Cheese, 1 x Olives, Chilli, Hot.
    void chooseExample() {
        // The size has to come first, because changing it discards the add-ons chosen so far.
        hub().chooseItemSize(1);
        QCOMPARE(hub().addOnPlus(0, 0), Choice::Changed);
        QCOMPARE(hub().addOnPlus(0, 0), Choice::Changed);
        QCOMPARE(hub().addOnPlus(0, 1), Choice::Changed);
        QCOMPARE(hub().addOnPlus(1, 1), Choice::Changed);
        QCOMPARE(hub().changePreferenceTick(0, 1, true), Choice::Changed);
    }

private slots:
    void init() {
        m_fx = std::make_unique<kvtest::HubFixture>();
        // The expected totals and add-on texts contain this currency, so it is set before each
        // test.
        kv::AppPref::setShopCurrency(QStringLiteral("Rs."));
    }
    void cleanup() { m_fx.reset(); }

    void openingPreparesFirstSize() {
        open(pizza());
        // The first entry of the size list is chosen without any action by the user, and its id
        // and price follow.
        QCOMPARE(hub().itemSizeRadioValue(), std::optional<QString>(QStringLiteral("Regular")));
        QCOMPARE(text(hub().selectedSizeId()), QStringLiteral("11"));
        QCOMPARE(hub().selectedItemPrice(), 100.0);
        // One inner list per group with one counter per add-on, so the shape is 3, 2, 1, 1.
        QCOMPARE(hub().groupAddOnCounts(), (QList<QList<int>>{{0, 0, 0}, {0, 0}, {0}, {0}}));
        // Toppings needs its "MinVal" of 1. Sauce needs 1 although its "MinVal" is 0, because it
        // is a mandatory single choice. Extras needs 0 despite a "MinVal" of 2, as it is not
        // mandatory, and Crust needs 0.
        QCOMPARE(hub().groupRequiredCounts(), (QList<int>{1, 1, 0, 0}));
        QCOMPARE(hub().preferenceRequiredFlags(), (QList<int>{1, 0}));
        QCOMPARE(hub().preferenceSelections(),
                 (QList<QList<bool>>{{false, false}, {false, false, false}}));
        QCOMPARE(hub().addOnGroupSubtitle(0),
                 QStringLiteral("(Select at least 1 out of 3 options)"));
        QCOMPARE(hub().addOnGroupSubtitle(1), QStringLiteral("(Select any one)"));
        QCOMPARE(hub().preferenceGroupSubtitle(1), QStringLiteral("(Select up to 2 option)"));
        QCOMPARE(hub().customizationTotalText(), QStringLiteral("Total: Rs. 100.0"));
    }

    // Size 120, add-ons 2 x 20 and 1 x 15: every text of the line, and its tax on 175.0.
    void workedExample() {
        open(pizza());
        chooseExample();
        QCOMPARE(hub().changePreferenceTick(1, 0, true), Choice::Changed);
        QCOMPARE(hub().changePreferenceTick(1, 1, true), Choice::Changed);
        hub().itemNoteController().setText(QStringLiteral("no onions"));
        // 120 for Large, 2 x 20 for Cheese, 15 for Olives and 0 for Chilli make 175.
        QCOMPARE(hub().customizationTotalText(), QStringLiteral("Total: Rs. 175.0"));

        QVERIFY(hub().addCustomizedItemToCart());
        QCOMPARE(hub().cartItemList().size(), 1);
        // Compares the whole text, so key order and number format count too. An id is listed once
        // even when taken twice ("31,32,"), and the price beside "2 x Cheese" is that of one unit.
        // Groups without a choice get no entry. Each preference is written with a leading comma
        // and its group's name, which tells the Sauce preferences from the Sauce add-ons. The tax
        // is 10 percent of 175, the rate of Large.
        QCOMPARE(
            QString::fromStdString(hub().cartItemList()[0].jsonText()),
            QStringLiteral(
                R"({"order_itemCategory":3,"order_item_price":175.0,"order_item_cust_price":0,)"
                R"("subTotal":175.0,"itemCartSubTotal":175.0,"order_item_qty":1,)"
                R"("order_itemid":201,"order_itemname":"Pizza","order_size":"Large",)"
                R"("item_notes":"no onions","order_item_subtype_id":12,"custom_ids":[)"
                R"({"custom_cat_id":"7","item_cust_category":"Toppings","custom_item_id":"31,32,",)"
                R"("item_cust_values":"2 x Cheese:Rs. 20,1 x Olives:Rs. 15,"},)"
                R"({"custom_cat_id":"8","item_cust_category":"Sauce","custom_item_id":"42,",)"
                R"("item_cust_values":"1 x Chilli:Rs. 0,"}],"custom_desc":[)"
                R"({"item_cust_category":"Toppings","item_cust_values":"2 x Cheese(+Rs. 20),"},)"
                R"({"item_cust_category":"Toppings","item_cust_values":"1 x Olives(+Rs. 15),"},)"
                R"({"item_cust_category":"Sauce","item_cust_values":"1 x Chilli(+Rs. 0),"}],)"
                R"("preference_names":",Spice:Hot,Sauce:Mint,Sauce:Chilli",)"
                R"("item_tax":[{"taxname":"VAT","taxamount":17.5}]})"));
        QCOMPARE(hub().cartTotalAmount(), 175.0);
        QCOMPARE(hub().cartItemCount(), 1);
        // The total of 175 plus 17.5 tax.
        QCOMPARE(hub().cartGrandTotal(), 192.5);
    }

    // Which keys a pop-up line carries depends on add-on groups and "IsPreference".
    void keySets_data() {
        QTest::addColumn<bool>("groups");
        QTest::addColumn<bool>("preferences");
        QTest::addColumn<QString>("expected");
        // The part shared by all rows, ending in a comma so that each row can append its own keys.
        // The soup has no sizes, so "order_size" is empty and the subtype id is the item's own
        // "SizeId", 4.
        const QString base = QStringLiteral(
            R"({"order_itemCategory":3,"order_item_price":80.0,"order_item_cust_price":0,)"
            R"("subTotal":80.0,"itemCartSubTotal":80.0,"order_item_qty":1,"order_itemid":5,)"
            R"("order_itemname":"Soup","order_size":"","item_notes":"","order_item_subtype_id":4,)");
        QTest::newRow("neither") << false << false << base + QStringLiteral(R"("item_tax":[]})");
        // The group exists but nothing is chosen from it, so both keys appear with empty lists
        // instead of being left out.
        QTest::newRow("groups") << true << false
                                << base + QStringLiteral(
                                              R"("custom_ids":[],"custom_desc":[],"item_tax":[]})");
        QTest::newRow("preferences")
            << false << true << base + QStringLiteral(R"("preference_names":"","item_tax":[]})");
        QTest::newRow("both")
            << true << true
            << base +
                   QStringLiteral(
                       R"("custom_ids":[],"custom_desc":[],"preference_names":"","item_tax":[]})");
    }
    void keySets() {
        QFETCH(bool, groups);
        QFETCH(bool, preferences);
        QFETCH(QString, expected);
        Json soup = {{"ItemId", 5},          {"ItemName", "Soup"},
                     {"Price", 80},          {"SizeId", 4},
                     {"IsSizeAvailable", 0}, {"IsPreference", preferences ? 1 : 0},
                     {"IsCustom", 1},        {"item_tax_list", Json::array()}};
        // Extras is used because it is not mandatory, so the line can be added without choosing
        // anything.
        soup["FoodItemCustomizationwidgetList"] =
            groups ? Json::array({pizza()["FoodItemCustomizationwidgetList"][2]}) : Json::array();
        // The preference group is present in every row and is optional. Only the "IsPreference"
        // flag differs, which shows that the flag decides about "preference_names".
        soup["FooditemprefrencewidgetList"] =
            Json::array({pizza()["FooditemprefrencewidgetList"][1]});
        open(soup);
        QVERIFY(hub().addCustomizedItemToCart());
        QCOMPARE(QString::fromStdString(hub().cartItemList()[0].jsonText()), expected);
    }

    void groupLimits() {
        open(pizza());
        // One choice: a second add-on only after the first is taken back.
        QCOMPARE(hub().addOnPlus(1, 0), Choice::Changed);
        // The second sauce is refused; it does not replace the first.
        QCOMPARE(hub().addOnPlus(1, 1), Choice::MaximumReached);
        QCOMPARE(hub().addOnMinus(1, 0), Choice::Changed);
        // A counter already at zero stays there, and the call reports that nothing changed.
        QCOMPARE(hub().addOnMinus(1, 0), Choice::Unchanged);
        QCOMPARE(hub().addOnPlus(1, 1), Choice::Changed);
        // Several: three units in all, any mix.
        QCOMPARE(hub().addOnPlus(0, 0), Choice::Changed);
        QCOMPARE(hub().addOnPlus(0, 0), Choice::Changed);
        QCOMPARE(hub().addOnPlus(0, 1), Choice::Changed);
        // 2 x Cheese and 1 x Olives already make the "MaxVal" of 3, which counts units over the
        // whole group, not per add-on.
        QCOMPARE(hub().addOnPlus(0, 1), Choice::MaximumReached);
        QCOMPARE(hub().groupSelectedCounts()[0], 3);
        // 2 x 20 plus 15; the chosen sauce costs nothing.
        QCOMPARE(hub().addOnTotal(), 55.0);
        // Preferences: up to "max_selection" ticks; unticking always goes.
        QCOMPARE(hub().changePreferenceTick(1, 0, true), Choice::Changed);
        QCOMPARE(hub().changePreferenceTick(1, 1, true), Choice::Changed);
        QCOMPARE(hub().changePreferenceTick(1, 2, true), Choice::MaximumReached);
        QCOMPARE(hub().changePreferenceTick(1, 0, false), Choice::Changed);
        // Two ticks were taken, the third was refused and one was removed, which leaves one.
        QCOMPARE(hub().preferenceSelectedCounts()[1], 1);
        // Minimum 0 for a group that is not mandatory and for "MinVal" 0: never required.
        QCOMPARE(hub().groupMinimum(2), 0);
        QCOMPARE(hub().groupMinimum(3), 0);
    }

    void sizePricedAddOn() {
        open(pizza());
        // Paneer is priced by size, so its own "Price" of 0 is not used; the entry for Regular
        // gives 10.
        QCOMPARE(text(*hub().effectiveAddOnPrice(0, 2)), QStringLiteral("10"));
        hub().chooseItemSize(1);
        QCOMPARE(hub().addOnPlus(0, 2), Choice::Changed);
        QCOMPARE(hub().addOnTotal(), 18.0);
        // No price for the chosen size: the add-on cannot be taken.
        hub().chooseItemSize(2);
        // Paneer's list has no entry for Family, so the price is an empty optional, which is
        // different from a price of 0.
        QVERIFY(!hub().effectiveAddOnPrice(0, 2));
        QCOMPARE(hub().addOnPlus(0, 2), Choice::Unchanged);
        // The Paneer taken at 18 is gone as well, because the change of size discarded it.
        QCOMPARE(hub().addOnTotal(), 0.0);
    }

    void sizeChangeDiscardsAddOnsOnly() {
        open(pizza());
        chooseExample();
        hub().itemNoteController().setText(QStringLiteral("crisp"));
        // Goes from Large back to Regular, so the total falls from 175 to 100: the size price
        // changes and the add-ons drop out.
        hub().chooseItemSize(0);
        QCOMPARE(hub().addOnTotal(), 0.0);
        QCOMPARE(hub().groupSelectedCounts(), (QList<int>{0, 0, 0, 0}));
        // The counters are set to zero but the list keeps its length, one entry per add-on.
        QCOMPARE(hub().groupAddOnCounts()[0], (QList<int>{0, 0, 0}));
        QCOMPARE(hub().preferenceSelections()[0], (QList<bool>{false, true}));
        QCOMPARE(hub().itemNoteController().text(), QStringLiteral("crisp"));
        QCOMPARE(hub().customizationTotalText(), QStringLiteral("Total: Rs. 100.0"));
    }

    // Only the first failing group is marked; live validation starts with the first press.
    void validationMarks() {
        open(pizza());
        // Before any "Add Item" press nothing is marked.
        hub().addOnPlus(0, 0);
        hub().addOnMinus(0, 0);
        QVERIFY(!hub().isGroupMarked(0));
        QVERIFY(!hub().isValidationPressed());

        // Toppings and Sauce are both empty, so the press is refused, adds no line and turns live
        // validation on.
        QVERIFY(!hub().addCustomizedItemToCart());
        QVERIFY(hub().cartItemList().isEmpty());
        QVERIFY(hub().isValidationPressed());
        QVERIFY(hub().isGroupMarked(0));
        QVERIFY(!hub().isGroupMarked(1)); // failing too, but after the first

        // Filling Toppings clears its mark and moves it to Sauce at once, without another press.
        hub().addOnPlus(0, 0);
        QVERIFY(!hub().isGroupMarked(0));
        QVERIFY(hub().isGroupMarked(1));
        hub().addOnPlus(1, 0);
        QVERIFY(!hub().isGroupMarked(1));
        // Preference groups are checked after the add-on groups, so Spice is marked only once
        // Toppings and Sauce are filled.
        QVERIFY(hub().isPreferenceGroupMarked(0)); // Spice is mandatory and still empty
        QVERIFY(!hub().addCustomizedItemToCart());
        hub().changePreferenceTick(0, 0, true);
        QVERIFY(!hub().isPreferenceGroupMarked(0));
        // One topping, one sauce and one spice are enough, since no other group requires a choice.
        QVERIFY(hub().addCustomizedItemToCart());

        // Live validation stays on in later pop-ups: going below the minimum marks at once.
        hub().prepareItemCustomization(hub().shownItemList().at(0));
        hub().addOnPlus(0, 0);
        hub().addOnMinus(0, 0);
        QVERIFY(hub().isGroupMarked(0));
    }

    // An equal line is raised once; a raised line no longer equals a fresh one.
    void sameCustomisationFourTimes() {
        open(pizza());
        // Round one makes a line and round two raises it to 2. In round three the fresh line
        // differs from the raised one, so a second line starts, and round four raises that one to
        // 2.
        for (int round = 0; round < 4; ++round) {
            // Clears the choices of the round before; without it the single-choice Sauce group
            // would refuse the next one.
            hub().prepareItemCustomization(hub().shownItemList().at(0));
            chooseExample();
            QVERIFY(hub().addCustomizedItemToCart());
        }
        QCOMPARE(hub().cartItemList().size(), 2);
        QCOMPARE(hub().cartItemList()[0].orderItemQty(), 2);
        QCOMPARE(hub().cartItemList()[1].orderItemQty(), 2);
        QCOMPARE(hub().cartItemCount(), 4);
        // Four units at 175 make 700, spread over two lines.
        QCOMPARE(hub().cartTotalAmount(), 4 * 175.0);
    }

    void reopeningStartsClean() {
        open(pizza());
        chooseExample();
        hub().itemNoteController().setText(QStringLiteral("crisp"));
        // Prepares the same item again without adding it first, so the choices and the note are
        // dropped and the cart stays empty.
        hub().prepareItemCustomization(hub().shownItemList().at(0));
        QCOMPARE(hub().addOnTotal(), 0.0);
        QCOMPARE(hub().preferenceSelectedCounts(), (QList<int>{0, 0}));
        QVERIFY(hub().itemNoteController().text().isEmpty());
        QVERIFY(hub().cartItemList().isEmpty());
    }
};

// No widgets are shown, so a QCoreApplication is enough to run these tests.
QTEST_GUILESS_MAIN(CustomizationTest)
#include "customization_test.moc"
