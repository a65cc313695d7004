// The catalogue as the counter sees it: read from a counter menu, and the counter's menu built
// back from the catalogue at each download.
#include "local_backend/catalogue_endpoints.h"

#include "local_backend/menu_endpoints.h"

namespace kvtest {

using Json = nlohmann::ordered_json;

namespace {

// Takes an id sent as an integer or as text: 12 and "12" both give 12. Text that is not a whole
// number, null and a missing field give 0, which loadMenu treats as no id for a size.
qint64 counterMenuIdOf(const Json& value) {
    if (value.is_number_integer()) return value.get<qint64>();
    if (value.is_string()) return QString::fromStdString(value.get<std::string>()).toLongLong();
    return 0;
}

// Gives a string without its JSON quotes, null as empty and other values as their JSON text, so 1
// and "1" compare equal afterwards.
std::string counterMenuText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

// Returns a reference into the object, or to the static empty array when the key is missing or
// holds no array. The static keeps that reference valid after the return, so callers can loop
// without a check.
const Json& counterMenuList(const Json& object, const char* key) {
    static const Json empty = Json::array();
    const auto it = object.find(key);
    return it != object.end() && it->is_array() ? *it : empty;
}

// Missing, null, 0 and "0" read as off; 1 and "2" read as on. Null needs its own test because
// counterMenuText turns it into empty text, which differs from "0".
bool counterMenuFlag(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && counterMenuText(*it) != "0" && !it->is_null();
}

} // namespace

// Adds the menu to what the catalogue already holds; nothing is cleared first. Variants and choice
// groups are shared between items by name and extra categories by id, while each item keeps its
// own links to them. Each category and item must be a JSON object, since value() throws on other
// types.
void CatalogueService::loadMenu(const Json& menuCategories) {
    // Numbering continues after the highest position in use: with positions 1 and 4 present, the
    // first loaded category gets 5.
    qint64 position = 0;
    for (const auto& c : m_categories)
        position = std::max(position, c.position);
    const auto variantNamed = [this](const std::string& name) -> Variant* {
        for (auto& v : m_variants)
            if (v.name == name) return &v;
        return nullptr;
    };
    for (const Json& menuCategory : menuCategories) {
        Category cat;
        cat.id = counterMenuIdOf(menuCategory.value("CategryId", Json()));
        cat.name = counterMenuText(menuCategory.value("CategryName", Json()));
        cat.image = counterMenuText(menuCategory.value("CategryImage", Json()));
        cat.description = counterMenuText(menuCategory.value("Description", Json()));
        cat.position = ++position;
        noteId(cat.id);
        m_categories.push_back(cat);
        for (const Json& menuItem : counterMenuList(menuCategory, "ItemListWidget")) {
            Item item;
            item.id = counterMenuIdOf(menuItem.value("ItemId", Json()));
            item.cateId = cat.id;
            item.name = counterMenuText(menuItem.value("ItemName", Json()));
            item.image = counterMenuText(menuItem.value("ItemImage", Json()));
            item.code = counterMenuText(menuItem.value("item_code", Json()));
            item.price = menuItem.value("Price", Json(0));
            item.taxes = counterMenuList(menuItem, "item_tax_list");
            const bool nonVeg = counterMenuFlag(menuItem, "NonVegType");
            // nonVegType keeps the menu's raw value beside this flag: NonVegType 2 gives isVeg 0
            // and nonVegType 2, so counterMenu can send 2 back.
            item.isVeg = nonVeg ? 0 : 1;
            item.nonVegType = menuItem.value("NonVegType", Json(0));
            noteId(item.id);
            for (const Json& size : counterMenuList(menuItem, "SizeListWidget")) {
                const std::string name = counterMenuText(size.value("SizeName", Json()));
                // The name decides, not the id: if "Half" came first with SizeId 5, a later "Half"
                // with SizeId 9 uses variant 5 too.
                Variant* v = variantNamed(name);
                if (!v) {
                    qint64 id = counterMenuIdOf(size.value("SizeId", Json()));
                    // A new name whose id is missing or already belongs to another variant takes
                    // m_nextId, since variant() could not tell two variants with one id apart.
                    if (id == 0 || variant(id)) id = m_nextId;
                    noteId(id);
                    m_variants.push_back({id, name, 1});
                    v = &m_variants.back();
                }
                item.sizes.push_back({v->id, size.value("Price", Json(0)),
                                      counterMenuList(size, "item_tax_list"), 0});
            }
            for (const Json& group : counterMenuList(menuItem, "FoodItemCustomizationwidgetList")) {
                const qint64 catId = counterMenuIdOf(group.value("CustomItemId", Json()));
                noteId(catId);
                // The first item to mention an extra category names it; later items with the same
                // CustomItemId only add options it does not have yet.
                ExtraCategory* extra = extraCategory(catId);
                if (!extra) {
                    m_extraCategories.push_back(
                        {catId, counterMenuText(group.value("CustomCatName", Json())), 1, {}});
                    extra = &m_extraCategories.back();
                }
                ExtraLink link{catId,
                               group.value("IsMandatory", Json(0)),
                               group.value("SelectionType", Json(0)),
                               group.value("MinVal", Json(0)),
                               group.value("MaxVal", Json(0)),
                               {}};
                for (const Json& addOn : counterMenuList(group, "ingredientwidgetList")) {
                    const qint64 optionId = counterMenuIdOf(addOn.value("IngredientId", Json()));
                    noteId(optionId);
                    // Linked before the duplicate check, because an option already in the category
                    // still belongs to this item. With options 1, 2 on one item and 2, 3 on the
                    // next, the category ends with 1, 2, 3 and the links hold 1, 2 and 2, 3.
                    link.optionIds.push_back(optionId);
                    if (std::any_of(extra->options.begin(), extra->options.end(),
                                    [optionId](const ExtraOption& o) { return o.id == optionId; }))
                        continue;
                    // The two ones make the option active and vegetarian; neither is read from the
                    // menu.
                    ExtraOption option{optionId,
                                       counterMenuText(addOn.value("IngredientName", Json())),
                                       1,
                                       1,
                                       counterMenuFlag(addOn, "IsSizeAvalilable") ? 1 : 0,
                                       addOn.value("Price", Json(0)),
                                       {}};
                    // Size prices give their size by name, so the item's sizes must be loaded
                    // before this. A price whose name has no variant is dropped.
                    for (const Json& sizePrice : counterMenuList(addOn, "FoodSubTypeList"))
                        if (const Variant* v =
                                variantNamed(counterMenuText(sizePrice.value("SizeName", Json()))))
                            option.prices.push_back(
                                {m_nextId++, v->id, sizePrice.value("Price", Json(0))});
                    extra->options.push_back(std::move(option));
                }
                item.extras.push_back(std::move(link));
            }
            for (const Json& group : counterMenuList(menuItem, "FooditemprefrencewidgetList")) {
                const std::string name = counterMenuText(group.value("Name", Json()));
                ChoiceGroup* choice = nullptr;
                for (auto& g : m_choiceGroups)
                    if (g.name == name) choice = &g;
                if (!choice) {
                    // The group takes a fresh id before its options do: from m_nextId 40, a group
                    // with two options uses 40, 41 and 42. A later item with the same group name
                    // links to this one, and its own option list is not read.
                    ChoiceGroup added{m_nextId++, name, 1, {}};
                    for (const Json& option : counterMenuList(group, "PrefOptionList"))
                        added.options.push_back(
                            {m_nextId++, counterMenuText(option.value("Name", Json()))});
                    m_choiceGroups.push_back(std::move(added));
                    choice = &m_choiceGroups.back();
                }
                item.choices.push_back({choice->id, group.value("IsMandatory", Json(0)),
                                        group.value("max_selection", Json(0))});
            }
            m_items.push_back(std::move(item));
        }
    }
}

// Leaves out each category, item, variant, extra category, option or choice group that is switched
// off, and links whose target is gone. Categories follow their position and items their stored
// order. An active category without items still goes out, with an empty list.
Json CatalogueService::counterMenu() const {
    Json categories = Json::array();
    for (const Category* c : orderedCategories()) {
        if (c->status != 1) continue;
        Json items = Json::array();
        for (const Item& i : m_items) {
            if (i.cateId != c->id || i.status != 1) continue;
            Json sizes = Json::array();
            for (const ItemSize& size : i.sizes) {
                const Variant* v = variant(size.sizeId);
                if (!v || v->status != 1) continue;
                sizes.push_back({{"SizeName", v->name},
                                 {"SizeId", v->id},
                                 {"Price", size.price},
                                 {"item_tax_list", size.taxes}});
            }
            Json customs = Json::array();
            for (const ExtraLink& link : i.extras) {
                const ExtraCategory* cat = extraCategory(link.catId);
                if (!cat || cat->status != 1) continue;
                Json addOns = Json::array();
                // The outer loop runs over the link, so add-ons come out in the item's order
                // rather than the category's, and ids the category no longer has match nothing.
                for (qint64 optionId : link.optionIds)
                    for (const ExtraOption& option : cat->options) {
                        if (option.id != optionId || option.status != 1) continue;
                        Json sizePrices = Json::array();
                        // Stored size prices are sent only while the option is priced by size.
                        // Either branch yields a temporary vector, which the range loop keeps
                        // alive until it ends.
                        for (const OptionPrice& p :
                             option.isSize ? option.prices : std::vector<OptionPrice>()) {
                            const Variant* v = variant(p.sizeId);
                            if (v && v->status == 1)
                                sizePrices.push_back({{"SizeName", v->name}, {"Price", p.price}});
                        }
                        addOns.push_back({{"IngredientId", option.id},
                                          {"IngredientName", option.name},
                                          {"Price", option.price},
                                          {"IsSizeAvalilable", option.isSize},
                                          {"FoodSubTypeList", std::move(sizePrices)}});
                    }
                customs.push_back({{"CustomCatName", cat->name},
                                   {"CustomItemId", cat->id},
                                   {"IsMandatory", link.mandatory},
                                   {"SelectionType", link.selectionType},
                                   {"MinVal", link.minValue},
                                   {"MaxVal", link.maxValue},
                                   {"ingredientwidgetList", std::move(addOns)}});
            }
            Json preferences = Json::array();
            for (const ChoiceLink& link : i.choices) {
                const ChoiceGroup* group = choiceGroup(link.groupId);
                if (!group || group->active != 1) continue;
                Json options = Json::array();
                for (const ChoiceOption& option : group->options)
                    options.push_back({{"Name", option.name}});
                preferences.push_back({{"Name", group->name},
                                       {"IsMandatory", link.mandatory},
                                       {"max_selection", link.maxList},
                                       {"PrefOptionList", std::move(options)}});
            }
            // The counter marks everything not vegetarian as non-veg; egg keeps its own code.
            const bool veg = counterMenuText(i.isVeg) == "1";
            // A veg item sends 0 whatever nonVegType holds. Otherwise 1 or "1" sends 1 and every
            // other value sends 2.
            const Json nonVegType = veg                                    ? Json(0)
                                    : counterMenuText(i.nonVegType) == "1" ? Json(1)
                                                                           : Json(2);
            // The entries are evaluated in order, so the three flags must stay above the moves: a
            // moved-from list is null, counts as empty and would turn its flag to 0.
            items.push_back({{"ItemId", i.id},
                             {"ItemName", i.name},
                             {"Price", i.price},
                             {"SizeId", 0},
                             {"ItemImage", i.image},
                             {"NonVegType", nonVegType},
                             {"item_code", i.code},
                             {"IsSizeAvailable", sizes.empty() ? 0 : 1},
                             {"IsPreference", preferences.empty() ? 0 : 1},
                             {"IsCustom", customs.empty() ? 0 : 1},
                             {"item_tax_list", i.taxes},
                             {"SizeListWidget", std::move(sizes)},
                             {"FoodItemCustomizationwidgetList", std::move(customs)},
                             {"FooditemprefrencewidgetList", std::move(preferences)}});
        }
        categories.push_back({{"CategryId", c->id},
                              {"CategryName", c->name},
                              {"CategryImage", c->image},
                              {"Description", c->description},
                              {"ItemList", nullptr},
                              {"ItemListWidget", std::move(items)}});
    }
    return categories;
}

// Ignores the request's content: every caller gets the same whole menu.
Answer CatalogueService::counterMenuAnswer(const RecordedRequest&) {
    return menuAnswer(counterMenu());
}

// The constructor does not do this, so a test that wants the menu to follow the catalogue calls
// it. The handler keeps a pointer to this service, which must outlive any download.
void CatalogueService::serveCounterMenu() {
    m_scripts.install(m_backend, menuPath(), [this](const RecordedRequest& request) {
        return counterMenuAnswer(request);
    });
}

} // namespace kvtest
