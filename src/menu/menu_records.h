// Typed views of the downloaded menu's maps (category, item, size, tax rate, add-on group, add-on,
// preference group), reading the keys exactly as the first back end sends them.
#pragma once

#include "foundation/result.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string_view>

namespace kv {

// A JSON value as the rest of the system prints it: a text as itself, an integer without and a
// real with a decimal point ("120", "120.0"), null as "null", true/false, lists and maps as JSON.
QString jsonTextForm(const nlohmann::ordered_json& value);
// The value read as a real number, from a JSON number or from a text that holds one (blanks
// around it allowed); nullopt otherwise.
std::optional<double> jsonRealValue(const nlohmann::ordered_json& value);
// The value as an integer when it is a JSON number with a whole value.
std::optional<qint64> jsonIntegerValue(const nlohmann::ordered_json& value);

// A view of one map inside a menu tree. It shares ownership of the whole tree, so a view stays
// valid after the hub replaces its menu, and copying one costs a reference count. The map itself
// is never copied or changed: storing or re-sending it keeps every key the back end sent.
class MenuJsonView {
public:
    using Node = std::shared_ptr<const nlohmann::ordered_json>;

    MenuJsonView() = default;
    explicit MenuJsonView(Node node) : m_node(std::move(node)) {}
    // A view owning its own copy, for maps built here ("All Items") and for tests.
    static Node own(nlohmann::ordered_json json);

