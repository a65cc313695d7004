// What the menu tile tests share: fresh folders, preferences and boxes, a stored menu, the
// registry with the hub and the online flag, and the page window.
#pragma once

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/connectivity_source.h"
#include "foundation/general_provider.h"
#include "foundation/screens/kit_fonts.h"
#include "harness/test_folders.h"
#include "menu/menu_fixture.h"
#include "menu/menu_records.h"
#include "menu/menu_screen_provider.h"
#include "support/event_turns.h"
#include "support/page_window.h"
#include "support/snapshot/snapshot.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace menutest {

using Json = nlohmann::ordered_json;

using kvtest::t;

// Category positions in the stored menu ("All Items" first).
enum CategoryAt { AllItems = 0, Snacks = 1, Pizza = 2, Rice = 3 };
// Item positions inside Snacks.
enum SnackAt { Samosa = 0, Coffee = 1, Roll = 2, Dosa = 3 };

// The two halves are given separately, so taxes(2.5, 2.5) adds up to 5 percent and taxes(6, 6) to
// 12. Json is the ordered kind, so keys stay in the order they are written.
inline Json taxes(double first, double second) {
    return Json::array({{{"taxname", "CGST"}, {"taxpercentage", first}},
                        {{"taxname", "SGST"}, {"taxpercentage", second}}});
}

inline Json addOn(int id, const char* name, int price) {
    return {{"IngredientId", id},
            {"IngredientName", name},
            {"Price", price},
            {"IsSizeAvalilable", 0},
            {"FoodSubTypeList", Json::array()}};
}

// Gives a plain item with no sizes, add-ons or preferences; callers overwrite the fields their
// case needs. SizeId is derived from the id, so item 101 gets SizeId 601, while item_code is the
// id as text. The price comes in as Json to keep its kind: 20 stays an integer and 30.5 a double.
inline Json item(int id, const char* name, const Json& price) {
    return {{"ItemId", id},
            {"ItemName", name},
            {"Price", price},
            {"SizeId", 500 + id},
            {"item_code", std::to_string(id)},
            {"ItemImage", ""},
            {"NonVegType", 0},
            {"IsSizeAvailable", 0},
            {"IsPreference", 0},
            {"IsCustom", 0},
            {"item_tax_list", taxes(2.5, 2.5)},
            {"SizeListWidget", Json::array()},
            {"FoodItemCustomizationwidgetList", Json::array()},
            {"FooditemprefrencewidgetList", Json::array()}};
}

// The items go under ItemListWidget while ItemList stays null. The list is taken by value and
// moved in, so the caller's copy is not touched.
inline Json category(int id, const char* name, Json items) {
    return {{"CategryId", id},   {"CategryName", name}, {"CategryImage", ""},
            {"Description", ""}, {"ItemList", nullptr}, {"ItemListWidget", std::move(items)}};
}

// A pizza with two sizes, a several-choice group (1 to 3 units), a one-choice group, an optional
// group and a mandatory preference group of at most 2 ticks.
inline Json pizza() {
    // The item's own Price stays 0, since the amounts sit in the size list below.
    Json pizza = item(201, "Farmhouse Pizza", 0);
    pizza["IsSizeAvailable"] = 1;
    pizza["IsCustom"] = 1;
    pizza["IsPreference"] = 1;
    pizza["NonVegType"] = 0;
    // Price and tax both differ by size: Regular is 120 with 2.5 + 2.5 = 5 percent, Large is 160
    // with 6 + 6 = 12 percent. A mix-up of the two sizes therefore shows in the amounts.
    pizza["SizeListWidget"] = Json::array(
        {{{"SizeName", "Regular"},
          {"SizeId", 11},
          {"Price", 120},
          {"item_tax_list", taxes(2.5, 2.5)}},
         {{"SizeName", "Large"}, {"SizeId", 12}, {"Price", 160}, {"item_tax_list", taxes(6, 6)}}});
    // SelectionType is 1 for the several-choice group and 0 for the two groups whose MaxVal is 1.
    // Crust and Dip differ in IsMandatory and MinVal: 1 and 1 against 0 and 0.
    pizza["FoodItemCustomizationwidgetList"] = Json::array(
        {{{"CustomCatName", "Toppings"},
          {"CustomItemId", 7},
          {"IsMandatory", 1},
          {"SelectionType", 1},
          {"MinVal", 1},
          {"MaxVal", 3},
          {"ingredientwidgetList", Json::array({addOn(31, "Cheese", 20), addOn(32, "Olives", 15),
                                                addOn(33, "Jalapeno", 18)})}},
         {{"CustomCatName", "Crust"},
          {"CustomItemId", 8},
          {"IsMandatory", 1},
          {"SelectionType", 0},
          {"MinVal", 1},
          {"MaxVal", 1},
          {"ingredientwidgetList",
           Json::array({addOn(41, "Thin", 0), addOn(42, "Cheese Burst", 45)})}},
         {{"CustomCatName", "Dip"},
          {"CustomItemId", 9},
          {"IsMandatory", 0},
          {"SelectionType", 0},
          {"MinVal", 0},
          {"MaxVal", 1},
          {"ingredientwidgetList", Json::array({addOn(51, "Mayo", 10)})}}});
    // Three options against a maximum of 2 leave one tick that goes past the limit.
    pizza["FooditemprefrencewidgetList"] = Json::array(
        {{{"Name", "Spice"},
          {"IsMandatory", 1},
          {"max_selection", 2},
          {"PrefOptionList",
           Json::array({{{"Name", "Mild"}}, {{"Name", "Hot"}}, {{"Name", "Extra Hot"}}})}}});
    return pizza;
}

