// The web order as the order-management service sends it, and the enums the online screens share.
#pragma once

#include <QString>

#include <QMetaType>
#include <nlohmann/json.hpp>

namespace kv {

// An OnlineOrder is the service's decoded JSON object, kept exactly as sent.
using OnlineOrder = nlohmann::ordered_json;

// The section a list, card or details view shows. Only the first three have list requests.
enum class OrderDetail { newOrder, inProgress, delivered, paymentIncomplete, declined };
// The status change chosen in the status drop-down.
enum class OrderStatus { orderPreparing, orderIsReady, orderIsPicked, orderIsDelivered };
// The order type as the phone details page reads "Delivery_method".
enum class DeliveryMethod { dineIn, takeAway, homeDelivery };

// "OrderDetail.newOrder" and so on: the diagnostics' form.
QString orderDetailName(OrderDetail detail);
QString orderStatusName(OrderStatus status);

// "OrderId" as text: a text as it stands, a number in its shortest form; empty when absent.
QString onlineOrderId(const OnlineOrder& order);
// A text field of the order; empty when absent or not a text.
QString onlineOrderText(const OnlineOrder& order, const char* key);
// "Home Delivery" and "Dine In" by name; any other text is a take-away order.
DeliveryMethod deliveryMethodOf(const OnlineOrder& order);

// Whether the notification text names this order id as a whole: the id must not stand inside a
// longer number or word, so the order 123 is not taken for the order 1234.
bool messageNamesOrderId(const QString& message, const QString& orderId);

} // namespace kv

Q_DECLARE_METATYPE(kv::OrderStatus)
Q_DECLARE_METATYPE(kv::OrderDetail)
