// The amount-paid keypad's arithmetic: where "Settle" leads, the change handed on, and the texts
// the keypad and the change dialogs show.
#pragma once

#include <QString>

#include <optional>

namespace kv {

// Where "Settle" on the keypad leads.
struct KeypadSettleStep {
    enum class Next {
        InsufficientAmount, // the banner; the keypad stays open with its amount
        AmountToPay,        // the dialog that settles orders with KOTs, deliveries, empty amounts
        QuickSettle,        // the dialog that stores and settles a new cart in one step
    };
    Next next = Next::AmountToPay;
    // The change as number text for the next dialog ("49.5", "0.0"; "00.00" for an empty amount).
    QString change;
};

class KeypadChange {
public:
    // amountText: the digits typed (empty: the exact total counts as paid). orderTotal: the
    // preference orderTotalAmount; a missing or unreadable total counts as 0, as the title shows.
    static KeypadSettleStep settleStep(const QString& amountText,
                                       const std::optional<QString>& orderTotal,
                                       const QString& deliveryMethod, bool hasEarlierKots);

    // Whether the keypad settles an order already stored rather than the new cart: a table or
    // order whose earlier KOTs are listed, and a selected take-away order even when its KOTs are
    // not listed (the phone cart's quick settle of an open order).
    static bool settlesStoredOrder(const QString& deliveryMethod, const QString& selectedOrderId,
                                   bool hasEarlierKots);

    // The change an empty amount hands on.
    static QString emptyAmountChange() { return QStringLiteral("00.00"); }

    // The keypad's title: "Due: Rs.250.00" (label, ": ", currency and total run together).
    static QString dueTitle(const QString& dueLabel, const QString& currency,
                            const std::optional<QString>& orderTotal);
    // The change dialogs' figure: "Rs. 49.50" (currency, one blank, two decimals; "00.00" and an
    // unreadable change read 0.00).
    static QString changeText(const QString& currency, const QString& change);

    // The number a total or change text holds; none for empty or non-numeric text.
    static std::optional<double> readNumber(const QString& text);
};

} // namespace kv
