// The two records that describe a cart line's chosen add-ons: one per add-on group with a choice
// ("custom_ids") and one per chosen add-on ("custom_desc").
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace kv {

// The add-ons chosen in one group, as "custom_ids" stores them (all four values are texts).
struct CustomSelection {
    QString customCatId;      // "custom_cat_id": the group's "CustomItemId"
    QString itemCustCategory; // "item_cust_category": the group's "CustomCatName"
    QString customItemId;     // "custom_item_id": "31,32,"
    QString itemCustValues;   // "item_cust_values": "2 x Cheese:Rs. 20,1 x Olives:Rs. 15,"

    nlohmann::ordered_json toJson() const;
    static CustomSelection fromJson(const nlohmann::ordered_json& json);
};

// One chosen add-on, as "custom_desc" stores it for display.
struct CustomDescription {
    QString itemCustCategory; // "item_cust_category"
    QString itemCustValues;   // "item_cust_values": "2 x Cheese(+Rs. 20),"

    nlohmann::ordered_json toJson() const;
    static CustomDescription fromJson(const nlohmann::ordered_json& json);
};

} // namespace kv
