// The parts of a stored open order (its KOTs, customer and header) and one order of the past-order
// download, as the order records keep them.
#pragma once

#include "foundation/result.h"
#include "menu/cart_line.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace kv {

// One KOT of an open order: three texts. The lines stay JSON text, exactly as the kitchen
// ticket, the order history and the upload read them.
struct OrderKot {
    QString kotId;    // "kot_id"
    QString itemList; // "item_list": JSON text of the KOT's CartLine list
    QString status;   // "status": "Cooking" when created

    nlohmann::ordered_json toJson() const;
    // Absent or non-text members read as empty texts.
    static OrderKot fromJson(const nlohmann::ordered_json& json);
    // The KOT's lines; an item list that is not the JSON text of a list gives none.
    QList<CartLine> lines() const;
    static QString linesText(const QList<CartLine>& lines);
};

QList<OrderKot> orderKotsFromJson(const nlohmann::ordered_json& list);
nlohmann::ordered_json toJsonList(const QList<OrderKot>& kots);

// The customer of an open order: six texts taken from the order map ("null" for a null or
// absent value, numbers in their text form).
struct OrderCustomer {
    QString userName;    // "user_name"
    QString userId;      // "user_id"
    QString userMobile;  // "user_mobile"
    QString userEmail;   // "user_email"
    QString userType;    // "user_type"
    QString userAddress; // "user_address"

    static OrderCustomer fromOrderMap(const nlohmann::ordered_json& orderMap);
    nlohmann::ordered_json toJson() const;
};

// The order part of an open order: the order map's twenty header keys in their fixed order,
// values copied with their kinds (an absent key is kept as null).
class OrderHeader {
public:
    static const QList<const char*>& keys();
    static nlohmann::ordered_json fromOrderMap(const nlohmann::ordered_json& orderMap);
};

// One entry of the day's past-order download.
struct ServerPastOrder {
    QString posOrderId;  // "pos_order_id" as text; empty when absent or null
    QString orderObject; // "order_object": JSON text of the order map as it was uploaded
    QString posUserName; // "pos_user_name" as text

    static ServerPastOrder fromJson(const nlohmann::ordered_json& json);
    // The entries of a past-order answer envelope, whose "data" is the JSON text of a list;
    // anything else gives null.
    static nlohmann::ordered_json listOf(const nlohmann::ordered_json& envelope);
    // The order map, or an error when the text is not the JSON text of a non-empty map.
    Result<nlohmann::ordered_json> decodedOrderObject() const;
};

// What one day's past-order answer says about an order that was sent: held when an entry has
// its "pos_order_id" and an "order_object" equal, as JSON, to the order map that was sent
// (the order of keys aside).
struct PastOrderSearch {
    enum class Kind { Holds, Lacks, Unreadable };
    Kind kind = Kind::Unreadable;
    // Holds: the entry's "OrderId" as text, none when it carries none.
    std::optional<QString> serverOrderId;

    // Unreadable unless the answer is the envelope with "No any records found!" or with a
    // "data" that is the JSON text of a list.
    static PastOrderSearch inAnswer(const QString& answerText, const QString& posOrderId,
                                    const nlohmann::ordered_json& sentObject);
};

// Equal as JSON values: maps regardless of the order of their keys, numbers by value.
bool sameJsonValue(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b);

} // namespace kv
