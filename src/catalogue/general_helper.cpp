#include "catalogue/general_helper.h"

#include "foundation/app_pref.h"

namespace kv {

GeneralHelper::GeneralHelper(QObject* parent)
    : QObject(parent), m_shopId(AppPref::getShopId()) {}

} // namespace kv
