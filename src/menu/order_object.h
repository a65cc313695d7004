// Builds the order maps that are stored, printed and uploaded: the order object of a cart, the
// final order object of an open order, and the upload body with its answer.
#pragma once

#include "menu/cart_line.h"
#include "menu/order_records.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace kv {

// Everything the order object of a cart is made of, read at the moment of building.
struct OrderObjectInputs {
    std::optional<QString> currency;         // preference shopCurrency
    QString orderMethod;                     // "Take Away", "Dine In", "Home Delivery"
    std::optional<qint64> paymentMethod;     // preference paymentMethod
    std::optional<QString> shopId;           // preference shopId
    std::optional<QString> discountedAmount; // preference discountedAmount
    QString tableNumber;
    const QList<CartLine>* lines = nullptr;
    const QList<OrderTaxLine>* taxes = nullptr;
    double cartTotalAmount = 0;
    double cartGrandTotal = 0;
    QString street, city, state, country;
    QString customerEmail;
    QString customerMobileWithCode;
    QString customerName;
    QDateTime builtAt;
};

class OrderObject {
public:
    // The 31 keys in their fixed order.
    static nlohmann::ordered_json build(const OrderObjectInputs& in);

    // 1 for "Take Away", 2 for "Dine In", 5 for any other order type.
    static int deliveryMethodId(const QString& orderMethod);
    // 111 when unset.
    static qint64 paymentMethodId(const std::optional<qint64>& stored);
    // "Card" for 222, "Other" for 444, "Cash" for any other code.
    static QString paymentMethodName(qint64 code);
    static QString discountedAmount(const std::optional<QString>& stored);

    // The lines of all KOTs with equal lines merged: a line whose JSON text equals one already
    // in the result adds its quantity to that one; others are appended.
    static QList<CartLine> mergeKotLines(const QList<OrderKot>& kots);

    struct Totals {
        double subtotal = 0;
        double taxSum = 0;
        QList<OrderTaxLine> taxes; // one per tax name, in order of first appearance
    };
    static Totals totalsOf(const QList<CartLine>& lines);

    // The running subtotal of an open order after a further KOT: the stored text read as a real
    // number plus the KOT's subtotal, in shortest form ("150.00" + 80 -> "230.0"). A stored
    // text that is not a number counts as 0.
    static QString runningSubtotal(const QString& stored, double kotSubtotal);
};

// What goes to the order service and what its answer means.
class OrderUpload {
public:
    static QString acceptedMessage() { return QStringLiteral("Your order is being placed!"); }

    // The stored map's keys in their order, then "pos_order_id", "pos_user_name" and
    // "pos_order_object" (the stored map's JSON text); a key already present keeps its place.
    static nlohmann::ordered_json body(const nlohmann::ordered_json& storedMap,
                                       const QString& posOrderId,
                                       const std::optional<QString>& posUserName);

    // How an answer to the upload is read. Only an answer that reads as the envelope (a JSON
    // object whose "message" is a text) is judged, whatever its status: accepted when the
    // message is the accepted message and "data" the JSON text of a non-empty list, refused
    // otherwise. Anything else (not JSON, another JSON value, a text garbled by its charset)
    // leaves open whether the back end took the order.
    struct Verdict {
        enum class Kind { Accepted, Refused, Unjudged };
        Kind kind = Kind::Unjudged;
        // Accepted: the first element's "OrderId" as text, none when it has none.
        std::optional<QString> serverOrderId;
    };
    static Verdict judge(const QString& answerText);
};

// What a settled-order record keeps while an upload may have reached the back end without an
// answer that could be judged: written before the request goes out, so that neither a lost
// answer nor a crash or power cut during the request lets the order go out again unchecked.
// Stored as a text map of the keys below.
struct UploadInDoubt {
    QDateTime sentAt;                   // "sent_at": local time with its UTC offset
    QString posOrderId;                 // "pos_order_id" as sent
    std::optional<QString> posUserName; // "pos_user_name" as sent; absent when it was null
    QString posOrderObject;             // "pos_order_object": the exact text sent

    // The back end may file an order sent this close to midnight under the other day.
    static constexpr int kMidnightMarginMinutes = 10;

    static UploadInDoubt of(const nlohmann::ordered_json& body, const QDateTime& sentAt);
    nlohmann::ordered_json toJson() const;
    // nullopt for null or for a map that lacks what a lookup needs.
    static std::optional<UploadInDoubt> fromJson(const nlohmann::ordered_json& mark);
    // "yyyy-MM-dd" of the day it was sent on, and of the neighbouring day when it was sent
    // within kMidnightMarginMinutes of midnight.
    QStringList lookupDays() const;
    // The order map as it went out: the map decoded from posOrderObject, or an error when that
    // text is not the JSON text of a map.
    Result<nlohmann::ordered_json> sentObject() const;
    // The body that went out, as the record keeps it once the back end is known to hold it.
    Result<nlohmann::ordered_json> sentBody() const;
};

} // namespace kv
