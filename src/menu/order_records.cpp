/*
 * Converts the parts of a stored open order and the entries of a past-order download between JSON
 * and plain structs. Two tolerant readers carry most of it: one gives a text or nothing, the other
 * keeps a value's kind and gives null when it is absent, so a missing member does not throw. Lists
 * and order maps nested as JSON text are decoded in a second step. The search at the end joins
 * these pieces: it decodes an answer, unpacks its list and compares order maps with the one sent.
 */
#include "menu/order_records.h"

#include "foundation/api_response.h"
#include "foundation/json_decode.h"
#include "menu/menu_records.h"

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

// A non-object, an absent key and a member of another kind all give an empty text. The kind is
// checked first because get<std::string>() throws on anything but a string.
QString textMember(const Json& json, const char* key) {
    if (!json.is_object()) return {};
    const auto found = json.find(key);
    if (found == json.end() || !found->is_string()) return {};
    return QString::fromStdString(found->get<std::string>());
}

// Unlike textMember this keeps the value's kind, so a number stays a number. The caller cannot
// tell an absent key from a null one.
Json memberOrNull(const Json& json, const char* key) {
    if (!json.is_object()) return nullptr;
    const auto found = json.find(key);
    return found == json.end() ? Json() : *found;
}

std::string utf8Of(const QString& text) {
    return text.toStdString();
}

} // namespace

Json OrderKot::toJson() const {
    Json json = Json::object();
    json["kot_id"] = utf8Of(kotId);
    json["item_list"] = utf8Of(itemList);
    json["status"] = utf8Of(status);
    return json;
}

OrderKot OrderKot::fromJson(const Json& json) {
    return {textMember(json, "kot_id"), textMember(json, "item_list"), textMember(json, "status")};
}

QList<CartLine> OrderKot::lines() const {
    const Json list = decodeJsonOrDiscarded(itemList);
    return cartLinesFromJson(list);
}

// An indent of -1 gives compact text on one line. The replace handler turns invalid UTF-8 into
// U+FFFD, where the default handler would throw.
QString OrderKot::linesText(const QList<CartLine>& lines) {
    return QString::fromStdString(
        toJsonList(lines).dump(-1, ' ', false, Json::error_handler_t::replace));
}

QList<OrderKot> orderKotsFromJson(const Json& list) {
    QList<OrderKot> out;
    if (!list.is_array()) return out;
    out.reserve(static_cast<qsizetype>(list.size()));
    // Entries that are not maps are skipped, so the result can be shorter than the list: three
    // entries, one of them a number, give two KOTs.
    for (const auto& entry : list)
        if (entry.is_object()) out.push_back(OrderKot::fromJson(entry));
    return out;
}

Json toJsonList(const QList<OrderKot>& kots) {
    Json list = Json::array();
    for (const auto& kot : kots)
        list.push_back(kot.toJson());
    return list;
}

OrderCustomer OrderCustomer::fromOrderMap(const Json& orderMap) {
    const auto text = [&](const char* key) { return jsonTextForm(memberOrNull(orderMap, key)); };
    // The values are matched to the struct's members by position, so this order must follow the
    // declaration.
    return {text("user_name"),  text("user_id"),   text("user_mobile"),
            text("user_email"), text("user_type"), text("user_address")};
}

Json OrderCustomer::toJson() const {
    Json json = Json::object();
    json["user_name"] = utf8Of(userName);
    json["user_id"] = utf8Of(userId);
    json["user_mobile"] = utf8Of(userMobile);
    json["user_email"] = utf8Of(userEmail);
    json["user_type"] = utf8Of(userType);
    json["user_address"] = utf8Of(userAddress);
    return json;
}

const QList<const char*>& OrderHeader::keys() {
    static const QList<const char*> names = {"currency",          "decimal_point",
                                             "delivery_method",   "delivery_method_id",
                                             "payment_method_id", "custom_menu_id",
                                             "device_id",         "device_token",
                                             "device_type",       "deals",
                                             "payment_charges",   "payment_method",
                                             "shop_id",           "food_shop_address_id",
                                             "discounted_amount", "table_no",
                                             "trans_status",      "delivery_datetime",
                                             "order_menu_type",   "order_status_time"};
    return names;
}

