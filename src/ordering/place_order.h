// Sending the cart to the kitchen as a KOT: the "Place Order" button's checks and customer
// presets, the customer's composed mobile, the KOT print map and the placing itself, all without
// widgets.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

class QWidget;

namespace kv {

class MenuScreenProvider;
class PrinterProvider;
class TablesProvider;

// A stored customer mobile of a take-away or dine-in KOT: "91-555-IN".
struct StoredMobile {
    QString dialDigits;  // "91"
    QString number;      // "555"
    QString countryCode; // "IN"
};

class PlaceOrder {
public:
    static QString orderPlaced() { return QStringLiteral("Order Placed!"); }
    // A selected table whose record has gone.
    static QString noTableFound() { return QStringLiteral("No Table Found!"); }

    // The mobile a KOT and a new order take from the typed number: for "Home Delivery" the
    // dial-code digits followed by the number ("91555"), otherwise "91-555-IN". A dial code's
    // "+" is dropped. An empty number gives the empty text: no mobile was given.
    static QString composeFullMobileNumber(const QString& deliveryMethod, const QString& dialCode,
                                           const QString& number, const QString& countryCode);
    // The three parts of a mobile stored as "91-555-IN"; none for any other text.
    static std::optional<StoredMobile> splitStoredMobile(const QString& text);

    // Put the table's or stored open order's customer into the cart's inputs, and its stored
    // mobile into the composed mobile, so the inputs and what the order takes agree. Fail,
    // changing nothing, when that table or order has no record.
    static Status fillCustomerFromTable(MenuScreenProvider& hub, const QString& tableNumber);
    static Status fillCustomerFromOrder(MenuScreenProvider& hub, const QString& orderNumber);

    // The button's steps before the dialog opens: an empty cart is refused with "Cart is Empty!";
    // the customer inputs are filled from the selected table or open order. An error's message
    // is the failure toast to show; the dialog then stays closed.
    static Status prepareDialog(MenuScreenProvider& hub);

    // The close button and every way out of a placing: the three inputs and the composed mobile
    // are emptied.
    static void clearCustomerInputs(MenuScreenProvider& hub);

    // The map a further table KOT and every take-away KOT print from, read from the preferences
    // "shopCurrency", "shopId", "discountedAmount", "cartItems" and "customerName".
    static nlohmann::ordered_json kotPrintMap(const QString& deliveryMethod,
                                              const QString& tableNumber, const QDateTime& now);

    struct Outcome {
        enum class Kind {
            Placed,       // stored; message is the success toast
            Banner,       // nothing stored; message goes in the red banner
            FailureToast, // nothing stored; message goes in a failure toast
        };
        Kind kind = Kind::Placed;
        QString message;
        QString kotId;       // Placed: the KOT just stored
        QString orderNumber; // Placed: the order's number (a table keeping its number: empty)
    };

    // The dialog's "Place Order", after the dialog has closed: stores the cart as a KOT of the
    // selected table or of a new or the selected open take-away order, prints it in automatic
    // printing mode ("printingMode" 2) without waiting, and leaves an empty "Take Away" cart with
    // no table and no open order. Refusals store nothing and keep the cart and the inputs.
    // context only travels to the print, which reports printer failures on it.
    static QCoro::Task<Outcome> place(QWidget* context, MenuScreenProvider& hub,
                                      TablesProvider& tables, PrinterProvider& printer);
};

} // namespace kv