    bool isNull() const { return !m_node; }
    // The map as received (null JSON for an empty view).
    const nlohmann::ordered_json& json() const;
    bool has(const char* key) const;
    // The member, or a null JSON value when absent (or when this is not a map).
    const nlohmann::ordered_json& value(const char* key) const;
    QString textOf(const char* key) const { return jsonTextForm(value(key)); }
    // Flags are the integers 1 and 0; only 1 counts as set.
    bool flag(const char* key) const;
    const Node& node() const { return m_node; }

protected:
    // Views of the maps of a member list; an absent or non-list member gives none.
    template <typename View> QList<View> listOf(const char* key) const {
        QList<View> out;
        const auto& list = value(key);
        if (!list.is_array()) return out;
        out.reserve(static_cast<qsizetype>(list.size()));
        for (const auto& entry : list)
            out.push_back(View(Node(m_node, &entry)));
        return out;
    }

private:
    Node m_node;
};

// Entry of an item's or size's "item_tax_list".
class ItemTaxRate : public MenuJsonView {
public:
    using MenuJsonView::MenuJsonView;
    const nlohmann::ordered_json& taxname() const { return value("taxname"); }
    const nlohmann::ordered_json& taxpercentage() const { return value("taxpercentage"); }
};

// Entry of "SizeListWidget".
class ItemSize : public MenuJsonView {
public:
    using MenuJsonView::MenuJsonView;
    QString sizeName() const { return textOf("SizeName"); }
    const nlohmann::ordered_json& sizeId() const { return value("SizeId"); }
    const nlohmann::ordered_json& price() const { return value("Price"); }
    QList<ItemTaxRate> itemTaxList() const { return listOf<ItemTaxRate>("item_tax_list"); }
};

// Entry of an add-on's "FoodSubTypeList": its price in one size.
class AddOnSizePrice : public MenuJsonView {
public:
    using MenuJsonView::MenuJsonView;
    QString sizeName() const { return textOf("SizeName"); }
    const nlohmann::ordered_json& price() const { return value("Price"); }
};

// One add-on, entry of "ingredientwidgetList".
class Ingredient : public MenuJsonView {
public:
    using MenuJsonView::MenuJsonView;
    const nlohmann::ordered_json& ingredientId() const { return value("IngredientId"); }
    QString ingredientName() const { return textOf("IngredientName"); }
    const nlohmann::ordered_json& price() const { return value("Price"); }
    // The back end's spelling.
    bool isSizeAvalilable() const { return flag("IsSizeAvalilable"); }
    QList<AddOnSizePrice> foodSubTypeList() const {
        return listOf<AddOnSizePrice>("FoodSubTypeList");
    }
};

// An add-on group, entry of "FoodItemCustomizationwidgetList".
class CustomizationGroup : public MenuJsonView {
public:
    using MenuJsonView::MenuJsonView;
    QString customCatName() const { return textOf("CustomCatName"); }
    const nlohmann::ordered_json& customItemId() const { return value("CustomItemId"); }
    bool isMandatory() const { return flag("IsMandatory"); }
    const nlohmann::ordered_json& selectionType() const { return value("SelectionType"); }
    // "SelectionType" 0 lets one add-on be chosen; any other value several.
    bool isSingleChoice() const { return selectionType() == 0; }
    const nlohmann::ordered_json& minVal() const { return value("MinVal"); }
    const nlohmann::ordered_json& maxVal() const { return value("MaxVal"); }
    QList<Ingredient> ingredientwidgetList() const {
        return listOf<Ingredient>("ingredientwidgetList");
    }
    int ingredientCount() const;
};

// Entry of a preference group's "PrefOptionList".
class PreferenceOption : public MenuJsonView {
public:
    using MenuJsonView::MenuJsonView;
    QString name() const { return textOf("Name"); }
};

// A preference group, entry of "FooditemprefrencewidgetList"; preferences cost nothing.
class PreferenceGroup : public MenuJsonView {
public:
    using MenuJsonView::MenuJsonView;
    QString name() const { return textOf("Name"); }
    bool isMandatory() const { return flag("IsMandatory"); }
    const nlohmann::ordered_json& maxSelection() const { return value("max_selection"); }
    QList<PreferenceOption> prefOptionList() const {
        return listOf<PreferenceOption>("PrefOptionList");
    }
    int optionCount() const;
};

// One menu item, entry of a category's "ItemListWidget".
class MenuItem : public MenuJsonView {
public:
    using MenuJsonView::MenuJsonView;
    const nlohmann::ordered_json& itemId() const { return value("ItemId"); }
    QString itemName() const { return textOf("ItemName"); }
    const nlohmann::ordered_json& price() const { return value("Price"); }
    const nlohmann::ordered_json& sizeId() const { return value("SizeId"); }
    QString itemImage() const { return textOf("ItemImage"); }
    bool isNonVeg() const { return flag("NonVegType"); }
    bool isSizeAvailable() const { return flag("IsSizeAvailable"); }
    bool isPreference() const { return flag("IsPreference"); }
    bool isCustom() const { return flag("IsCustom"); }
    // Items with sizes, preferences or add-ons open the customisation pop-up instead of going
    // straight into the cart.
    bool hasOptions() const { return isSizeAvailable() || isPreference() || isCustom(); }
    // The code's text form; none when the item carries no code (absent or null), so such an
    // item never matches a typed code.
    std::optional<QString> itemCode() const;
    QList<ItemTaxRate> itemTaxList() const { return listOf<ItemTaxRate>("item_tax_list"); }
    QList<ItemSize> sizeListWidget() const { return listOf<ItemSize>("SizeListWidget"); }
    QList<CustomizationGroup> foodItemCustomizationwidgetList() const {
        return listOf<CustomizationGroup>("FoodItemCustomizationwidgetList");
    }
    QList<PreferenceGroup> fooditemprefrencewidgetList() const {
        return listOf<PreferenceGroup>("FooditemprefrencewidgetList");
    }
    // The price the tile shows: the first size's for an item with sizes, else the item's.
    const nlohmann::ordered_json& displayPrice() const;
};

// One category of "CategoryList".
class MenuCategory : public MenuJsonView {
public:
    static constexpr qint64 kAllItemsId = 11111;

    using MenuJsonView::MenuJsonView;
    const nlohmann::ordered_json& categryId() const { return value("CategryId"); }
    QString categryName() const { return textOf("CategryName"); }
    bool isAllItems() const { return categryId() == kAllItemsId; }
    bool hasItemList() const { return value("ItemListWidget").is_array(); }
    // The items the point of sale shows.
    QList<MenuItem> itemListWidget() const { return listOf<MenuItem>("ItemListWidget"); }

    // The pseudo-category "All Items" with the items of all given categories, in their order.
    // Every category must carry a list in "ItemListWidget".
    static nlohmann::ordered_json buildAllItems(const nlohmann::ordered_json& categoryList);
    // The same pseudo-category around items already copied (an array).
    static nlohmann::ordered_json allItemsOf(nlohmann::ordered_json items);
};

// Views of the categories of a "CategoryList" tree (an empty list for anything else).
QList<MenuCategory> menuCategoriesOf(const MenuJsonView::Node& categoryList);

// The "CategoryList" of a menu answer (its body as UTF-8): an envelope whose "data" is the JSON
// text of {"CategoryList": [...]}, every category carrying its items as a list in
// "ItemListWidget".
Result<nlohmann::ordered_json> decodeMenuCategoryList(std::string_view utf8);

} // namespace kv
