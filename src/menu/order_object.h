// Builds the order maps that are stored, printed and uploaded: the order object of a cart, the
// final order object of an open order, and the upload body with its answer.
#pragma once

#include "menu/cart_line.h"
#include "menu/order_records.h"

#include <QDateTime>
#include <QList>
#include <QString>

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

    // The server's order id when the answer accepted the order: its "message" is the accepted
    // message and its "data" the JSON text of a non-empty list. The id is the first element's
    // "OrderId" as text, none when it has none. nullopt: not accepted.
    static std::optional<std::optional<QString>> acceptedOrderId(const QString& answerText);
};

} // namespace kv
