/*
 * Stores the cart as an order that is already settled, prints it when a printing mode is on, then
 * empties the cart. settle() handles a take-away cart itself and hands a dine-in cart to
 * settleTableCart(); both run the same stages: refuse, draw an order number, store, print, reset
 * the selection, finishCart(). A failure up to and including the store returns a refused outcome
 * and leaves the cart alone. Both read the cart from the shared MenuScreenProvider, so the reset
 * has to stay behind the last use of its data.
 */
#include "ordering/quick_settle.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/number_text.h"
#include "history/order_details_provider.h"
#include "menu/menu_screen_provider.h"
#include "menu/order_records.h"
#include "ordering/checkout_decisions.h"
#include "ordering/checkout_texts.h"
#include "printing/printer_provider.h"
#include "tables/tables_provider.h"

#include <QDebug>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

using namespace checkout;

// Texts are made outside the coroutines: the compiler cannot build a QStringLiteral inside one.
QString available() {
    return QStringLiteral("Available");
}
// The open order in the cart must be settled first; a new cart would be lost with it.
QString clearNewCartText() {
    return AppLocalizations::of()->text(u"Please clear New cart to settle order") +
           QStringLiteral("!");
}
// The replace handler swaps invalid UTF-8 for the replacement character, where the default handler
// would throw in the middle of a settle. The indent of -1 keeps the JSON on one line.
QString taxesText(const QList<OrderTaxLine>& taxes) {
    return QString::fromStdString(
        toJsonList(taxes).dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace

// The cart is emptied only here, once something is stored.
void QuickSettle::finishCart(MenuScreenProvider& hub) {
    hub.clearCartItems();
    clearInputs(hub);
    hub.resetAll();
    AppRegistry::get<OrderDetailsProvider>().initActiveOrdersList();
}

void QuickSettle::clearInputs(MenuScreenProvider& hub) {
    // The composed mobile goes with the fields, so the next cart never carries this customer's.
    CheckoutDecisions::clearCustomerInputs(hub);
    hub.clearKeypadInputString();
    hub.updatePaymentMethodSelected(111);
}

bool QuickSettle::isAutomaticPrinting() {
    return AppPref::getPrintingMode() == 2;
}

// With any other mode both settles skip the print and leave the outcome's print at None.
bool QuickSettle::isAnyPrinting() {
    const auto mode = AppPref::getPrintingMode();
    return mode == 1 || mode == 2;
}

QCoro::Task<SettleOutcome> QuickSettle::settle(QWidget* context) {
    auto& hub = AppRegistry::get<MenuScreenProvider>();
    const QString method = hub.selectedOrderMethod();
    // Tested before the method, so an empty cart gets this text whatever the order method is.
    if (hub.cartItemList().isEmpty()) co_return SettleOutcome::refused(cartEmptyText());
    if (method == dineIn()) co_return co_await settleTableCart(context);
    if (method == homeDelivery()) co_return SettleOutcome::refused(deliveryNotQuickText());
    if (method != takeAway()) co_return SettleOutcome::refused(noOrderText());
    if (!AppPref::getSelectedOrderId().isEmpty())
        co_return SettleOutcome::refused(clearNewCartText());

    // Drawn only after the checks above, so a cart refused by them takes no order number.
    const Result<int> drawn = hub.getOrderId();
    if (!drawn) co_return SettleOutcome::refused(drawn.errorMessage());
    const QString number = QString::number(drawn.value());
    // Built while the cart is still full; it is both what gets stored and the fallback for the
    // bill.
    const Json order = hub.getOrderObj();
    const Result<QString> kot = co_await hub.insertIntoOfflineOrderList(number, order, true);
    if (!kot) {
        qDebug() << "QuickSettle: the cart was not stored:" << kot.errorMessage();
        co_return SettleOutcome::refused(failedToPlaceText());
    }

    SettleOutcome out;
    out.path = SettleOutcome::Path::NewTakeAway;
    out.storedIn = SettleOutcome::Store::OpenOrders;
    out.orderNumber = number;
    out.kotId = kot.value();
    if (isAnyPrinting()) {
        // The stored order, its KOT lines merged and totals recomputed, is what the bill shows.
        Result<Json> stored = hub.getFinalTakeAwayOrderObj(number, true);
        // If the stored order cannot be read back, the cart's own order is printed: the merged
        // lines are lost, but not the bill.
        const Json printed = stored ? std::move(stored).value() : order;
        out.print = SettleOutcome::Print::BillAndKot;
        // Awaited, so the cart is cleared and the toast handed back only when the print task has
        // finished.
        co_await AppRegistry::get<PrinterProvider>().printWithDevice(context, printed, number,
                                                                     out.kotId);
    }
    out.toast = orderPlacedText();
    hub.updateSelectedTableNumber(QString());
    hub.updateSelectedOrderMethod(takeAway());
    QuickSettle::finishCart(hub);
    co_return out;
}

QCoro::Task<SettleOutcome> QuickSettle::settleTableCart(QWidget* context) {
    auto& hub = AppRegistry::get<MenuScreenProvider>();
    auto& tables = AppRegistry::get<TablesProvider>();
    const QString table = hub.selectedTableNumber();
    // Repeated from settle(), because the amount-to-pay settle enters here without passing through
    // it.
    if (hub.cartItemList().isEmpty()) co_return SettleOutcome::refused(cartEmptyText());
    if (table.isEmpty()) co_return SettleOutcome::refused(selectTableText());
    const std::optional<QString> status = tables.getTableStatus(table);
    if (!status) co_return SettleOutcome::refused(noTableRecordText());
    // A table that has an order already would lose the cart if it were cleared without storing.
    if (*status != available()) co_return SettleOutcome::refused(tableTakenText());

    const Result<int> drawn = hub.getOrderId();
    if (!drawn) co_return SettleOutcome::refused(drawn.errorMessage());
    const QString number = QString::number(drawn.value());
    // The customer's name, mobile and e-mail are read from the inputs at this point, so nothing
    // may clear them earlier.
    const Result<QString> kot = tables.updateOrderListIntoOfflineTableList(
        table, OrderKot::linesText(hub.cartItemList()), numberQText(hub.cartTotalAmount()),
        taxesText(hub.cartTaxList()), hub.customerNameController().text(), number,
        hub.customerMobileWithCode(), hub.customerEmailController().text(), true);
    if (!kot) {
        qDebug() << "QuickSettle: the table's KOT was not stored:" << kot.errorMessage();
        co_return SettleOutcome::refused(failedToPlaceText());
    }

    SettleOutcome out;
    out.path = SettleOutcome::Path::NewTableCart;
    out.storedIn = SettleOutcome::Store::Table;
    out.orderNumber = number;
    out.tableNumber = table;
    out.kotId = kot.value();
    if (isAnyPrinting()) {
        Result<Json> built = tables.getFinalOrderObj(table, false, false);
        // The fallback works only because the cart is still full; finishCart() empties it further
        // down.
        const Json printed = built ? std::move(built).value() : hub.getOrderObj();
        out.print = SettleOutcome::Print::BillAndKot;
        co_await AppRegistry::get<PrinterProvider>().printWithDevice(context, printed, number,
                                                                     out.kotId);
    }
    out.toast = orderPlacedText();
    hub.updateSelectedTableNumber(QString());
    // A table cart is not checked for a selected open order as a take-away cart is. A leftover id
    // is dropped here, or settle() would refuse the next take-away cart because of it.
    AppPref::setSelectedOrderId(QString());
    AppPref::setSelectedKotId(QString());
    hub.updateSelectedOrderMethod(takeAway());
    QuickSettle::finishCart(hub);
    co_return out;
}

} // namespace kv
