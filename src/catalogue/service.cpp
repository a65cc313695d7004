#include "catalogue/service.h"

#include "foundation/app_pref.h"

namespace kv {

Service::Service() : m_shopId(AppPref::getShopId().value_or(QString())) {}

} // namespace kv
