/*
 * Turns the bytes of a menu answer into a checked category tree and gives read-only views onto it.
 * decodeMenuCategoryList runs the whole path: the envelope's "data" text is taken out, parsed as
 * JSON in its own right, and its list checked category by category. menuCategoriesOf then wraps
 * the entries in views that share one tree through its reference count, so no map is copied. A
 * missing key reads as null JSON, and the text and number helpers at the top decide what such a
 * value means to a caller.
 */
#include "menu/menu_records.h"

#include "foundation/json_decode.h"
#include "foundation/number_text.h"
#include "menu/envelope_data_reader.h"
#include "menu/json_tree_reader.h"
#include "menu/menu_answer.h"

namespace kv {

using Json = nlohmann::ordered_json;

namespace {
// One null that lives as long as the program, so the accessors can return a reference even when
// there is no member to point at.
const Json& nullJson() {
    static const Json value;
    return value;
}

Error noItemList() {
    return Error{QStringLiteral("a menu category has no \"ItemListWidget\" list")};
}
} // namespace

QString jsonTextForm(const Json& value) {
    switch (value.type()) {
    // Kept out of the default branch because dump() would put quotes round the text and escape it.
    case Json::value_t::string:
        return QString::fromStdString(value.get_ref<const std::string&>());
    case Json::value_t::number_integer:
        return numberQText(static_cast<std::int64_t>(value.get<std::int64_t>()));
    // Read as unsigned, since a value above 9223372036854775807 does not fit the signed branch.
    case Json::value_t::number_unsigned:
        return QString::number(value.get<std::uint64_t>());
    case Json::value_t::number_float:
        return numberQText(value.get<double>());
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::null:
    case Json::value_t::discarded:
        return QStringLiteral("null");
    default:
        return QString::fromStdString(value.dump());
    }
}

// A text must be a number as a whole once trimmed: " 2.5 " gives 2.5, while "2.5%" and an empty
// text give nullopt, as do booleans and null.
std::optional<double> jsonRealValue(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    bool ok = false;
    const double parsed =
        QString::fromStdString(value.get_ref<const std::string&>()).trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return parsed;
}

// The first test passes signed and unsigned integers alike. A real passes when cutting off its
// fraction changes nothing: 120.0 gives 120, but 120.5 is compared with 120 and gives nullopt.
// Texts are not parsed, unlike in jsonRealValue.
std::optional<qint64> jsonIntegerValue(const Json& value) {
    if (value.is_number_integer()) return value.get<qint64>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (d == static_cast<double>(static_cast<qint64>(d))) return static_cast<qint64>(d);
    }
    return std::nullopt;
}

MenuJsonView::Node MenuJsonView::own(Json json) {
    return std::make_shared<const Json>(std::move(json));
}

const Json& MenuJsonView::json() const {
    return m_node ? *m_node : nullJson();
}

// True also for a key that holds null, which value() cannot tell from an absent one.
bool MenuJsonView::has(const char* key) const {
    return m_node && m_node->is_object() && m_node->contains(key);
}

// A found member is a reference into the shared tree, so it is good only while some view or node
// still holds that tree.
const Json& MenuJsonView::value(const char* key) const {
    if (!m_node || !m_node->is_object()) return nullJson();
    const auto found = m_node->find(key);
    return found == m_node->end() ? nullJson() : *found;
}

bool MenuJsonView::flag(const char* key) const {
    const auto& v = value(key);
    // A real 1.0 passes too; true and the text "1" do not.
    return v.is_number() && v == 1;
}

// Counts straight from the list, without building the views that ingredientwidgetList() would.
int CustomizationGroup::ingredientCount() const {
    const auto& list = value("ingredientwidgetList");
    return list.is_array() ? static_cast<int>(list.size()) : 0;
}

int PreferenceGroup::optionCount() const {
    const auto& list = value("PrefOptionList");
    return list.is_array() ? static_cast<int>(list.size()) : 0;
}

// A numeric code becomes its digits, so 101 and "101" give the same code.
std::optional<QString> MenuItem::itemCode() const {
    const auto& code = value("item_code");
    if (code.is_null()) return std::nullopt;
    return jsonTextForm(code);
}

// The item's own price is the fallback when the size list is missing, empty or starts with
// something other than a map. A first size without "Price" gives null, not the item's price.
const Json& MenuItem::displayPrice() const {
    if (isSizeAvailable()) {
        const auto& sizes = value("SizeListWidget");
        if (sizes.is_array() && !sizes.empty() && sizes.front().is_object()) {
            const auto found = sizes.front().find("Price");
            return found == sizes.front().end() ? nullJson() : *found;
        }
    }
    return price();
}

