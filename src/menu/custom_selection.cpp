/*
 * Converts the add-on records to ordered JSON maps and back; reading accepts missing keys, while
 * writing puts out every key, so a partial map returns filled up with empty texts.
 */
#include "menu/custom_selection.h"

#include "menu/menu_records.h"

namespace kv {

using Json = nlohmann::ordered_json;

namespace {
// The result does not tell an absent key from an empty text.
QString textAt(const Json& json, const char* key) {
    if (!json.is_object()) return {};
    const auto found = json.find(key);
    return found == json.end() ? QString() : jsonTextForm(*found);
}
std::string utf8(const QString& text) {
    return text.toStdString();
}
} // namespace

Json CustomSelection::toJson() const {
    Json json = Json::object();
    // Insertion order shows in the dumped text by which cart lines are compared, so keep it.
    json["custom_cat_id"] = utf8(customCatId);
    json["item_cust_category"] = utf8(itemCustCategory);
    json["custom_item_id"] = utf8(customItemId);
    json["item_cust_values"] = utf8(itemCustValues);
    return json;
}

CustomSelection CustomSelection::fromJson(const Json& json) {
    // Filled by position: a swap of two texts would still compile.
    return {textAt(json, "custom_cat_id"), textAt(json, "item_cust_category"),
            textAt(json, "custom_item_id"), textAt(json, "item_cust_values")};
}

Json CustomDescription::toJson() const {
    Json json = Json::object();
    json["item_cust_category"] = utf8(itemCustCategory);
    json["item_cust_values"] = utf8(itemCustValues);
    return json;
}

CustomDescription CustomDescription::fromJson(const Json& json) {
    return {textAt(json, "item_cust_category"), textAt(json, "item_cust_values")};
}

} // namespace kv