inline Json menuCategories() {
    Json samosa = item(101, "Samosa", 20);
    Json coffee = item(102, "Filter Coffee", 30.5);
    // An item without any tax entry, next to others that carry two.
    coffee["item_tax_list"] = Json::array();
    Json roll = item(103, "Chicken Roll", 90);
    roll["NonVegType"] = 1;
    // The space, slash and question mark have meanings of their own in paths and URLs, so this
    // name cannot be used there unescaped.
    roll["ItemImage"] = "roll 1/a?.png";
    Json dosa = item(104, "Plain Dosa", 60);
    // The custom flag is on while the customization list stays empty, as item() left it.
    dosa["IsCustom"] = 1;
    Json biryani = item(301, "Veg Biryani", 180);
    biryani["IsPreference"] = 1;
    biryani["FooditemprefrencewidgetList"] =
        Json::array({{{"Name", "Spice"},
                      {"IsMandatory", 0},
                      {"max_selection", 1},
                      {"PrefOptionList", Json::array({{{"Name", "Mild"}}, {{"Name", "Hot"}}})}}});
    Json list = Json::array({category(1, "Snacks", Json::array({samosa, coffee, roll, dosa})),
                             category(2, "Pizza", Json::array({pizza()})),
                             category(3, "Rice", Json::array({biryani}))});
    // The combined category is built from the three real ones before it is inserted. Putting it in
    // front moves Snacks from position 0 to 1, which is what CategoryAt counts on; a new category
    // must be matched there too.
    list.insert(list.begin(), kv::MenuCategory::buildAllItems(list));
    return list;
}

// One run of the cashier side without the application: its state objects and a window.
struct MenuScreens {
    // Declared first, so it is destroyed after all the other members.
    kvtest::TestFolders folders;
    // Optional, so that the constructor can store preferences and boxes before the registry
    // exists, and the destructor can end it at a chosen moment.
    std::optional<kv::AppRegistry> registry;
    // Not owned: the source belongs to the GeneralProvider. It stays null until the factory below
    // has run, and must not be used once the registry is reset.
    kv::ManualConnectivitySource* connectivity = nullptr;
    kvtest::PageWindow pageWindow;
    QWidget* page = nullptr;
    QVBoxLayout* pageLayout = nullptr;

    // The order matters: preferences and boxes are opened, then the menu is stored, then the
    // registry is made, and only then does the hub read the menu. By default a failing QVERIFY
    // leaves the constructor at once, so the later steps do not run.
    explicit MenuScreens(const Json& categories = menuCategories()) {
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
        QVERIFY(kv::AppPref::init());
        QVERIFY(kv::Boxes::openAll(folders.documents() + QStringLiteral("/KavrelloPOS")));
        kv::AppPref::setShopCurrency(QStringLiteral("Rs."));
        kv::AppPref::setShopId(QStringLiteral("42"));
        QVERIFY(kvtest::storeOfflineMenu(categories));

        registry.emplace();
        registry->add<kv::MenuScreenProvider>(QStringLiteral("MenuScreenProvider"));
        // The raw pointer is taken before the source is moved into the provider, because the
        // unique_ptr is empty afterwards.
        registry->add<kv::GeneralProvider>(QStringLiteral("GeneralProvider"), [this] {
            auto source = std::make_unique<kv::ManualConnectivitySource>();
            connectivity = source.get();
            return std::make_unique<kv::GeneralProvider>(std::move(source));
        });
        // Loads the menu stored above, then picks the category at position 1, so tests start out
        // on Snacks.
        hub().getRestaurantMenuFromDatabase();
        hub().getCategoryItemsList(Snacks);
    }
    ~MenuScreens() {
        // The window goes first, while the providers its widgets may use still exist. The registry
        // follows, and the box store and preferences are reset last because they are shared by the
        // whole process.
        pageWindow.close();
        registry.reset();
        kv::BoxStore::instance().reset();
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
    }

    // Looks the hub up through the static registry access, so it works only while the registry
    // member is filled.
    kv::MenuScreenProvider& hub() { return kv::AppRegistry::get<kv::MenuScreenProvider>(); }
    kv::GeneralProvider& general() { return kv::AppRegistry::get<kv::GeneralProvider>(); }

    // A shown window holding a route stack with one white page; tiles go into the page.
    QWidget* show(QSize size = kvtest::desktopWindow,
                  Qt::LayoutDirection direction = Qt::LeftToRight) {
        // The window has to be built before navigator() is asked for the route stack.
        pageWindow.build();
        page = new QWidget;
        page->setObjectName(QStringLiteral("testPage"));
        // A plain child widget does not paint its own background, so the white palette would have
        // no effect without this.
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, Qt::white);
        page->setPalette(palette);
        pageLayout = new QVBoxLayout(page);
        // The page is pushed before the window is staged, so it is already in the stack when size
        // and direction are applied.
        navigator()->push(page);
        pageWindow.stage(size, direction);
        pageWindow.addToasts();
        return page;
    }
    QWidget* window() const { return pageWindow.widget(); }
    kv::Navigator* navigator() const { return pageWindow.navigator(); }

    // Lets every toast asked for so far show, in order, and gives their messages.
    QStringList takeToasts() { return pageWindow.takeMessages(); }

    // Searches the whole widget tree under the window and skips matches that are hidden, or whose
    // parents are. Gives null when none is visible, so callers should check the result.
    template <typename T> T* top() const {
        const QList<T*> found = window()->findChildren<T*>();
        for (T* widget : found)
            if (widget->isVisible()) return widget;
        return nullptr;
    }

    void settle() { kvtest::settle(); }
};

} // namespace menutest
