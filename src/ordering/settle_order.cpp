#include "ordering/settle_order.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/general_provider.h"
#include "foundation/json_decode.h"
#include "history/order_details_provider.h"
#include "menu/menu_screen_provider.h"
#include "menu/order_write_failure.h"
#include "ordering/checkout_texts.h"
#include "printing/printer_provider.h"
#include "tables/tables_provider.h"

#include <QDebug>

#include <optional>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

using namespace checkout;

// Texts are made outside the coroutines: the compiler cannot build a QStringLiteral inside one.
QString past() {
    return QStringLiteral("Past");
}
QString active() {
    return QStringLiteral("Active");
}
QString staffUserName() {
    return AppPref::textOrNull(AppPref::getUserName());
}

// Checked by insertIntoPastOrderDatabase as well; the bill needs the decoded map.
Json decodedOrder(const QString& text) {
    Json order = decodeJsonOrDiscarded(text);
    return order.is_object() ? order : Json::object();
}

void forgetSelectedOrder() {
    AppPref::setSelectedOrderObj(QString());
    AppPref::setSelectedOrderId(QString());
    AppPref::setSelectedKotId(QString());
}

void startUploadWhenOnline(MenuScreenProvider& hub, SettleOutcome& out) {
    if (!AppRegistry::get<GeneralProvider>().isOnline()) return;
    hub.startSyncCurrentOrder(out.orderNumber);
    out.uploadStarted = true;
}

// The settled order's record is written before anything else changes, so a refused order leaves
// the cart, the table and the open order as they were. The refusal says why: an order that is
// not there, or one the store could not keep, which is still where it was.
std::optional<QString> storeSettled(MenuScreenProvider& hub, const QString& number,
                                    const QString& orderText, OrderWriteFailure::OrderStays where) {
    const Status stored =
        hub.insertIntoPastOrderDatabase(number, orderText, staffUserName(), false);
    if (stored) return std::nullopt;
    qDebug() << "SettleOrder: nothing settled:" << stored.errorMessage();
    return OrderWriteFailure::text(stored, where, QuickSettle::noOrderText());
}

QCoro::Task<SettleOutcome> settleTable(QWidget* context, MenuScreenProvider& hub) {
    auto& tables = AppRegistry::get<TablesProvider>();
    const QString table = hub.selectedTableNumber();
    if (!tables.getTableStatus(table))
        co_return SettleOutcome::refused(QuickSettle::noTableRecordText());
    const Result<int> drawn = hub.getOrderId();
    if (!drawn) co_return SettleOutcome::refused(drawn.errorMessage());
    const QString number = QString::number(drawn.value());

    // The bill carries the table's own number, drawn with its first KOT.
    const bool automatic = QuickSettle::isAutomaticPrinting();
    const QString tableOrderNumber = tables.getTableActiveOrderId(table);
    Json bill;
    if (automatic) {
        Result<Json> built = tables.getFinalOrderObj(table, true, false);
        if (!built) co_return SettleOutcome::refused(QuickSettle::noTableRecordText());
        bill = std::move(built).value();
    }
    if (const auto refused = storeSettled(hub, number, AppPref::getSelectedOrderObj(),
                                          OrderWriteFailure::OrderStays::OnTable))
        co_return SettleOutcome::refused(*refused);

    SettleOutcome out;
    out.path = SettleOutcome::Path::Table;
    out.storedIn = SettleOutcome::Store::SettledOrders;
    out.orderNumber = number;
    out.tableNumber = table;
    QStringList touched = AppPref::getOfflineTableList();
    touched.removeAll(table);
    AppPref::setOfflineTableList(touched);
    startUploadWhenOnline(hub, out);
    if (automatic) {
        out.print = SettleOutcome::Print::Bill;
        co_await AppRegistry::get<PrinterProvider>().printBill(context, tableOrderNumber, bill,
                                                               true);
    } else {
        out.completedStatus = past();
    }
    if (Status freed = tables.updateTableInfo(table); !freed)
        qDebug() << "SettleOrder: the table was not freed:" << freed.errorMessage();
    forgetSelectedOrder();
    hub.updateSelectedOrderMethod(takeAway());
    hub.updateSelectedTableNumber(QString());
    QuickSettle::finishCart(hub);
    co_return out;
}

