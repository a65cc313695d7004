// What an order card reads from a web order: its values as text, whether it is paid, its token,
// its total and the picture of its type.
#pragma once

#include "online/online_order.h"

#include <QString>

#include <optional>

namespace kv {

// The text form of a value of the order: a text as it stands, a number in its shortest form,
// "null" for a missing or null value.
QString orderCardValueText(const OnlineOrder& order, const char* key);
// Paid when the payment method contains "Online" (exact case); a failed payment never is.
bool orderCardIsPaid(OrderDetail kind, const OnlineOrder& order);
// "Token: 12"; none when the token's text is empty or is the layout's no-token value.
std::optional<QString> orderCardToken(const OnlineOrder& order, const QString& noToken);
// "TOTAL: Rs.12.50": the currency, then the total with two decimals; "—" for a total that is
// no number.
QString orderCardTotal(const OnlineOrder& order);
// The order type's picture: delivery and dine-in have their own, any other type keeps the one
// the list passed.
QString orderCardIcon(const OnlineOrder& order, const QString& listed);

} // namespace kv
