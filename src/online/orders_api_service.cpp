#include "online/orders_api_service.h"

#include "foundation/app_pref.h"

namespace kv {

OrdersApiService::OrdersApiService(QObject* parent)
    : QObject(parent), m_shopId(AppPref::getShopId().value_or(QString())) {}

} // namespace kv
