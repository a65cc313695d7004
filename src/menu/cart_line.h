// One ordered item as the whole system stores, prints and sends it, with its unit taxes, and the
// cart's tax totals.
#pragma once

#include "menu/custom_selection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace kv {

class MenuItem;

// The tax of one unit of a line for one rate: {"taxname", "taxamount"}.
struct ItemTaxLine {
    nlohmann::ordered_json taxname; // the rate's "taxname" as received
    double taxamount = 0;           // always a real

    nlohmann::ordered_json toJson() const;
    static ItemTaxLine fromJson(const nlohmann::ordered_json& json);
};

// One tax total of a cart or order: {"tax_name", "tax_amount"}.
struct OrderTaxLine {
    nlohmann::ordered_json taxName;
    double taxAmount = 0;

    nlohmann::ordered_json toJson() const;
    static OrderTaxLine fromJson(const nlohmann::ordered_json& json);
};

nlohmann::ordered_json toJsonList(const QList<ItemTaxLine>& lines);
nlohmann::ordered_json toJsonList(const QList<OrderTaxLine>& lines);
QList<OrderTaxLine> orderTaxLinesFromJson(const nlohmann::ordered_json& list);

// A cart line is the ordered map itself, so its key order and number kinds (120 apart from
// 120.0) survive every encoding. Only "order_item_qty" changes after the line is made.
class CartLine {
public:
    CartLine() = default;
    explicit CartLine(nlohmann::ordered_json map) : m_json(std::move(map)) {}

    // The line a tap on an item without options (or its code) makes; keys in their fixed order.
    static CartLine plain(const MenuItem& item, const nlohmann::ordered_json& categoryId,
                          const std::optional<QString>& shopId, const QList<ItemTaxLine>& tax);

    const nlohmann::ordered_json& json() const { return m_json; }
    nlohmann::ordered_json& json() { return m_json; }
    // The JSON text; two lines are "the same line" exactly when these texts are equal.
    std::string jsonText() const { return m_json.dump(); }
    const nlohmann::ordered_json& value(const char* key) const;
    bool has(const char* key) const;

    const nlohmann::ordered_json& orderItemCategory() const { return value("order_itemCategory"); }
    const nlohmann::ordered_json& orderItemPrice() const { return value("order_item_price"); }
    double unitPrice() const;
    qint64 orderItemQty() const;
    void setOrderItemQty(qint64 quantity);
    const nlohmann::ordered_json& orderItemId() const { return value("order_itemid"); }
    QString orderItemName() const;
    QString orderSize() const;
    // Empty for an absent or null note.
    QString itemNotes() const;
    const nlohmann::ordered_json& orderItemSubtypeId() const {
        return value("order_item_subtype_id");
    }
    const nlohmann::ordered_json& itemTax() const { return value("item_tax"); }
    QList<ItemTaxLine> itemTaxLines() const;
    bool hasCustomDesc() const { return has("custom_desc"); }
    QList<CustomDescription> customDesc() const;
    QList<CustomSelection> customIds() const;
    bool hasPreferenceNames() const { return has("preference_names"); }
    QString preferenceNames() const;

    // "order_item_price" times "order_item_qty".
    double lineTotal() const;
    // A plain line for the same item under the same category: equal category, item id, name,
    // size, note and size id.
    bool isSamePlainItem(const CartLine& other) const;

    // What a cart or KOT tile shows, composed from this line at each draw.
    // "preference_names" split at every "," (",Spice:Hot" gives an empty first entry); empty
    // when the line has no preference text.
    QStringList prefList() const;
    // "Size: Large (+Rs. 150.0)"; empty when the line has no size.
    QString sizeRowText(const QString& currency) const;
    // One "category - values" row per chosen add-on.
    QStringList customDescRows() const;
    // "Item Note: ..."; empty when there is no note.
    QString noteRowText() const;
    // The rows under the name, in order: size, add-ons, preferences, note.
    QStringList detailRows(const QString& currency) const;
    // The name followed by the detail rows, one per line.
    QString tooltipText(const QString& currency) const;
    // "Rs. 150.00": the line total with two decimals.
    QString lineTotalText(const QString& currency) const;

private:
    nlohmann::ordered_json m_json = nlohmann::ordered_json::object();
};

nlohmann::ordered_json toJsonList(const QList<CartLine>& lines);
// The lines of a JSON list (maps only; other entries are skipped).
QList<CartLine> cartLinesFromJson(const nlohmann::ordered_json& list);

} // namespace kv
