// The item editor without its widgets: the field rules, the food type, the selection lists filled
// from the shop's lists and the item, the save cases and the picture states; and the update body
// the save sends, byte for byte, through the catalogue state to the local back end.
#include "catalogue/item_editor_state.h"
#include "support/event_turns.h"

#include "catalogue/general_helper.h"
#include "catalogue/service.h"
#include "foundation/app_pref.h"
#include "foundation/my_http_overrides.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"

#include <QTest>

#include <functional>

using Json = nlohmann::ordered_json;
using kv::ItemEditorState;
using PlanOutcome = ItemEditorState::SavePlan::Outcome;
using Area = ItemEditorState::PictureArea;
using Steps = std::function<void(ItemEditorState&)>;
// saveCases_data() puts a std::function into a data column, and QTest keeps column values as
// QVariant, so the type must be known to the metatype system. The macro specialises a Qt template,
// which is why it stands at global scope and not in the unnamed namespace below.
Q_DECLARE_METATYPE(Steps)

namespace {

using kvtest::t;

// One id is a number and the other is text, so a match that compares raw JSON values would miss a
// row. The order fixes the indexes used in the steps: row 0 is Regular (11), row 1 is Large (12).
Json variantListing() {
    return {{"success", true},
            {"data", Json::array({{{"id", 11}, {"size_name", "Regular"}, {"status", 1}},
                                  {{"id", "12"}, {"size_name", "Large"}, {"status", 1}}})}};
}

// The groups sit one level down, in data[0].choices_list. Row 0 is Spice (5, a number) and row 1
// is Sauce ("6", text); the save cases address them by these indexes.
Json choiceListing() {
    const Json options = Json::array({{{"preference_option_id", 1}, {"option_name", "Mild"}}});
    return {{"data",
             Json::array({{{"choices_list", Json::array({{{"preference_id", 5},
                                                          {"preference_name", "Spice"},
                                                          {"is_active", 1},
                                                          {"choice_options_list", options}},
                                                         {{"preference_id", "6"},
                                                          {"preference_name", "Sauce"},
                                                          {"is_active", 1},
                                                          {"choice_options_list", options}}})}}})}};
}

// Only id and status vary. The status decides whether the id may appear in the
// "ingredient_ids_assign" text of a ticked category.
Json option(int id, int status) {
    return {{"ingredient_id", id},
            {"ingredient_name", "Option " + std::to_string(id)},
            {"status", status},
            {"is_veg", 1},
            {"is_size", 0},
            {"price", 10},
            {"extraCategoryOptionSizeList", Json::array()}};
}

// Toppings has options 7, 9 and 12 on and 10 off; Dips has none on.
Json extraListing() {
    // The inactive option 10 lies between active ones on purpose: the expected "7,9,12" then shows
    // that it is skipped and that the options after it are still taken.
    const Json toppings = {
        {"custom_cat_id", 70},
        {"custom_cat_name", "Toppings"},
        {"status", 1},
        {"extraCategoryOptionList",
         Json::array({option(7, 1), option(9, 1), option(10, 0), option(12, 1)})}};
    // With its single option off, this category has nothing to assign, so ticking it must give a
    // toast and no entry in the extras. Its id is text, while that of Toppings is a number.
    const Json dips = {{"custom_cat_id", "80"},
                       {"custom_cat_name", "Dips"},
                       {"status", 1},
                       {"extraCategoryOptionList", Json::array({option(21, 0)})}};
    // Both categories go into data[0].extraCategoryList; extras row 0 is Toppings and row 1 is
    // Dips.
    return {{"data", Json::array({{{"extraCategoryList", Json::array({toppings, dips})}}})}};
}

// Paneer Tikka, sold Large at 150, Sauce assigned mandatory with a limit of 3; a size and a group
// the shop no longer has.
Json itemData() {
    // The description is the four-letter text "null", not a JSON null, and must open as an empty
    // field. Size 99 and group 77 match no row of the listings above, so they must not reach the
    // editor or the save.
    return {
        {"item_Name", "Paneer Tikka"},
        {"description", "null"},
        {"price", 120},
        {"item_Image", "paneer.png"},
        {"is_Veg", "1"},
        {"non_Veg_Type", 0},
        {"foodItemSizeList",
         Json::array({{{"size_id", 12}, {"size_name", "Large"}, {"net_Price", 150}},
                      {{"size_id", 99}, {"size_name", "Gone"}, {"net_Price", 300}}})},
        {"foodItemChoicesList",
         Json::array({{{"preference_id", 6}, {"is_mandatory", 1}, {"preference_max_list", 3}},
                      {{"preference_id", 77}, {"is_mandatory", 1}, {"preference_max_list", 2}}})},
        {"foodItemExtraList", Json::array()}};
}

// The three shop listings stay fixed, so a test varies only the item. The item is wrapped under
// "data" because from() takes whole answers, in the order variants, choices, extras, item.
ItemEditorState::ShopLists lists(const Json& item = itemData()) {
    return ItemEditorState::ShopLists::from(variantListing(), choiceListing(), extraListing(),
                                            {{"data", item}});
}

// The lists and values of a plan, as the tables compare them.
Json summary(const ItemEditorState::ItemEdit& edit) {
    // QString values are turned into std::string because the JSON type has no conversion from
    // QString. The keys are what the "expected" column of saveCases_data() refers to, so renaming
    // one here means renaming it in those rows. Picture and food-type values are left out; their
    // own tests compare them directly on the plan.
    return {{"sizes", edit.variantPrices},
            {"choices", edit.choiceLinks},
            {"extras", edit.extraLinks},
            {"extrasChanged", edit.extrasChanged},
            {"hasVariants", edit.hasVariants},
            {"name", edit.name.toStdString()},
            {"price", edit.price.toStdString()},
            {"categoryId", edit.categoryId.toStdString()},
            {"description", edit.description.toStdString()}};
}

} // namespace

