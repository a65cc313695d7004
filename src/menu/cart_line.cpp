/*
 * Wraps the JSON record of one ordered line and reads typed values from it on demand, so keys this
 * code does not know stay in the record and are written back unchanged. The readers fall back to
 * an empty text, an empty list or 0 instead of failing on a missing member. On top of them sit the
 * display texts: detailRows joins the size, description, preference and note rows, and tooltipText
 * puts the name above them. Two kinds of tax line are converted here as well, and they differ in
 * their key names.
 */
#include "menu/cart_line.h"

#include "foundation/number_text.h"
#include "menu/menu_records.h"

namespace kv {

using Json = nlohmann::ordered_json;

Json ItemTaxLine::toJson() const {
    Json json = Json::object();
    json["taxname"] = taxname;
    json["taxamount"] = taxamount;
    return json;
}

// The object check comes first because value() throws on any other JSON type. An unreadable amount
// becomes 0, and the name stays JSON, so a null name survives the round trip.
ItemTaxLine ItemTaxLine::fromJson(const Json& json) {
    ItemTaxLine line;
    if (!json.is_object()) return line;
    line.taxname = json.value("taxname", Json());
    line.taxamount = jsonRealValue(json.value("taxamount", Json())).value_or(0.0);
    return line;
}

// These keys, with the underscore, are the ones SettledOrderAmounts::totalRows reads; ItemTaxLine
// writes its own without it.
Json OrderTaxLine::toJson() const {
    Json json = Json::object();
    json["tax_name"] = taxName;
    json["tax_amount"] = taxAmount;
    return json;
}

OrderTaxLine OrderTaxLine::fromJson(const Json& json) {
    OrderTaxLine line;
    if (!json.is_object()) return line;
    line.taxName = json.value("tax_name", Json());
    line.taxAmount = jsonRealValue(json.value("tax_amount", Json())).value_or(0.0);
    return line;
}

Json toJsonList(const QList<ItemTaxLine>& lines) {
    Json list = Json::array();
    for (const auto& line : lines)
        list.push_back(line.toJson());
    return list;
}

Json toJsonList(const QList<OrderTaxLine>& lines) {
    Json list = Json::array();
    for (const auto& line : lines)
        list.push_back(line.toJson());
    return list;
}

// An entry that is not an object still yields a default line, so the result is as long as the
// list.
QList<OrderTaxLine> orderTaxLinesFromJson(const Json& list) {
    QList<OrderTaxLine> out;
    if (!list.is_array()) return out;
    for (const auto& entry : list)
        out.push_back(OrderTaxLine::fromJson(entry));
    return out;
}

// Starts a line with quantity 1, which is why the unit price can stand as both subtotals. Size and
// note are stored as empty texts, so they produce no detail rows.
CartLine CartLine::plain(const MenuItem& item, const Json& categoryId,
                         const std::optional<QString>& shopId, const QList<ItemTaxLine>& tax) {
    Json line = Json::object();
    line["order_itemCategory"] = categoryId;
    line["order_item_price"] = item.price();
    line["order_item_cust_price"] = 0;
    line["subTotal"] = item.price();
    line["itemCartSubTotal"] = item.price();
    line["order_item_qty"] = 1;
    line["order_itemid"] = item.itemId();
    line["order_itemname"] = item.value("ItemName");
    line["order_size"] = "";
    line["item_notes"] = "";
    // Stored as text whatever type the item's id has. isSamePlainItem compares types too, so an id
    // kept as a number would not match.
    line["order_item_subtype_id"] = jsonTextForm(item.sizeId()).toStdString();
    line["item_shop_id"] = shopId ? Json(shopId->toStdString()) : Json();
    line["item_tax"] = toJsonList(tax);
    return CartLine(std::move(line));
}

// The reference points into the line's own JSON: do not hold it across a change to the line or
// beyond its life. A missing key and a stored null look the same here; has() tells them apart.
const Json& CartLine::value(const char* key) const {
    static const Json none;
    if (!m_json.is_object()) return none;
    const auto found = m_json.find(key);
    return found == m_json.end() ? none : *found;
}

bool CartLine::has(const char* key) const {
    return m_json.is_object() && m_json.contains(key);
}

double CartLine::unitPrice() const {
    return jsonRealValue(orderItemPrice()).value_or(0.0);
}

// A fraction is cut off, 2.5 to 2, and a quantity stored as text counts as 0.
qint64 CartLine::orderItemQty() const {
    const auto& qty = value("order_item_qty");
    return qty.is_number() ? qty.get<qint64>() : 0;
}

// Writes the quantity alone; subTotal and itemCartSubTotal keep their old values. Anything but an
// object is replaced first, as a list cannot be indexed by key.
void CartLine::setOrderItemQty(qint64 quantity) {
    if (!m_json.is_object()) m_json = Json::object();
    m_json["order_item_qty"] = quantity;
}

QString CartLine::orderItemName() const {
    return jsonTextForm(value("order_itemname"));
}

// Null is caught so that a missing size gives an empty text, which sizeRowText takes as no row.
// itemNotes does the same for noteRowText.
QString CartLine::orderSize() const {
    const auto& size = value("order_size");
    return size.is_null() ? QString() : jsonTextForm(size);
}

QString CartLine::itemNotes() const {
    const auto& note = value("item_notes");
    return note.is_null() ? QString() : jsonTextForm(note);
}

QList<ItemTaxLine> CartLine::itemTaxLines() const {
    QList<ItemTaxLine> out;
    const auto& list = itemTax();
    if (!list.is_array()) return out;
    for (const auto& entry : list)
        out.push_back(ItemTaxLine::fromJson(entry));
    return out;
}

QList<CustomDescription> CartLine::customDesc() const {
    QList<CustomDescription> out;
    const auto& list = value("custom_desc");
    if (!list.is_array()) return out;
    for (const auto& entry : list)
        out.push_back(CustomDescription::fromJson(entry));
    return out;
}

QList<CustomSelection> CartLine::customIds() const {
    QList<CustomSelection> out;
    const auto& list = value("custom_ids");
    if (!list.is_array()) return out;
    for (const auto& entry : list)
        out.push_back(CustomSelection::fromJson(entry));
    return out;
}

QString CartLine::preferenceNames() const {
    const auto& names = value("preference_names");
    return names.is_null() ? QString() : jsonTextForm(names);
}

// A price of 12.5 and a quantity of 2 give 25; an unreadable price or quantity makes it 0.
double CartLine::lineTotal() const {
    return unitPrice() * static_cast<double>(orderItemQty());
}

// Price, quantity, taxes, descriptions and preferences are not compared, so two lines differing
// only in those count as the same. A key missing on one side equals a null on the other.
bool CartLine::isSamePlainItem(const CartLine& other) const {
    for (const char* key : {"order_itemCategory", "order_itemid", "order_itemname", "order_size",
                            "item_notes", "order_item_subtype_id"}) {
        if (value(key) != other.value(key)) return false;
    }
    return true;
}

// The check matters because splitting an empty text gives one empty entry, which would show as a
// blank row. Spaces after a comma are kept.
QStringList CartLine::prefList() const {
    if (!hasPreferenceNames()) return {};
    return preferenceNames().split(QLatin1Char(','));
}

// Size Large with currency "$" and a price of 12.5 reads "Size: Large (+$ 12.5)".
QString CartLine::sizeRowText(const QString& currency) const {
    const QString size = orderSize();
    if (size.isEmpty()) return {};
    return QStringLiteral("Size: ") + size + QStringLiteral(" (+") + currency + QLatin1Char(' ') +
           jsonTextForm(orderItemPrice()) + QLatin1Char(')');
}

QStringList CartLine::customDescRows() const {
    QStringList rows;
    const auto descriptions = customDesc();
    for (const auto& d : descriptions)
        rows.push_back(d.itemCustCategory + QStringLiteral(" - ") + d.itemCustValues);
    return rows;
}

QString CartLine::noteRowText() const {
    const QString note = itemNotes();
    return note.isEmpty() ? QString() : QStringLiteral("Item Note: ") + note;
}

// The order here is the order on screen: size, descriptions, preferences, note. Empty size and
// note texts are left out so that no blank rows appear.
QStringList CartLine::detailRows(const QString& currency) const {
    QStringList rows;
    if (const QString size = sizeRowText(currency); !size.isEmpty()) rows.push_back(size);
    rows += customDescRows();
    rows += prefList();
    if (const QString note = noteRowText(); !note.isEmpty()) rows.push_back(note);
    return rows;
}

QString CartLine::tooltipText(const QString& currency) const {
    QString text = orderItemName();
    const auto rows = detailRows(currency);
    for (const auto& row : rows)
        text += QLatin1Char('\n') + row;
    return text;
}

// Always two decimals, as in "$ 25.00", unlike the size row, which shows the price as stored.
QString CartLine::lineTotalText(const QString& currency) const {
    return currency + QLatin1Char(' ') + twoDecimalsQ(lineTotal());
}

Json toJsonList(const QList<CartLine>& lines) {
    Json list = Json::array();
    for (const auto& line : lines)
        list.push_back(line.json());
    return list;
}

// Entries that are not objects are dropped, so positions in the result can differ from those in
// the stored list.
QList<CartLine> cartLinesFromJson(const Json& list) {
    QList<CartLine> out;
    if (!list.is_array()) return out;
    for (const auto& entry : list)
        if (entry.is_object()) out.push_back(CartLine(entry));
    return out;
}

} // namespace kv