QCoro::Task<SettleOutcome> settleOpenOrder(QWidget* context, MenuScreenProvider& hub,
                                           bool delivery) {
    const QString number = AppPref::getSelectedOrderId();
    const QString orderText = AppPref::getSelectedOrderObj();
    if (const auto refused =
            storeSettled(hub, number, orderText, OrderWriteFailure::OrderStays::InActiveOrders))
        co_return SettleOutcome::refused(*refused);

    SettleOutcome out;
    out.path = delivery ? SettleOutcome::Path::OpenDelivery : SettleOutcome::Path::OpenTakeAway;
    out.storedIn = SettleOutcome::Store::SettledOrders;
    out.orderNumber = number;
    startUploadWhenOnline(hub, out);
    if (QuickSettle::isAutomaticPrinting()) {
        out.print = SettleOutcome::Print::Bill;
        const Json bill = decodedOrder(orderText);
        co_await AppRegistry::get<PrinterProvider>().printBill(context, number, bill, true);
    }
    // A delivery order always ends in the completion dialog; a take-away one only when its bill
    // was not printed.
    if (delivery) {
        out.toast = QuickSettle::orderPlacedText();
        out.completedStatus = past();
    } else if (out.print == SettleOutcome::Print::None) {
        out.completedStatus = past();
    }
    forgetSelectedOrder();
    QuickSettle::finishCart(hub);
    co_return out;
}

QCoro::Task<SettleOutcome> settleNewCart(QWidget* context, MenuScreenProvider& hub, bool delivery) {
    if (hub.cartItemList().isEmpty())
        co_return SettleOutcome::refused(QuickSettle::cartEmptyText());
    const Result<int> drawn = hub.getOrderId();
    if (!drawn) co_return SettleOutcome::refused(drawn.errorMessage());
    const QString number = QString::number(drawn.value());
    const Json order = hub.getOrderObj();
    const Result<QString> kot = co_await hub.insertIntoOfflineOrderList(number, order, true);
    if (!kot) {
        qDebug() << "SettleOrder: the cart was not stored:" << kot.errorMessage();
        co_return SettleOutcome::refused(failedToPlaceText());
    }

    SettleOutcome out;
    out.path = delivery ? SettleOutcome::Path::NewDelivery : SettleOutcome::Path::NewTakeAway;
    out.storedIn = SettleOutcome::Store::OpenOrders;
    out.orderNumber = number;
    out.kotId = kot.value();
    out.cartOrder = order;
    out.fillsHolder = true;
    // Automatic mode prints a take-away cart at once; manual mode leaves its bill and KOT to the
    // completion dialog. A delivery cart is printed in either mode.
    const bool print = delivery ? QuickSettle::isAnyPrinting() : QuickSettle::isAutomaticPrinting();
    if (print) {
        out.print = SettleOutcome::Print::BillAndKot;
        co_await AppRegistry::get<PrinterProvider>().printWithDevice(context, order, number,
                                                                     out.kotId);
    }
    if (delivery)
        out.toast = QuickSettle::orderPlacedText();
    else if (!print)
        out.completedStatus = active();
    QuickSettle::finishCart(hub);
    co_return out;
}

} // namespace

QCoro::Task<SettleOutcome> SettleOrder::settle(QWidget* context) {
    auto& hub = AppRegistry::get<MenuScreenProvider>();
    const QString method = hub.selectedOrderMethod();
    const bool orderSelected = !AppPref::getSelectedOrderId().isEmpty();
    if (method == dineIn()) {
        if (hub.selectedTableNumber().isEmpty()) {
            SettleOutcome out;
            out.path = SettleOutcome::Path::NoTable;
            out.banner = selectTableText();
            co_return out;
        }
        // A table cart never placed has no order in "selectedOrderObj": it is settled the way
        // the quick settle settles a table.
        if (hub.oldKotList().isEmpty() && !hub.cartItemList().isEmpty())
            co_return co_await QuickSettle::settleTableCart(context);
        co_return co_await settleTable(context, hub);
    }
    if (method == takeAway()) {
        if (orderSelected) co_return co_await settleOpenOrder(context, hub, false);
        co_return co_await settleNewCart(context, hub, false);
    }
    if (method == homeDelivery()) {
        if (orderSelected) co_return co_await settleOpenOrder(context, hub, true);
        co_return co_await settleNewCart(context, hub, true);
    }
    co_return SettleOutcome::refused(QuickSettle::noOrderText());
}

} // namespace kv
