// The shop's tax data on the second back end: its registration, its taxes, the body that saves a
// tax, and the item sizes a tax can be applied to.
#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace kv {

// One element of the registration list: the name the shop is registered under and its number.
struct TaxRegistrationEntry {
    QString taxLabel; // "tax_label"
    QString taxRegNo; // "tax_reg_no"; empty: no number registered

    // The first element of a registration list, when the list holds one that is a record.
    static std::optional<TaxRegistrationEntry> first(const nlohmann::ordered_json& list);
    // Every element that is a record, in order.
    static QList<TaxRegistrationEntry> listOf(const nlohmann::ordered_json& list);
};

// One tax of the shop, kept whole as the tax list sends it.
class StoreTax {
public:
    using Json = nlohmann::ordered_json;

    explicit StoreTax(Json record) : m_record(std::move(record)) {}
    // The taxes of a tax list that are records with an integer "food_shop_tax_id", in order.
    static QList<StoreTax> listOf(const Json& list);

    const Json& record() const { return m_record; }
    std::int64_t taxId() const; // "food_shop_tax_id"
    QString name() const;       // "tax_name", as text
    QString percentage() const; // "tax_percentage", as text (18.0 reads "18.0")
    Json taxType() const;       // "tax_type" as received (null when absent)
    bool isInclusive() const;   // "tax_type" other than 0
    // What a save of this tax sends as its type: 1 inclusive, 0 exclusive.
    std::int64_t saveType() const { return isInclusive() ? 1 : 0; }

private:
    Json m_record;
};

// The body of "SaveStoreTax", keys in the back end's order.
struct StoreTaxSaveRequest {
    std::optional<QString> shopId; // null in the body when no shop is stored
    QString taxName;
    std::int64_t taxType = 0;
    // The percentage: the typed text on an add, a decimal number on a change (5 is sent 5.0).
    nlohmann::ordered_json taxPercentage;
    std::int64_t foodShopTaxId = 0; // 0 for a new tax

    nlohmann::ordered_json toJson() const;
};

// One item size in the item list of a tax.
class TaxItem {
public:
    using Json = nlohmann::ordered_json;

    explicit TaxItem(Json record) : m_record(std::move(record)) {}
    static QList<TaxItem> listOf(const Json& list);

    const Json& record() const { return m_record; }
    QString itemId() const;      // "item_id" as text
    QString itemSizeId() const;  // "item_size_id" as text
    QString itemName() const;    // "item_name"
    QString netPrice() const;    // "net_price" as text
    QString finalAmount() const; // "final_amount" as text
    bool isTax() const;          // "is_tax" true (null or absent: false)
    bool isDifferentTax() const; // "is_diffrent_tax" true
    // "tax_list": the taxes on the size; an empty list when it is null or no list.
    Json taxList() const;

private:
    Json m_record;
};

} // namespace kv
