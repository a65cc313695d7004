#include "online/online_ordering_provider.h"

#include "foundation/app_pref.h"

namespace kv {

OnlineOrderingProvider::OnlineOrderingProvider(QObject* parent)
    : QObject(parent), m_shopId(AppPref::getShopId().value_or(QString())) {}

} // namespace kv
