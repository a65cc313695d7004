/*
 * Chooses the message for a failed order write: a refusal by the store gets a text saying where
 * the order remains, and any other failure keeps the caller's own message.
 */
#include "menu/order_write_failure.h"

#include "foundation/app_localizations.h"

namespace kv {

QString OrderWriteFailure::text(const Error& failure, OrderStays where, const QString& otherwise) {
    if (failure.kind != ErrorKind::NotStored) return otherwise;
    const AppLocalizations* texts = AppLocalizations::of();
    switch (where) {
    case OrderStays::InCart:
        return texts->text(u"Failed to place order");
    case OrderStays::OnTable:
        return texts->text(u"The order could not be saved. It is still on its table.");
    case OrderStays::InActiveOrders:
        return texts->text(u"The order could not be saved. It is still in Active Orders.");
    // Falls out to the return below, which gives the function a result on every path.
    case OrderStays::AsItWas:
        break;
    }
    return texts->text(u"The change could not be saved. The order is as it was.");
}

} // namespace kv