// QTest pairs each test slot with the slot of the same name plus "_data" and runs it once per row.
// init() and cleanup() surround every such run, so rows do not depend on each other.
class ItemEditorStateTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::TestFolders> folders;

private slots:
    // The folders are made before AppPref is initialised and outlive it: cleanup() resets AppPref
    // first and releases them last. Keep this order when adding further set-up.
    void init() {
        folders = std::make_unique<kvtest::TestFolders>();
        kv::AppPref::resetForTests();
        // A failed check in init() makes QTest skip the test body, so no test runs on preferences
        // that did not open.
        QVERIFY(kv::AppPref::init());
        // This id comes back as "shop_id" in the choice links and as "Shop_Id" in the update body;
        // changing it means changing those expectations.
        kv::AppPref::setShopId(t("42"));
    }
    // QTest calls this after a failed row too, so preferences and settings overrides left by one
    // row do not carry over to the next.
    void cleanup() {
        kv::AppPref::resetForTests();
        kv::Settings::clearOverrides();
        folders.reset();
    }

    // An empty "error" means the value is accepted, because rules() turns a missing error into an
    // empty string.
    void rules_data() {
        QTest::addColumn<bool>("isName");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        // The messages are taken from the class, so a change of wording does not break the table;
        // the rows check which rule answers, not its text.
        const QString name = ItemEditorState::enterValidItemName();
        const QString price = ItemEditorState::enterValidPrice();
        QTest::newRow("name letters digits blanks") << true << t("Paneer Tikka 2") << QString();
        // Together with the row of blanks only, this pins the rule down: blanks are allowed
        // anywhere, but at least one other character is needed.
        QTest::newRow("name trailing blank") << true << t("Paneer ") << QString();
        QTest::newRow("name hyphen") << true << t("Paneer-Tikka") << name;
        // The accented letter is refused, so "letters" in this rule does not cover every Unicode
        // letter.
        QTest::newRow("name accent") << true << t("Crème") << name;
        QTest::newRow("name blanks only") << true << t("   ") << name;
        QTest::newRow("name empty") << true << QString() << name;
        QTest::newRow("price whole") << false << t("120") << QString();
        QTest::newRow("price one decimal") << false << t("120.5") << QString();
        QTest::newRow("price two decimals") << false << t("120.50") << QString();
        // Zero passes as a field value. Whether it can be saved depends on the ticked variants,
        // which planSave() decides later; see the NoPrice rows in saveCases_data().
        QTest::newRow("price zero") << false << t("0") << QString();
        QTest::newRow("price three decimals") << false << t("120.505") << price;
        // The decimals are optional but the digit before the point is not: "120.5" passes and ".5"
        // fails.
        QTest::newRow("price no leading digit") << false << t(".5") << price;
        QTest::newRow("price comma") << false << t("12,5") << price;
        QTest::newRow("price empty") << false << QString() << price;
        QTest::newRow("price blank") << false << t(" ") << price;
    }
    void rules() {
        QFETCH(bool, isName);
        QFETCH(QString, value);
        QFETCH(QString, error);
        // Both rules return an optional that is empty for a valid value, so one comparison with
        // the expected text covers both outcomes.
        const auto found =
            isName ? ItemEditorState::itemNameError(value) : ItemEditorState::itemPriceError(value);
        QCOMPARE(found.value_or(QString()), error);
    }

    // The item's two food-type keys, as number or text, open the editor on one type; the save
    // sends it back as the two texts.
    void foodType_data() {
        QTest::addColumn<Json>("isVeg");
        QTest::addColumn<Json>("nonVegType");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("vegFlag");
        QTest::addColumn<QString>("sentType");
        // A set "is_Veg" wins over "non_Veg_Type": this row and the next carry types 1 and 2, yet
        // open as Veg and send type "0".
        QTest::newRow("veg text") << Json("1") << Json("1") << t("Veg") << t("veg.svg") << t("1")
                                  << t("0");
        QTest::newRow("veg number")
            << Json(1) << Json(2) << t("Veg") << t("veg.svg") << t("1") << t("0");
        QTest::newRow("non-veg") << Json("0") << Json(1) << t("Non-Veg") << t("nonveg.svg")
                                 << t("0") << t("1");
        QTest::newRow("egg") << Json(0) << Json("2") << t("Egg") << t("egg.svg") << t("0")
                             << t("2");
        // A default Json is null. With both keys null the editor falls to Egg and the save sends
        // that type explicitly as "0" and "2", not as nulls.
        QTest::newRow("egg when null")
            << Json() << Json() << t("Egg") << t("egg.svg") << t("0") << t("2");
    }
    void foodType() {
        QFETCH(Json, isVeg);
        QFETCH(Json, nonVegType);
        QFETCH(QString, label);
        QFETCH(QString, icon);
        QFETCH(QString, vegFlag);
        QFETCH(QString, sentType);
        Json item = itemData();
        item["is_Veg"] = isVeg;
        item["non_Veg_Type"] = nonVegType;
        ItemEditorState state(t("501"), t("Starters"), t("3"));
        // The arguments are the item id, the category name and the category id, in that order. The
        // two ids turn up in the plan and in the update body.
        state.load(lists(item));
        QCOMPARE(state.foodTypeLabel(), label);
        QCOMPARE(state.foodTypeIcon(), icon);
        const auto plan = state.planSave();
        // The outcome is compared as int so that a failure prints a number for it.
        QCOMPARE(int(plan.outcome), int(PlanOutcome::Send));
        QCOMPARE(plan.edit.vegFlag, vegFlag);
        QCOMPARE(plan.edit.foodType, sentType);

        // A change in the dialog is what the save sends.
        state.setFoodType(ItemEditorState::FoodType::NonVeg);
        // planSave() is asked again after the change and reflects it at once, so a plan is a
        // snapshot of the state at the call and an earlier one does not follow later edits.
        QCOMPARE(state.planSave().edit.foodType, t("1"));
        QCOMPARE(state.planSave().edit.vegFlag, t("0"));
    }

    // Assignments find their rows by id in text form; one whose size or group the shop no longer
    // has is dropped, and the rows stay one per shop entry.
    void checkList_data() {
        QTest::addColumn<Json>("sizes");
        QTest::addColumn<Json>("choices");
        QTest::addColumn<QStringList>("variantRows"); // "tick:price" per shop variant
        QTest::addColumn<QStringList>("choiceRows");  // "tick:mandatory:limited:limit"
        const Json large = {{"size_id", 12}, {"net_Price", 150}};
        const Json gone = {{"size_id", "99"}, {"net_Price", 300}};
        // The fraction shows how a numeric price becomes field text: 99.5 opens as "99.5", while
        // the whole number 150 opens as "150" without decimals.
        const Json regular = {{"size_id", "11"}, {"net_Price", 99.5}};
        const Json sauce = {{"preference_id", 6}, {"is_mandatory", 1}, {"preference_max_list", 3}};
        const Json spice = {
            {"preference_id", "5"}, {"is_mandatory", 0}, {"preference_max_list", 0}};
        const Json stale = {{"preference_id", 77}, {"is_mandatory", 1}, {"preference_max_list", 2}};
        // An unticked variant shows an empty price, but an unticked group shows the limit "0", not
        // an empty text.
        QTest::newRow("nothing assigned")
            << Json::array() << Json::array() << QStringList{t("0:"), t("0:")}
            << QStringList{t("0:0:0:0"), t("0:0:0:0")};
        // The item lists Large before Regular and Sauce before Spice, yet the expected rows follow
        // the shop's order. Each assignment also mixes number and text ids against the listing:
        // size 12 meets "12", and "11" meets 11.
        QTest::newRow("number and text ids")
            << Json::array({large, regular}) << Json::array({sauce, spice})
            << QStringList{t("1:99.5"), t("1:150")} << QStringList{t("1:0:0:0"), t("1:1:1:3")};
        QTest::newRow("stale size and group only")
            << Json::array({gone}) << Json::array({stale}) << QStringList{t("0:"), t("0:")}
            << QStringList{t("0:0:0:0"), t("0:0:0:0")};
        // The stale entry comes first, so this row fails if an unknown id ends the matching or
        // shifts the later assignments by one.
        QTest::newRow("stale among assigned")
            << Json::array({gone, large}) << Json::array({stale, sauce})
            << QStringList{t("0:"), t("1:150")} << QStringList{t("0:0:0:0"), t("1:1:1:3")};
    }
    void checkList() {
        QFETCH(Json, sizes);
        QFETCH(Json, choices);
        QFETCH(QStringList, variantRows);
        QFETCH(QStringList, choiceRows);
        Json item = itemData();
        item["foodItemSizeList"] = sizes;
        item["foodItemChoicesList"] = choices;
        ItemEditorState state(t("501"), t("Starters"), t("3"));
        // The editor counts as loading from construction until load() is called; planSave()
        // answers Busy during that time, as saveCases() checks.
        QVERIFY(state.loading());
        state.load(lists(item));
        QVERIFY(!state.loading());
        QStringList shownVariants, shownChoices;
        // QString::number() turns the bool into "0" or "1", so Large at 150 reads "1:150".
        for (const auto& row : state.variants())
            shownVariants << QString::number(row.ticked) + u':' + row.price;
        // The limited flag is derived from the limit: "preference_max_list" 3 gives "1" and "3",
        // and 0 gives "0" and "0". Sauce, mandatory with limit 3, therefore reads "1:1:1:3".
        for (const auto& row : state.choices())
            shownChoices << QStringList{QString::number(row.ticked), QString::number(row.mandatory),
                                        QString::number(row.limited), row.limit}
                                .join(u':');
        QCOMPARE(shownVariants, variantRows);
        QCOMPARE(shownChoices, choiceRows);
        // Rows hold ids as text whatever the listing had: 11 arrived as a number, "6" as text.
        QCOMPARE(state.variants()[0].id, t("11"));
        QCOMPARE(state.choices()[1].id, t("6"));
        // The editable extras start unticked.
        QCOMPARE(state.extras().size(), std::size_t(2));
        for (const auto& row : state.extras())
            QVERIFY(!row.ticked && !row.mandatory && !row.multiple);
        // A description "null" opens empty.
        QCOMPARE(state.description(), QString());
        QCOMPARE(state.name(), t("Paneer Tikka"));
        QCOMPARE(state.price(), t("120"));
    }

    // The save cases, from the editor as loaded (Large ticked at 150, Sauce ticked with a limit
    // of 3) through the owner's steps to the plan.
    void saveCases_data() {
        // Each row stores its steps as a function, which saveCases() applies to a freshly loaded
        // editor. Rows therefore state only what differs from the loaded item.
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<QStringList>("wrongFields");
        QTest::addColumn<Json>("expected"); // the keys of summary() that the row checks

        // The links carry text values although the item had the numbers 12 and 150. The key order
        // counts as well: ordered_json keeps insertion order and compares objects entry by entry
        // in that order.
        const Json large = {{"Item_Id", "501"}, {"Size_ID", "12"}, {"Net_Price", "150"}};
        const Json sauce = {{"item_id", "501"},
                            {"preference_id", "6"},
                            {"is_mandatory", "1"},
                            {"preference_max_list", "3"},
                            {"shop_id", "42"}};
        // Index 1 is Large in the variants and Sauce in the choices, the only two rows the load
        // ticks. Later lambdas capture this helper by value because they run after the data
        // function has returned.
        const auto untickAll = [](ItemEditorState& s) {
            s.setVariantTicked(1, false);
            s.setChoiceTicked(1, false);
        };

        // Nothing is touched, so this row shows what a load alone feeds into the save: stale size
        // 99 and group 77 are gone, and the description "null" goes out empty.
        QTest::newRow("as loaded") << Steps([](ItemEditorState&) {}) << int(PlanOutcome::Send)
                                   << QStringList() << QStringList()
                                   << Json{{"sizes", Json::array({large})},
                                           {"choices", Json::array({sauce})},
                                           {"extras", Json::array()},
                                           {"extrasChanged", false},
                                           {"hasVariants", true},
                                           {"price", "120"},
                                           {"categoryId", "3"},
                                           {"description", ""}};
        // A base price of 0 is accepted here because ticked variants carry their own prices.
        // Regular is ticked after Large was loaded but comes first in the list, since the links
        // follow the row order.
        QTest::newRow("two variants, base price 0")
            << Steps([](ItemEditorState& s) {
                   s.setVariantTicked(0, true);
                   s.setVariantPrice(0, t("200"));
                   s.setPrice(t("0"));
               })
            << int(PlanOutcome::Send) << QStringList() << QStringList()
            << Json{{"sizes",
                     Json::array(
                         {{{"Item_Id", "501"}, {"Size_ID", "11"}, {"Net_Price", "200"}}, large})},
                    {"hasVariants", true},
                    {"price", "0"}};
        // Without a ticked variant the base price is the only price, so 0 stops the save. No field
        // is marked, because "0" itself meets the price rule.
        QTest::newRow("no variant, price 0") << Steps([untickAll](ItemEditorState& s) {
            untickAll(s);
            s.setPrice(t("0"));
        }) << int(PlanOutcome::NoPrice) << QStringList()
                                             << QStringList() << Json::object();
        // "0.00" has to stop the save just like "0", so the price must be judged by its value and
        // not by its text.
        QTest::newRow("no variant, price 0.00") << Steps([untickAll](ItemEditorState& s) {
            untickAll(s);
            s.setPrice(t("0.00"));
        }) << int(PlanOutcome::NoPrice) << QStringList()
                                                << QStringList() << Json::object();
        QTest::newRow("no variant, price 80") << Steps([untickAll](ItemEditorState& s) {
            untickAll(s);
            s.setPrice(t("80"));
        }) << int(PlanOutcome::Send) << QStringList()
                                              << QStringList()
                                              << Json{{"sizes", Json::array()},
                                                      {"choices", Json::array()},
                                                      {"hasVariants", false},
                                                      {"price", "80"}};
        // Regular was not sold before, so its price is still empty when it is ticked. The error
        // key is "price" followed by the row index, here "price0".
        QTest::newRow("ticked variant without price")
            << Steps([](ItemEditorState& s) { s.setVariantTicked(0, true); })
            << int(PlanOutcome::FieldsWrong) << QStringList() << QStringList{t("price0")}
            << Json::object();
        QTest::newRow("unticked variant is not checked")
            << Steps([](ItemEditorState& s) {
                   // "1,5" breaks the price rule, but this row stays unticked, so it may neither
                   // block the save nor be sent.
                   s.setVariantPrice(0, t("1,5"));
                   // With Large unticked too no variant is left, and the save still goes out
                   // because the base price is the loaded 120.
                   s.setVariantTicked(1, false);
               })
            << int(PlanOutcome::Send) << QStringList() << QStringList()
            << Json{{"sizes", Json::array()}, {"hasVariants", false}};
        // Both errors are reported in one pass; the check does not stop at the first wrong field.
        QTest::newRow("bad name and price") << Steps([](ItemEditorState& s) {
            s.setName(t("  "));
            s.setPrice(t("12.345"));
        }) << int(PlanOutcome::FieldsWrong) << QStringList()
                                            << QStringList{t("itemName"), t("itemPrice")}
                                            << Json::object();
        // The name rule accepts trailing blanks and the save does not trim them, so the two blanks
        // must arrive in the plan.
        QTest::newRow("name sent as typed")
            << Steps([](ItemEditorState& s) { s.setName(t("Paneer Tikka  ")); })
            << int(PlanOutcome::Send) << QStringList() << QStringList()
            << Json{{"name", "Paneer Tikka  "}};
        // The pick carries the id "9" but no name, and the save is still stopped: an id alone does
        // not count as a chosen category.
        QTest::newRow("no category")
            << Steps([](ItemEditorState& s) { s.takeCategoryPick(true, QString(), t("9")); })
            << int(PlanOutcome::NoCategory) << QStringList() << QStringList() << Json::object();
        QTest::newRow("limit flag cleared sends 0")
            << Steps([](ItemEditorState& s) {
                   // Spice starts unticked with limit 0. The steps set the limit to 4, clear the
                   // flag and then try 7; the plan must hold "0", neither the old 4 nor the late
                   // 7. The mandatory flag, set in between, is kept.
                   s.setChoiceTicked(0, true);
                   s.setChoiceLimited(0, true);
                   s.setChoiceLimit(0, t("4"));
                   s.setChoiceMandatory(0, true);
                   s.setChoiceLimited(0, false);
                   s.setChoiceLimit(0, t("7")); // the drop-down does not react now
               })
            << int(PlanOutcome::Send) << QStringList() << QStringList()
            << Json{{"choices", Json::array({{{"item_id", "501"},
                                              {"preference_id", "5"},
                                              {"is_mandatory", "1"},
                                              {"preference_max_list", "0"},
                                              {"shop_id", "42"}},
                                             sauce})}};
        // Entering edit mode is already a change: the plan carries an empty extras list together
        // with extrasChanged set. The "as loaded" row has the same empty list with the flag clear,
        // so the flag alone tells the two apart.
        QTest::newRow("edit mode, nothing ticked")
            << Steps([](ItemEditorState& s) { s.toggleExtrasEditMode(); }) << int(PlanOutcome::Send)
            << QStringList() << QStringList()
            << Json{{"extras", Json::array()}, {"extrasChanged", true}};
        QTest::newRow("edit then cancel")
            << Steps([](ItemEditorState& s) {
                   // The second toggle leaves edit mode and discards the tick made in between, so
                   // the plan equals that of an untouched editor.
                   s.toggleExtrasEditMode();
                   s.setExtraTicked(0, true);
                   s.toggleExtrasEditMode();
               })
            << int(PlanOutcome::Send) << QStringList() << QStringList()
            << Json{{"extras", Json::array()}, {"extrasChanged", false}};
        QTest::newRow("active options in order, multiple")
            << Steps([](ItemEditorState& s) {
                   // Edit mode is entered before the ticks, as an owner would have to do. Multiple
                   // selection then sends selection_type "1" along with both bounds.
                   s.toggleExtrasEditMode();
                   s.setExtraTicked(0, true);
                   s.setExtraMandatory(0, true);
                   s.setExtraMultiple(0, true);
                   s.setExtraMinimum(0, t("1"));
                   s.setExtraMaximum(0, t("2"));
               })
            << int(PlanOutcome::Send) << QStringList() << QStringList()
            << Json{{"extras", Json::array({{{"item_id", "501"},
                                             {"custom_cat_id", "70"},
                                             {"ingredient_ids_assign", "7,9,12"},
                                             {"is_mandatory", "1"},
                                             {"selection_type", "1"},
                                             {"min_value", "1"},
                                             {"max_value", "2"}}})},
                    {"extrasChanged", true}};
        QTest::newRow("category without active options left out")
            << Steps([](ItemEditorState& s) {
                   // Dips has no active option, so it adds one toast and no link, while the
                   // outcome stays Send for Toppings. The minimum 5 is dropped because multiple is
                   // off, and both bounds go out as "0".
                   s.toggleExtrasEditMode();
                   s.setExtraTicked(0, true);
                   s.setExtraTicked(1, true);
                   s.setExtraMinimum(0, t("5")); // not sent: multiple is off
               })
            << int(PlanOutcome::Send) << QStringList{ItemEditorState::selectOneExtraOption()}
            << QStringList()
            << Json{{"extras", Json::array({{{"item_id", "501"},
                                             {"custom_cat_id", "70"},
                                             {"ingredient_ids_assign", "7,9,12"},
                                             {"is_mandatory", "0"},
                                             {"selection_type", "0"},
                                             {"min_value", "0"},
                                             {"max_value", "0"}}})}};
        // The steps never tick row 1 themselves, yet switching multiple on is enough to have its
        // bounds checked. The minimum is filled and the maximum is empty, so only "maximum1" is
        // reported.
        QTest::newRow("multiple needs numbers") << Steps([](ItemEditorState& s) {
            s.toggleExtrasEditMode();
            s.setExtraMultiple(1, true);
            s.setExtraMinimum(1, t("1"));
        }) << int(PlanOutcome::FieldsWrong) << QStringList()
                                                << QStringList{t("maximum1")} << Json::object();
        QTest::newRow("picked category")
            << Steps([](ItemEditorState& s) { s.takeCategoryPick(true, t("Mains"), t("9")); })
            << int(PlanOutcome::Send) << QStringList() << QStringList()
            << Json{{"categoryId", "9"}};
    }
    void saveCases() {
        QFETCH(Steps, steps);
        QFETCH(int, outcome);
        QFETCH(QStringList, toasts);
        QFETCH(QStringList, wrongFields);
        QFETCH(Json, expected);
        ItemEditorState state(t("501"), t("Starters"), t("3"));
        // Before load() the lists are empty, so a save must be turned away as Busy and not be
        // planned from them.
        QCOMPARE(int(state.planSave().outcome), int(PlanOutcome::Busy)); // still loading
        state.load(lists());
        steps(state);
        const auto plan = state.planSave();
        QCOMPARE(int(plan.outcome), outcome);
        QCOMPARE(plan.toasts, toasts);
        // The keys are sorted on both sides, so a row does not depend on the order in which the
        // errors are stored. Toasts are compared unsorted, so their order counts.
        QStringList wrong = plan.fieldErrors.keys();
        wrong.sort();
        wrongFields.sort();
        QCOMPARE(wrong, wrongFields);
        const Json got = summary(plan.edit);
        // Only the keys a row names are compared, so a row that ends early passes an empty object
        // and checks nothing here. A key that summary() does not produce makes at() throw.
        for (const auto& [key, value] : expected.items())
            QVERIFY2(got.at(key) == value,
                     qPrintable(QString::fromStdString(key + ": " + got.at(key).dump())));
    }

    // The picture area through the owner's taps, and what the save then says of the picture.
    void pictureStates_data() {
        // Two patterns run through the rows: a path is sent only in the Chosen state, and the
        // picture counts as changed in each state except Stored. The second holds even where the
        // owner did nothing, as in "stored null".
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("taps"); // "delete", "pick", "pick nothing"
        QTest::addColumn<int>("area");
        QTest::addColumn<bool>("pathSent");
        QTest::addColumn<bool>("changedSent");
        QTest::newRow("stored, untouched")
            << t("a.png") << QStringList() << int(Area::Stored) << false << false;
        QTest::newRow("stored removed")
            << t("a.png") << QStringList{t("delete")} << int(Area::Upload) << false << true;
        QTest::newRow("removed, picked") << t("a.png") << QStringList{t("delete"), t("pick")}
                                         << int(Area::Chosen) << true << true;
        // Deleting works back one level at a time: the first tap removes the stored picture, the
        // one after the pick drops the new file and brings the stored picture back. The save then
        // reports no change.
        QTest::newRow("removed, picked, deleted")
            << t("a.png") << QStringList{t("delete"), t("pick"), t("delete")} << int(Area::Stored)
            << false << false;
        QTest::newRow("none stored, picked")
            << QString() << QStringList{t("pick")} << int(Area::Chosen) << true << true;
        // Closing the picker without a choice leaves the area as it was. In the row after this, it
        // does not bring back the picture removed before.
        QTest::newRow("none stored, picker closed")
            << QString() << QStringList{t("pick nothing")} << int(Area::Upload) << false << true;
        QTest::newRow("removed, picker closed")
            << t("a.png") << QStringList{t("delete"), t("pick nothing")} << int(Area::Upload)
            << false << true;
        // Names that name no picture are never sent back as one.
        QTest::newRow("stored null")
            << t("null") << QStringList() << int(Area::Upload) << false << true;
        // A single blank is not an empty string, so a plain emptiness test would take it for a
        // file name.
        QTest::newRow("stored blank of a failed upload")
            << t(" ") << QStringList() << int(Area::Upload) << false << true;
    }
    void pictureStates() {
        QFETCH(QString, stored);
        QFETCH(QStringList, taps);
        QFETCH(int, area);
        QFETCH(bool, pathSent);
        QFETCH(bool, changedSent);
        Json item = itemData();
        // A null QString becomes an empty JSON text here, not a JSON null, so the rows without a
        // stored picture test the empty name.
        item["item_Image"] = stored.toStdString();
        ItemEditorState state(t("501"), t("Starters"), t("3"));
        state.load(lists(item));
        // Any tap other than "delete" or "pick" is taken as a closed picker, so a misspelt tap
        // name would silently test the wrong case. The path is made up; the test only asks whether
        // one is sent.
        for (const QString& tap : taps) {
            if (tap == t("delete"))
                state.deletePicture();
            else if (tap == t("pick"))
                state.pickPicture(t("/tmp/new.png"));
            else
                state.pickPicture(std::nullopt);
        }
        QCOMPARE(int(state.pictureArea()), area);
        const auto plan = state.planSave();
        QCOMPARE(plan.edit.picturePath.has_value(), pathSent);
        QCOMPARE(plan.edit.pictureChanged, changedSent);
    }

    // A closed picker changes neither name nor id; a pick changes both.
    void categoryPick() {
        ItemEditorState state(t("501"), t("Starters"), t("3"));
        state.load(lists());
        // The first argument says whether something was picked. The call offers the new id "9"
        // with false, so the id has to stay "3" and not slip through on its own.
        state.takeCategoryPick(false, t("Starters"), t("9"));
        QCOMPARE(state.categoryName(), t("Starters"));
        QCOMPARE(state.categoryId(), t("3"));
        state.takeCategoryPick(true, t("Mains"), t("9"));
        QCOMPARE(state.categoryName(), t("Mains"));
        QCOMPARE(state.categoryId(), t("9"));
        // A food-type or tick change leaves the category alone.
        state.setFoodType(ItemEditorState::FoodType::Egg);
        // The id is read again after an unrelated change, which catches an editor that restores
        // its opening category when it rebuilds other values.
        QCOMPARE(state.categoryId(), t("9"));
    }

    // The save through the catalogue state: the loads in order, then the update body byte for
    // byte in both key orders, the detail refetched; a dropped update leaves the editor open, a
    // refused one closes it.
    void sentBody_data() {
        // The bodies are compared as bytes, so key order and value types are part of the
        // expectation: "is_Preference" is a number while "Is_Veg" is text. The raw string pieces
        // are joined by the compiler without separators, so each comma must stand inside a piece.
        QTest::addColumn<bool>("editExtras");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("extras untouched")
            << false
            << QByteArrayLiteral(
                   R"({"item_Id":"501","Cate_Id":"3","Item_Name":"Paneer Tikka","Description":"",)"
                   R"("Item_Image":"paneer.png","Is_Veg":"1","price":"120","non_Veg_Type":"0",)"
                   R"("Shop_Id":"42","base64Image":"","is_Preference":1,"is_size_available":1,)"
                   R"("Is_Custom":1,"foodItemSizeList":[{"Item_Id":"501","Size_ID":"12",)"
                   R"("Net_Price":"150"}],"foodItemChoicesList":[{"item_id":"501",)"
                   R"("preference_id":"6","is_mandatory":"1","preference_max_list":"3",)"
                   R"("shop_id":"42"}],"foodItemExtraList":[]})");
        // Besides the extras this case deletes the picture, hence the empty "Item_Image". The key
        // order differs too: "Is_Custom" comes before "is_size_available", and the extras list
        // before the choices list.
        QTest::newRow("extras edited")
            << true
            << QByteArrayLiteral(
                   R"({"item_Id":"501","Cate_Id":"3","Item_Name":"Paneer Tikka","Description":"",)"
                   R"("Item_Image":"","Is_Veg":"1","price":"120","non_Veg_Type":"0",)"
                   R"("Shop_Id":"42","base64Image":"","is_Preference":1,"Is_Custom":1,)"
                   R"("is_size_available":1,"foodItemSizeList":[{"Item_Id":"501","Size_ID":"12",)"
                   R"("Net_Price":"150"}],"foodItemExtraList":[{"item_id":"501",)"
                   R"("custom_cat_id":"70","ingredient_ids_assign":"7,9,12","is_mandatory":"0",)"
                   R"("selection_type":"0","min_value":"0","max_value":"0"}],)"
                   R"("foodItemChoicesList":[{"item_id":"501","preference_id":"6",)"
                   R"("is_mandatory":"1","preference_max_list":"3","shop_id":"42"}]})");
    }
    void sentBody() {
        QFETCH(bool, editExtras);
        QFETCH(QByteArray, body);
        // The back end has to be running before it is put in place of the real ones, and the
        // answers are set before fetchData() sends its first request.
        kvtest::LocalBackend backend;
        QVERIFY(backend.start());
        backend.useAsBackends();
        QStringList toasts;
        // The sink writes into a local list by reference, so it is replaced by an empty one at the
        // end of the test, before that list goes away.
        kv::Service::setToastSink([&toasts](const QString& message) { toasts << message; });
        backend.setAnswer(t("/api/MenuMaster/GetVariantList"),
                          kvtest::Answer::json(variantListing()));
        backend.setAnswer(t("/api/BulkEdit/GetChoicesWithOption"),
                          kvtest::Answer::json(choiceListing()));
        backend.setAnswer(t("/api/BulkEdit/GetExtraWithOption"),
                          kvtest::Answer::json(extraListing()));
        backend.setAnswer(t("/api/MenuMaster/GetItemDetailsByItemId"),
                          kvtest::Answer::json(kvtest::newApiEnvelope(itemData())));
        backend.setAnswer(t("/api/MenuMaster/EditStoreItem"),
                          kvtest::Answer::json(kvtest::newApiEnvelope("501")));
        backend.setAnswer(t("/api/MenuMaster/GetItemDetailsByShopIdMaster"),
                          kvtest::Answer::json(kvtest::newApiEnvelope(Json::array())));
        kv::GeneralHelper helper;
        ItemEditorState state(t("501"), t("Starters"), t("3"));
        // Unlike the other tests, the lists come from requests here and not from load(), so this
        // also covers how the four answers are put together.
        QVERIFY(kvtest::waitForTask(state.fetchData(helper)).ok());
        QVERIFY(!state.loading());
        QStringList paths;
        for (const auto& request : backend.requests())
            paths << request.path;
        // Comparing the full list shows that each load is sent once, in this order, and that
        // nothing else is requested.
        QCOMPARE(paths, (QStringList{t("/api/MenuMaster/GetVariantList"),
                                     t("/api/BulkEdit/GetChoicesWithOption"),
                                     t("/api/BulkEdit/GetExtraWithOption"),
                                     t("/api/MenuMaster/GetItemDetailsByItemId")}));
        QCOMPARE(backend.requests().last().queryValue(t("item_id")), t("501"));
        // The log is emptied so that the positions checked after the save count from the update
        // and not from the loads.
        backend.clearRequests();

        // The taps happen after the load and before the save; they turn the first expected body
        // into the second.
        if (editExtras) {
            state.deletePicture();
            state.toggleExtrasEditMode();
            state.setExtraTicked(0, true);
        }
        const auto saved = kvtest::waitForTask(state.save(helper));
        QCOMPARE(int(saved.outcome), int(ItemEditorState::SaveOutcome::Saved));
        const auto edits = backend.requestsTo(t("/api/MenuMaster/EditStoreItem"));
        QCOMPARE(edits.size(), 1);
        QCOMPARE(edits[0].method, QByteArrayLiteral("POST"));
        QCOMPARE(edits[0].body, body);
        // Position 0 is left for the update, so the detail is fetched again directly after it and
        // not before.
        QCOMPARE(backend.requests().at(1).path, t("/api/MenuMaster/GetItemDetailsByItemId"));
        // The list is searched and not compared as a whole, so further toasts during the load or
        // the save do not matter here.
        QVERIFY(toasts.contains(t("Item Successfully Updated")));
        // This keeps the event loop turning until no request is open. Otherwise a late request of
        // this save could meet the answer that is set next for the dropped update.
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);

        // An update that gets no answer keeps the editor open.
        backend.setAnswer(t("/api/MenuMaster/EditStoreItem"), kvtest::Answer::drop());
        // The same editor object saves again, which is possible because the first save has ended
        // and left its values in place.
        const auto dropped = kvtest::waitForTask(state.save(helper));
        QCOMPARE(int(dropped.outcome), int(ItemEditorState::SaveOutcome::Failed));
        // The saving flag must be cleared on failure as well, or the owner could not try again in
        // the open editor.
        QVERIFY(!state.saving());
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);

        // A refused update was answered all the same: the editor closes.
        backend.setAnswer(
            t("/api/MenuMaster/EditStoreItem"),
            kvtest::Answer::json(kvtest::newApiEnvelope(nullptr, false, "Failed", 500), 500));
        // Earlier toasts are removed so that the message found below can only come from the
        // refused save.
        toasts.clear();
        const auto refused = kvtest::waitForTask(state.save(helper));
        // Saved here means that the update was answered, not that it was accepted: the 500 answer
        // gives Saved with an error toast, while the dropped one above gives Failed.
        QCOMPARE(int(refused.outcome), int(ItemEditorState::SaveOutcome::Saved));
        QVERIFY(toasts.contains(t("Something Went Wrong")));
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        // The sink is detached while the list it writes to still exists, so a later toast cannot
        // reach a destroyed object.
        kv::Service::setToastSink({});
    }
};

// The macro supplies main() and the application object whose event loop the task waits and QTRY
// checks need. The moc include after it is required because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_MAIN(ItemEditorStateTest)
#include "item_editor_state_test.moc"
