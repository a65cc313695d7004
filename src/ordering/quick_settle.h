// Settling a new cart in one step (stored as an order whose only KOT is already settled), and the
// outcome value every settle hands back to its dialog.
#pragma once

#include "foundation/async_task.h"

#include <QString>

#include <QMetaType>
#include <nlohmann/json.hpp>

class QWidget;

namespace kv {

class MenuScreenProvider;

// What one press of "Settle Order" did: the dialogs act on it (toast, banner, the completion
// dialog, the holder's last KOT and order) and tests read it without any widget.
struct SettleOutcome {
    enum class Path {
        Refused,      // nothing stored; banner says why, cart and table kept
        NoTable,      // "Dine In" without a table: nothing stored
        Table,        // a table's KOTs settled under a new number, the table freed
        OpenTakeAway, // an open take-away order moved to the settled orders
        NewTakeAway,  // a new take-away cart stored as a settled open order
        OpenDelivery, // an open delivery order moved to the settled orders
        NewDelivery,  // a new delivery cart stored as a settled open order
        NewTableCart, // a new cart of a free table stored on the table as a settled KOT
    };
    enum class Store { Nothing, SettledOrders, OpenOrders, Table };
    enum class Print { None, Bill, BillAndKot };

    Path path = Path::Refused;
    Store storedIn = Store::Nothing;
    QString orderNumber; // the key it is stored under
    QString tableNumber; // the table stored on or freed
    QString kotId;       // the KOT of a cart stored in one step
    // The order of a new take-away or delivery cart, for the completion dialog's bill and KOT.
    nlohmann::ordered_json cartOrder;
    bool fillsHolder = false; // cartOrder and kotId go to the holder's lastOrderObj / lastKotId
    Print print = Print::None;
    bool uploadStarted = false;
    QString toast;  // the success toast ("Order Placed!"), empty for none
    QString banner; // the refusal or the missing record, empty when all went well
    // The completion dialog that follows: empty for none, else "Past" or "Active"; it shows
    // orderNumber.
    QString completedStatus;

    // Nothing stored, and the banner says why.
    static SettleOutcome refused(const QString& why) {
        SettleOutcome out;
        out.path = Path::Refused;
        out.banner = why;
        return out;
    }
};

class QuickSettle {
public:
    // The quick-settle dialog's "Settle Order": a new "Take Away" cart becomes an open order
    // marked settled, a new "Dine In" cart of a free table a settled KOT on the table; both print
    // bill and KOT in one job in either printing mode. Any other cart is refused and kept.
    static QCoro::Task<SettleOutcome> settle(QWidget* context);
    // The table half of settle(), which the amount-to-pay settle uses too for a table cart that
    // was never placed.
    static QCoro::Task<SettleOutcome> settleTableCart(QWidget* context);

    // The fixed texts.
    static QString orderPlacedText() { return QStringLiteral("Order Placed!"); }
    static QString cartEmptyText() { return QStringLiteral("Cart is Empty!"); }
    static QString noOrderText() { return QStringLiteral("No Order Found!"); }
    static QString noTableRecordText() { return QStringLiteral("No Table Found!"); }
    static QString tableTakenText() { return QStringLiteral("This table already has an order!"); }
    static QString deliveryNotQuickText() {
        return QStringLiteral("Home Delivery orders cannot be quick settled!");
    }

    // Shared by both settles: the name, e-mail, mobile and amount inputs emptied and Cash lit.
    static void clearInputs(MenuScreenProvider& hub);
    // Once something is stored: the cart, the settle inputs and the item choices emptied, and the
    // order history's open list rebuilt.
    static void finishCart(MenuScreenProvider& hub);
    // printingMode 2 (automatic).
    static bool isAutomaticPrinting();
    // printingMode 1 or 2.
    static bool isAnyPrinting();
};

} // namespace kv

Q_DECLARE_METATYPE(kv::SettleOutcome::Store)
