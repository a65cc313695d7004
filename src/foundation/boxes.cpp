#include "foundation/boxes.h"

#include "foundation/box_record_adapters.h"
#include "foundation/box_store.h"

namespace kv {

Status Boxes::openAll(const QString& dataFolder) {
    BoxStore& store = BoxStore::instance();
    store.setHome(dataFolder);
    for (const auto& adapter : boxRecordAdapters()) {
        // A second start-up in one process (tests) finds its adapters already in place.
        if (store.isAdapterRegistered(adapter->typeId())) continue;
        if (auto s = store.registerAdapter(adapter); !s) return s;
    }
    const std::pair<QString, int> boxes[] = {
        {offlineHiveDatabase(), OfflineMenuDataModel::kTypeId},
        {offlineStaffDatabase(), OfflineStaffDetails::kTypeId},
        {offlineOrderListDatabase(), OfflineActiveOrderListModel::kTypeId},
        {offlineTableListDatabase(), OfflineTableListModel::kTypeId},
        {offlinePastOrderListDatabase(), OfflinePastOrdersListModel::kTypeId},
        {offlineSaveAdminLoginData(), SaveAdminLoginData::kTypeId},
        {offlineSaveCashierWaiterLoginData(), SaveCashierWaiterLoginData::kTypeId},
        {offlineSaveShopLogo(), ShopLogo::kTypeId},
        {offlineViewDetailsData(), ViewDetailsData::kTypeId},
    };
    for (const auto& [name, typeId] : boxes) {
        auto opened = store.openBox(name, typeId);
        if (!opened) return opened.error();
    }
    return {};
}

Result<TypedBox<ShopLogo>> Boxes::getShopLogo() {
    return BoxStore::instance().box<ShopLogo>(offlineSaveShopLogo());
}

Result<TypedBox<SaveAdminLoginData>> Boxes::getAdminLoginData() {
    return BoxStore::instance().box<SaveAdminLoginData>(offlineSaveAdminLoginData());
}

Result<TypedBox<SaveCashierWaiterLoginData>> Boxes::getCashierWaiterLoginData() {
    return BoxStore::instance().box<SaveCashierWaiterLoginData>(
        offlineSaveCashierWaiterLoginData());
}

Result<TypedBox<ViewDetailsData>> Boxes::getViewDetailsData() {
    return BoxStore::instance().box<ViewDetailsData>(offlineViewDetailsData());
}

} // namespace kv
