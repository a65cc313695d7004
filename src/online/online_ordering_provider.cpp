#include "online/online_ordering_provider.h"

#include "foundation/app_pref.h"

namespace kv {

OnlineOrderingProvider::OnlineOrderingProvider(QObject* parent)
    : QObject(parent), m_shopId(AppPref::getShopId().value_or(QString())) {}

void OnlineOrderingProvider::setNewOrders(nlohmann::ordered_json orders) {
    m_newOrders = orders.is_array() ? std::move(orders) : nlohmann::ordered_json::array();
    emit changed();
}

} // namespace kv
