/*
 * Voids one line of a KOT, or the whole order behind it, and lets go of the order being taken.
 * CardKotLogic::isOrderNumbered() splits the work: numbered orders go to the menu provider, the
 * others to the tables provider. voidItem() does its own release first, while voidOrder() does
 * none, so its caller runs releaseForOrderVoid() beforehand.
 */
#include "history/kot_void.h"

#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/box.h"
#include "history/card_kot_logic.h"
#include "history/order_details_provider.h"
#include "menu/cart_line.h"
#include "menu/menu_screen_provider.h"
#include "tables/tables_provider.h"

#include <QDebug>

#include <functional>

namespace kv {

using Json = nlohmann::ordered_json;

std::optional<Status> KotVoid::voidItem(MenuScreenProvider& hub, TablesProvider& tables,
                                        const Json& entry, const CartLine& line, int position) {
    // The release is not taken back: the selection and cart stay empty even when the void below
    // returns nothing or its write fails.
    AppPref::setSelectedOrderId(QString());
    AppPref::setSelectedOrderObj(QString());
    hub.updateSelectedTableNumber(QString());
    hub.clearCartItems();
    hub.updateSelectedOrderMethod(QStringLiteral("Take Away"));

    const QString method = CardKotLogic::text(entry, "delivery_method");
    const QString kot = CardKotLogic::text(entry, "kot_no");
    const QString status = CardKotLogic::text(entry, "order_status");
    const QString name = line.orderItemName();
    if (CardKotLogic::isOrderNumbered(method)) {
        // The provider is looked up when the callback runs, so the callback holds no pointer to
        // it.
        const std::function<void()> refresh = [] {
            AppRegistry::get<OrderDetailsProvider>().initActiveOrdersList();
        };
        return hub.deleteOrderItem(refresh, CardKotLogic::text(entry, "order_id"), name, status,
                                   kot, position);
    }
    const QString table = CardKotLogic::text(entry, "table_no");
    // Stays null when the table, its list or the KOT is not found, and then voidedKotTotal() has
    // no number to work from.
    Json storedTotal;
    if (const auto record = tables.tableBox().get(BoxKey(table));
        record && record->kotList.is_array()) {
        // The search runs to the end, so if two KOTs carry the same number the later one's total
        // is used.
        for (const Json& tableKot : record->kotList)
            if (tableKot.is_object() && CardKotLogic::text(tableKot, "kot") == kot)
                storedTotal = tableKot.value("orderTotalAmount", Json());
    }
    const std::optional<QString> total = CardKotLogic::voidedKotTotal(storedTotal, line);
    // A KOT without a readable total would be stored with a made-up one: it is left alone.
    if (!total) {
        qDebug() << "Item void: no readable total for KOT" << kot << "of table" << table;
        return std::nullopt;
    }
    // The total passed on is that of this KOT after the subtraction, not the table's.
    return tables.deleteDineInOrderItem(table, name, kot, CardKotLogic::text(entry, "date_time"),
                                        *total, status, position);
}

void KotVoid::releaseForOrderVoid(MenuScreenProvider& hub) {
    AppPref::setSelectedOrderId(QString());
    AppPref::setSelectedOrderObj(QString());
    hub.updateSelectedTableNumber(QString());
    hub.updateSelectedOrderMethod(QStringLiteral("Take Away"));
    hub.clearCartItems();
}

Status KotVoid::voidOrder(MenuScreenProvider& hub, TablesProvider& tables, const Json& entry) {
    const QString orderId = CardKotLogic::text(entry, "order_id");
    const Status voided =
        CardKotLogic::isOrderNumbered(CardKotLogic::text(entry, "delivery_method"))
            ? hub.voidOfflineOrder(orderId)
            : tables.updateTableInfo(CardKotLogic::text(entry, "table_no"));
    // The number stays listed while the store still holds its order.
    if (voided.errorKind() != ErrorKind::NotStored) {
        QStringList orderIds = AppPref::getOfflineOrderIdList();
        // Removes one occurrence and does nothing when the number is not listed. A table order's
        // number is taken off in the same way.
        orderIds.removeOne(orderId);
        AppPref::setOfflineOrderIdList(orderIds);
    }
    return voided;
}

} // namespace kv
