// What the order screen's settle, quick-settle and print-bill buttons do before a checkout dialog
// opens: the checks, the preference writes, the customer presets and the order built for the
// dialog, decided without any widget so every case runs headless.
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

class QWidget;

namespace kv {

class MenuScreenProvider;
class PrinterProvider;
class TablesProvider;

// The one thing a button press ends in.
struct CheckoutStep {
    enum class Kind {
        Nothing,         // an order type no branch knows: only the field clearing ran
        FailureToast,    // message: the refusal
        CustomerDetails, // the new-cart checkout
        SettleOrder,     // the existing-order settle dialog: orderTotal, orderNumber, tableNumber
        ChoosePaymentMethod, // the payment-method dialog: amountDue
        BillPrintStarted,    // a bill print was started and is not waited for
    };
    Kind kind = Kind::Nothing;
    QString message;
    QString orderTotal;
    QString orderNumber;
    QString tableNumber;
    QString amountDue;
};

class CheckoutDecisions {
public:
    // Fixed refusals.
    static QString cartIsEmpty() { return QStringLiteral("Cart is Empty!"); }
    static QString noOrderFound() { return QStringLiteral("No Order Found!"); }
    static QString removeNewCartToPrintBill() {
        return QStringLiteral("Please remove items form New Cart to Print Bill!");
    }
    static QString noActiveOrdersFound() { return QStringLiteral("No Active Orders Found!"); }
    // The catalogue's "Please clear New cart to settle order" with "!".
    static QString clearNewCartToSettle();

    // "orderTotalAmount" texts: the shortest text of the amount rounded to two decimals (99.999
    // gives "100.0"), and the whole amount the payment-method dialog is handed, halves away from
    // zero (104.5 gives "105").
    static QString roundedAmountText(double amount);
    static QString wholeAmountText(double amount);

    // Each reads and writes the hub, the tables and the preferences as the button does, and tells
    // what to open. A stored order that has gone refuses with noOrderFound(), a table without a
    // record with PlaceOrder::noTableFound(); neither builds anything. The settle actions always
    // end by emptying the cart's customer inputs, the composed mobile included, refusals too.
    static CheckoutStep settleOrder(MenuScreenProvider& hub, TablesProvider& tables);
    static CheckoutStep quickSettleTakeAway(MenuScreenProvider& hub);
    static CheckoutStep quickSettleDineIn(MenuScreenProvider& hub, TablesProvider& tables);
    // context only travels to the print, which reports printer failures on it.
    static CheckoutStep printBill(QWidget* context, MenuScreenProvider& hub, TablesProvider& tables,
                                  PrinterProvider& printer);

    // The cart's three customer inputs and the mobile composed from them.
    static void clearCustomerInputs(MenuScreenProvider& hub);
    // A settle step starts without the discount of the last one: the two discount inputs emptied
    // and "0.00" stored as the typed amount, the typed percentage and the discount granted.
    static void resetDiscount(MenuScreenProvider& hub);
    // Keeps the order being settled where the dialogs and pages after this one read it
    // ("selectedOrderObj", "orderTotalAmount"); gives its total.
    static double storeOrderForSettling(const nlohmann::ordered_json& order);
};

} // namespace kv
