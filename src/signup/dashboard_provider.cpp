#include "signup/dashboard_provider.h"

#include "foundation/app_pref.h"

namespace kv {

DashboardProvider::DashboardProvider(QObject* parent)
    : QObject(parent), m_shopId(AppPref::getShopId().value_or(QString())) {}

} // namespace kv
