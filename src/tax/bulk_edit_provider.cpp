#include "tax/bulk_edit_provider.h"

#include "foundation/app_pref.h"

namespace kv {

BulkEditProvider::BulkEditProvider(QObject* parent)
    : QObject(parent), m_shopId(AppPref::getShopId().value_or(QString())) {}

} // namespace kv
