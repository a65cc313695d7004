/*
 * Compares the amount typed on the keypad with the stored order total and decides which dialog
 * follows and what change it shows. It keeps no state; amounts arrive and leave as text, and
 * readNumber() turns them into numbers.
 */
#include "ordering/keypad_change.h"

#include "foundation/number_text.h"

#include <cmath>

namespace kv {

std::optional<double> KeypadChange::readNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

KeypadSettleStep KeypadChange::settleStep(const QString& amountText,
                                          const std::optional<QString>& orderTotal,
                                          const QString& deliveryMethod, bool hasEarlierKots) {
    // Has to come before the parsing: an empty text would otherwise read as 0 and be refused for
    // any total above 0.
    if (amountText.isEmpty()) return {KeypadSettleStep::Next::AmountToPay, emptyAmountChange()};
    const double paid = readNumber(amountText).value_or(0.0);
    const double total = orderTotal ? readNumber(*orderTotal).value_or(0.0) : 0.0;
    // Paying the exact total passes and gives "0.0" as change; 300 paid on "250.5" gives "49.5".
    // Unreadable typed text counts as 0 paid.
    if (paid < total) return {KeypadSettleStep::Next::InsufficientAmount, QString()};
    const QString change = numberQText(paid - total);
    // A delivery order is settled by the amount-to-pay dialog even when it is a new cart.
    if (deliveryMethod == QStringLiteral("Home Delivery") || hasEarlierKots)
        return {KeypadSettleStep::Next::AmountToPay, change};
    return {KeypadSettleStep::Next::QuickSettle, change};
}

bool KeypadChange::settlesStoredOrder(const QString& deliveryMethod, const QString& selectedOrderId,
                                      bool hasEarlierKots) {
    // The order id counts only for take away; a dine-in order has to be recognised by its earlier
    // KOTs.
    return hasEarlierKots ||
           (deliveryMethod == QStringLiteral("Take Away") && !selectedOrderId.isEmpty());
}

QString KeypadChange::dueTitle(const QString& dueLabel, const QString& currency,
                               const std::optional<QString>& orderTotal) {
    const double total = orderTotal ? readNumber(*orderTotal).value_or(0.0) : 0.0;
    return dueLabel + QStringLiteral(": ") + currency + twoDecimalsQ(total);
}

QString KeypadChange::changeText(const QString& currency, const QString& change) {
    return currency + QStringLiteral(" ") + twoDecimalsQ(readNumber(change).value_or(0.0));
}

} // namespace kv
