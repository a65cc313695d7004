#include "online/online_order.h"

namespace kv {

QString orderDetailName(OrderDetail detail) {
    switch (detail) {
    case OrderDetail::newOrder:
        return QStringLiteral("OrderDetail.newOrder");
    case OrderDetail::inProgress:
        return QStringLiteral("OrderDetail.inProgress");
    case OrderDetail::delivered:
        return QStringLiteral("OrderDetail.delivered");
    case OrderDetail::paymentIncomplete:
        return QStringLiteral("OrderDetail.paymentIncomplete");
    case OrderDetail::declined:
        return QStringLiteral("OrderDetail.declined");
    }
    return {};
}

QString orderStatusName(OrderStatus status) {
    switch (status) {
    case OrderStatus::orderPreparing:
        return QStringLiteral("OrderStatus.orderPreparing");
    case OrderStatus::orderIsReady:
        return QStringLiteral("OrderStatus.orderIsReady");
    case OrderStatus::orderIsPicked:
        return QStringLiteral("OrderStatus.orderIsPicked");
    case OrderStatus::orderIsDelivered:
        return QStringLiteral("OrderStatus.orderIsDelivered");
    }
    return {};
}

QString onlineOrderId(const OnlineOrder& order) {
    if (!order.is_object()) return {};
    const auto id = order.find("OrderId");
    if (id == order.end() || id->is_null()) return {};
    if (id->is_string()) return QString::fromStdString(id->get<std::string>());
    return QString::fromStdString(id->dump());
}

QString onlineOrderText(const OnlineOrder& order, const char* key) {
    if (!order.is_object()) return {};
    const auto value = order.find(key);
    if (value == order.end() || !value->is_string()) return {};
    return QString::fromStdString(value->get<std::string>());
}

DeliveryMethod deliveryMethodOf(const OnlineOrder& order) {
    const QString method = onlineOrderText(order, "Delivery_method");
    if (method == u"Home Delivery") return DeliveryMethod::homeDelivery;
    if (method == u"Dine In") return DeliveryMethod::dineIn;
    return DeliveryMethod::takeAway;
}

bool messageNamesOrderId(const QString& message, const QString& orderId) {
    if (orderId.isEmpty()) return false;
    const auto joins = [](QChar c) { return c.isLetterOrNumber(); };
    for (qsizetype at = message.indexOf(orderId); at >= 0; at = message.indexOf(orderId, at + 1)) {
        const qsizetype end = at + orderId.size();
        const bool before = at > 0 && joins(message.at(at - 1)) && joins(orderId.front());
        const bool after = end < message.size() && joins(message.at(end)) && joins(orderId.back());
        if (!before && !after) return true;
    }
    return false;
}

} // namespace kv