Json OrderHeader::fromOrderMap(const Json& orderMap) {
    Json header = Json::object();
    // ordered_json keeps keys in the order they are inserted, so walking keys() fixes the header's
    // order whatever order the map had.
    for (const char* key : keys())
        header[key] = memberOrNull(orderMap, key);
    return header;
}

ServerPastOrder ServerPastOrder::fromJson(const Json& json) {
    ServerPastOrder order;
    const Json id = memberOrNull(json, "pos_order_id");
    // A null is kept away from jsonTextForm, which would turn it into the text "null"; the id
    // stays empty instead. The user name below has no such check.
    if (!id.is_null()) order.posOrderId = jsonTextForm(id);
    order.orderObject = textMember(json, "order_object");
    order.posUserName = jsonTextForm(memberOrNull(json, "pos_user_name"));
    return order;
}

Json ServerPastOrder::listOf(const Json& envelope) {
    // value() throws on anything but an object, so the envelope's kind is checked first.
    const Json data = envelope.is_object() ? envelope.value("data", Json()) : Json();
    // The list is JSON text inside JSON and needs its own parse: a "data" holding the text "[{}]"
    // gives one entry, while a "data" that is already an array gives null.
    Json list = data.is_string() ? decodeJsonOrDiscarded(data.get<std::string>()) : Json();
    return list.is_array() ? list : Json();
}

Result<Json> ServerPastOrder::decodedOrderObject() const {
    Json map = decodeJsonOrDiscarded(orderObject);
    // A text that cannot be decoded is no object either, so it ends in the same error as an empty
    // map.
    if (!map.is_object() || map.empty())
        return Error{QStringLiteral("the order %1 carries no order map").arg(posOrderId)};
    return map;
}

// ordered_json's own == compares maps in key order, so maps are walked by key here. Equal sizes
// plus every key of a found in b mean the key sets match. {"a":1,"b":2} against {"b":2,"a":1.0}
// has two keys each, 1 equals 1.0 and 2 equals 2, so the result is true. Lists must still agree in
// order.
bool sameJsonValue(const Json& a, const Json& b) {
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            const auto other = b.find(it.key());
            if (other == b.end() || !sameJsonValue(it.value(), *other)) return false;
        }
        return true;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameJsonValue(a[i], b[i])) return false;
        return true;
    }
    if (a.is_structured() || b.is_structured()) return false;
    return a == b;
}

PastOrderSearch PastOrderSearch::inAnswer(const QString& answerText, const QString& posOrderId,
                                          const Json& sentObject) {
    using Kind = PastOrderSearch::Kind;
    const auto decoded = decodeJson(answerText);
    if (!decoded) return {Kind::Unreadable, {}};
    const auto envelope = ApiResponse::fromJson(decoded.value());
    if (!envelope) return {Kind::Unreadable, {}};
    // Checked before "data" is looked at, so this message counts as Lacks even when no list comes
    // with it.
    if (envelope->message == QStringLiteral("No any records found!")) return {Kind::Lacks, {}};
    const Json list = ServerPastOrder::listOf(decoded.value());
    if (!list.is_array()) return {Kind::Unreadable, {}};
    for (const auto& entry : list) {
        const ServerPastOrder order = ServerPastOrder::fromJson(entry);
        if (order.posOrderId != posOrderId) continue;
        // A matching id alone is not enough; with a different order map the search goes on to
        // later entries.
        if (!sameJsonValue(decodeJsonOrDiscarded(order.orderObject), sentObject)) continue;
        const Json id = memberOrNull(entry, "OrderId");
        return {Kind::Holds, id.is_null() ? std::optional<QString>() : jsonTextForm(id)};
    }
    return {Kind::Lacks, {}};
}

} // namespace kv
