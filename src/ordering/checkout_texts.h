// The order types and the messages the checkout steps share. Functions rather than constants: a
// coroutine body cannot hold a QStringLiteral, so the coroutines call these.
#pragma once

#include "foundation/app_localizations.h"

#include <QString>

namespace kv::checkout {

inline QString takeAway() {
    return QStringLiteral("Take Away");
}
inline QString dineIn() {
    return QStringLiteral("Dine In");
}
inline QString homeDelivery() {
    return QStringLiteral("Home Delivery");
}
inline QString selectTableText() {
    return AppLocalizations::of()->text(u"Please Select Table Number");
}
inline QString failedToPlaceText() {
    return AppLocalizations::of()->text(u"Failed to place order");
}

} // namespace kv::checkout
