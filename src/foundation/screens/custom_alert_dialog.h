// The dialogs the whole application shares: the message alert, the update prompts with the
// installer download and its outcome, and the log-out confirmation.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

class QWidget;

namespace kv {

class Route;

// Callers make one where they open a dialog; the checkout dialogs hand one along their chain, so
// the completion dialog sees the order the chain stored. Copies share one set of fields, as the
// chain and a running download need. Every show... call opens its dialog as a route over the
// context's page and returns at once with that route (null when the context lies in no
// navigator).
//
// The dialogs of single features (checkout, printer errors, payment terms) are members of this
// class too, declared here by their areas and defined in those areas' own sources.
class CustomAlertDialog {
public:
    CustomAlertDialog();

    // The installer file `update` writes; absent until a download starts.
    std::optional<QString> installerFile() const;
    // The KOT id and the order object the checkout dialogs have just stored.
    QString lastKotId() const;
    void setLastKotId(const QString& kotId);
    const nlohmann::ordered_json& lastOrderObj() const;
    void setLastOrderObj(nlohmann::ordered_json order);

    // Title in the brand colour, the message, and "OK"; a tap outside closes it too.
    Route* showCustomAlertDialog(QWidget* context, const QString& title, const QString& message);

    // The forced prompt: only "Update Now"; it cannot be dismissed.
    Route* showForceUpdateAlertdialog(QWidget* context, const QString& version);
    // The optional prompt: "Update Now" and "Later"; it cannot be dismissed by a tap outside.
    Route* showSoftUpdateAlertDialog(QWidget* context, const QString& version);

    // Downloads the installer into the documents folder and completes with the written file.
    // A failure writes nothing: an older installer there stays whole.
    QCoro::Task<Result<QString>> update();

    // Where the downloaded installer is; it has no action and cannot be dismissed.
    Route* updateSuccessfully(QWidget* context);

    // "Cancel" (or a tap outside) changes nothing; "Yes" signs out and opens the role choice in
    // place of the confirmation, keeping the shop and everything stored.
    Route* showLogOutAlertDialog(QWidget* context);

    // The payment method of the settled order at `position` of the history's displayed past
    // list; each tile tap stores its method at once, "Proceed" closes. Defined with the history
    // screens.
    Route* showPayTermsAlertDialog(QWidget* context, int position);

    // ---- Checkout (defined in src/ordering/screens) ----
    // Confirms the cart's customer and sends the cart to the kitchen as a KOT.
    Route* showPlaceOrderAlertDialog(QWidget* context);
    // Customer, delivery address, discount and payment type of a cart never placed as a KOT.
    Route* showCustomerDetailsAlertDialog(QWidget* context);
    // The amount-paid keypad; due is the caller's own figure and is neither shown nor checked.
    Route* showBillSettleAlertDialog(QWidget* context, const QString& due);
    // The change to hand back; "Settle Order" settles an order that has KOTs, a delivery order
    // or a cart whose amount paid was left empty.
    Route* showAmountToPayAlertDialog(QWidget* context, const QString& change);
    // The change to hand back; "Settle Order" stores and settles a new cart in one step.
    Route* showQuickSettleAmountToPayAlertDialog(QWidget* context, const QString& change);
    // status: "Past" (the order is among the settled orders) or "Active" (settled in one step,
    // still among the open orders or on its table).
    Route* showOrderCompletedAlertDialog(QWidget* context, const QString& orderNumber,
                                         const QString& status);
    // Settles an order that already has KOTs: an open take-away order (tableNumber empty) or a
    // table (orderNumber empty).
    Route* showCustomerDetailsSettleOrderAlertDialog(QWidget* context, const QString& orderTotal,
                                                     const QString& orderNumber,
                                                     const QString& tableNumber);
    // The payment type of an order placed earlier, before the amount paid.
    Route* showChoosePaymentMethodAlertDialog(QWidget* context, const QString& amountDue);

    // ---- Printer errors (defined in src/printing/screens) ----
    // Names the printer that failed; "Printer Setting" opens the printer settings page over it,
    // "Close" or a tap outside closes it.
    Route* showPrinterErrorAlertDailog(QWidget* context, const QString& printerId);

    // The fixed English texts of the update flow.
    static QString downloadFailedMessage();
    static QString downloadingMessage();

private:
    struct Fields {
        std::optional<QString> installerFile;
        QString lastKotId;
        nlohmann::ordered_json lastOrderObj = nlohmann::ordered_json::object();
    };
    std::shared_ptr<Fields> m_fields;
};

} // namespace kv