// at() throws on a category without the key, so the list must have passed menuCategoryListOf or an
// equal check. The first pass only adds up the sizes, say 10 + 20 + 5, so that room for 35 items
// is reserved and the list never regrows while they are copied in.
Json MenuCategory::buildAllItems(const Json& categoryList) {
    std::size_t count = 0;
    for (const auto& category : categoryList)
        count += category.at("ItemListWidget").size();
    Json items(Json::value_t::array);
    auto& list = items.get_ref<Json::array_t&>();
    list.reserve(count);
    // Each item is copied once: the record holds it here and in its own category.
    for (const auto& category : categoryList)
        for (const auto& item : category.at("ItemListWidget"))
            list.push_back(item);
    return allItemsOf(std::move(items));
}

Json MenuCategory::allItemsOf(Json items) {
    Json allItems(Json::value_t::object);
    auto& members = allItems.get_ref<Json::object_t&>();
    // Matches the six members below; ordered_json keeps them in the order they are added.
    members.reserve(6);
    // isAllItems() knows the category by this id alone.
    members.emplace_back("CategryId", kAllItemsId);
    members.emplace_back("CategryName", "All Items");
    members.emplace_back("CategryImage", "");
    members.emplace_back("Description", "");
    members.emplace_back("ItemList", nullptr);
    members.emplace_back("ItemListWidget", std::move(items));
    return allItems;
}

QList<MenuCategory> menuCategoriesOf(const MenuJsonView::Node& categoryList) {
    QList<MenuCategory> out;
    if (!categoryList || !categoryList->is_array()) return out;
    out.reserve(static_cast<qsizetype>(categoryList->size()));
    // Each view points at one entry but counts as an owner of the whole tree, so a single view
    // keeps all categories alive. An entry that is no map still gets a view, whose members then
    // read as null.
    for (const auto& entry : *categoryList)
        out.push_back(MenuCategory(MenuJsonView::Node(categoryList, &entry)));
    return out;
}

Result<std::string> menuDataTextOf(std::string_view utf8) {
    auto dataText = readEnvelopeDataText(utf8);
    if (dataText) return std::move(*dataText);
    // Not the plain shape: the whole envelope tells what is wrong (or gives "data" after all).
    auto envelope = readJsonTree(utf8);
    if (!envelope) return Error{QStringLiteral("the menu answer is not JSON")};
    if (!envelope->is_object()) return Error{QStringLiteral("the menu answer is not a map")};
    const auto data = envelope->find("data");
    if (data == envelope->end() || !data->is_string())
        return Error{QStringLiteral("the menu answer has no \"data\" text")};
    // The envelope ends with this call, so its text is moved out rather than copied.
    return std::move(data->get_ref<std::string&>());
}

// One bad category refuses the whole menu, while an empty list passes. A list that came through
// here meets what buildAllItems asks of its input.
Result<Json> menuCategoryListOf(Json menu) {
    if (!menu.is_object()) return Error{QStringLiteral("the menu \"data\" is not a map")};
    const auto list = menu.find("CategoryList");
    if (list == menu.end() || !list->is_array())
        return Error{QStringLiteral("the menu has no \"CategoryList\" list")};
    for (const auto& category : *list) {
        if (!category.is_object()) return noItemList();
        const auto items = category.find("ItemListWidget");
        if (items == category.end() || !items->is_array()) return noItemList();
    }
    return std::move(*list);
}

// Meant for a text readJsonTree has already refused: that reader gives no reason, so the depth is
// measured here, on the failure path only. A valid text would be reported as not JSON.
Error menuDataRefused(std::string_view dataText) {
    if (jsonNestingDepth(dataText) > kJsonMaxNesting)
        return Error{QStringLiteral("the menu \"data\" is nested deeper than %1 levels")
                         .arg(kJsonMaxNesting)};
    return Error{QStringLiteral("the menu \"data\" is not JSON")};
}

Result<Json> decodeMenuCategoryList(std::string_view utf8) {
    auto dataText = menuDataTextOf(utf8);
    if (!dataText) return dataText.error();
    auto menu = readJsonTree(*dataText);
    if (!menu) return menuDataRefused(*dataText);
    // The tree owns its strings, so the text is freed before the checks instead of taking up
    // memory beside it.
    dataText = std::string();
    return menuCategoryListOf(std::move(*menu));
}

} // namespace kv
