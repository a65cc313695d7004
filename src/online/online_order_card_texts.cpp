#include "online/online_order_card_texts.h"

#include "foundation/json_text.h"
#include "foundation/number_text.h"

namespace kv {

QString orderCardValueText(const OnlineOrder& order, const char* key) {
    if (!order.is_object()) return QStringLiteral("null");
    const auto value = order.find(key);
    if (value == order.end() || value->is_null()) return QStringLiteral("null");
    if (value->is_string()) return QString::fromStdString(value->get<std::string>());
    if (value->is_number_float()) return numberQText(value->get<double>());
    return QString::fromStdString(jsonText(*value));
}

bool orderCardIsPaid(OrderDetail kind, const OnlineOrder& order) {
    if (kind == OrderDetail::paymentIncomplete) return false;
    return orderCardValueText(order, "Payment_method").contains(u"Online");
}

std::optional<QString> orderCardToken(const OnlineOrder& order, const QString& noToken) {
    const QString token = orderCardValueText(order, "token_no");
    if (token.isEmpty() || token == noToken) return std::nullopt;
    return QStringLiteral("Token: ") + token;
}

QString orderCardTotal(const OnlineOrder& order) {
    const QString currency = onlineOrderText(order, "Currency");
    const auto total = order.is_object() ? order.find("totalAmount") : order.end();
    const bool number = order.is_object() && total != order.end() && total->is_number();
    return QStringLiteral("TOTAL: ") + currency +
           (number ? twoDecimalsQ(total->get<double>()) : QStringLiteral("—"));
}

QString orderCardIcon(const OnlineOrder& order, const QString& listed) {
    const QString method = onlineOrderText(order, "Delivery_method");
    if (method == u"Home Delivery") return QStringLiteral(":/assets/delivery.svg");
    if (method == u"Dine In") return QStringLiteral(":/assets/dining.svg");
    return listed;
}

} // namespace kv
