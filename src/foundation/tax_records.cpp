/*
 * Picks the usable records out of the registration, tax and item lists and reads their fields with
 * fixed defaults for missing or mistyped values. The list functions return an empty list when
 * given anything but an array and skip elements that are not objects, so a list holding just an
 * error text yields no entries. StoreTax and TaxItem keep their own copy of the record and look
 * keys up at each call.
 */
#include "foundation/tax_records.h"

#include "foundation/record_text.h"

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

// Only a JSON true counts; 1 and "true" read as false, like a missing key.
bool flag(const Json& record, const char* key) {
    const auto found = record.find(key);
    return found != record.end() && found->is_boolean() && found->get<bool>();
}

// Judges the stored type, not the value: 18 passes, 18.0 and "18" do not.
bool isInteger(const Json& value) {
    return value.is_number_integer() || value.is_number_unsigned();
}

} // namespace

std::optional<TaxRegistrationEntry> TaxRegistrationEntry::first(const Json& list) {
    // Looks at the front element alone: for a text followed by a record this gives nullopt,
    // whereas listOf() returns that record.
    if (!list.is_array() || list.empty() || !list.front().is_object()) return std::nullopt;
    return TaxRegistrationEntry{recordValueText(list.front(), "tax_label"),
                                recordValueText(list.front(), "tax_reg_no")};
}

QList<TaxRegistrationEntry> TaxRegistrationEntry::listOf(const Json& list) {
    QList<TaxRegistrationEntry> entries;
    if (!list.is_array()) return entries;
    for (const Json& entry : list)
        if (entry.is_object())
            entries.append(
                {recordValueText(entry, "tax_label"), recordValueText(entry, "tax_reg_no")});
    return entries;
}

QList<StoreTax> StoreTax::listOf(const Json& list) {
    QList<StoreTax> taxes;
    if (!list.is_array()) return taxes;
    for (const Json& entry : list) {
        if (!entry.is_object()) continue;
        const auto id = entry.find("food_shop_tax_id");
        // Guarantees that a tax from this list has a real id, so the 0 that taxId() falls back to
        // is not reached through a missing or mistyped key.
        if (id == entry.end() || !isInteger(*id)) continue;
        taxes.append(StoreTax(entry));
    }
    return taxes;
}

std::int64_t StoreTax::taxId() const {
    const auto id = m_record.find("food_shop_tax_id");
    return id != m_record.end() && isInteger(*id) ? id->get<std::int64_t>() : 0;
}

QString StoreTax::name() const {
    return recordValueText(m_record, "tax_name");
}

QString StoreTax::percentage() const {
    return recordValueText(m_record, "tax_percentage");
}

Json StoreTax::taxType() const {
    const auto type = m_record.find("tax_type");
    return type == m_record.end() ? Json() : *type;
}

// 0, 0.0 and the text "0" are exclusive. Everything else is inclusive, including an absent or null
// type, which is neither a number nor that text.
bool StoreTax::isInclusive() const {
    const Json type = taxType();
    if (type.is_number()) return type.get<double>() != 0;
    return !(type.is_string() && type.get<std::string>() == "0");
}

Json StoreTaxSaveRequest::toJson() const {
    Json body = Json::object();
    // The key spellings differ from those StoreTax reads, such as "tax_Name" here and "tax_name"
    // there, so the two sets cannot be interchanged.
    body["shop_Id"] = shopId ? Json(shopId->toStdString()) : Json(nullptr);
    body["tax_Name"] = taxName.toStdString();
    body["tax_type"] = taxType;
    // Goes out with the JSON type the caller gave it, so a text stays a text and 5.0 stays a real.
    body["tax_Percentage"] = taxPercentage;
    body["food_Shop_Tax_Id"] = foodShopTaxId;
    // This value and the next two are the same in every body; no field of the request changes
    // them.
    body["food_Country_Tax_Id"] = "";
    body["food_tax_name_lang"] = "ABC";
    body["is_Active"] = true;
    return body;
}

QList<TaxItem> TaxItem::listOf(const Json& list) {
    QList<TaxItem> items;
    if (!list.is_array()) return items;
    for (const Json& entry : list)
        if (entry.is_object()) items.append(TaxItem(entry));
    return items;
}

QString TaxItem::itemId() const {
    return recordValueText(m_record, "item_id");
}
QString TaxItem::itemSizeId() const {
    return recordValueText(m_record, "item_size_id");
}
QString TaxItem::itemName() const {
    return recordValueText(m_record, "item_name");
}
QString TaxItem::netPrice() const {
    return recordValueText(m_record, "net_price");
}
QString TaxItem::finalAmount() const {
    return recordValueText(m_record, "final_amount");
}
bool TaxItem::isTax() const {
    return flag(m_record, "is_tax");
}
bool TaxItem::isDifferentTax() const {
    return flag(m_record, "is_diffrent_tax");
}

Json TaxItem::taxList() const {
    const auto list = m_record.find("tax_list");
    // The result is an array in every case, so callers can loop over it without a type check.
    return list != m_record.end() && list->is_array() ? *list : Json::array();
}

} // namespace kv
