#include "foundation/boxes.h"

#include "foundation/box_record_adapters.h"
#include "foundation/box_store.h"

#include <tuple>

namespace kv {

Status Boxes::openAll(const QString& dataFolder) {
    BoxStore& store = BoxStore::instance();
    store.setHome(dataFolder);
    for (const auto& adapter : boxRecordAdapters()) {
        // A second start-up in one process (tests) finds its adapters already in place.
        if (store.isAdapterRegistered(adapter->typeId())) continue;
        if (auto s = store.registerAdapter(adapter); !s) return s;
    }
    // Open and settled orders, the tables and the remembered logins exist nowhere else until
    // they are uploaded, so a power cut must not take them; the rest comes back from the back
    // end and is not worth a flush per write.
    constexpr auto durable = BoxDurability::Durable;
    constexpr auto buffered = BoxDurability::Buffered;
    const std::tuple<QString, int, BoxDurability> boxes[] = {
        {offlineHiveDatabase(), OfflineMenuDataModel::kTypeId, buffered},
        {offlineStaffDatabase(), OfflineStaffDetails::kTypeId, buffered},
        {offlineOrderListDatabase(), OfflineActiveOrderListModel::kTypeId, durable},
        {offlineTableListDatabase(), OfflineTableListModel::kTypeId, durable},
        {offlinePastOrderListDatabase(), OfflinePastOrdersListModel::kTypeId, durable},
        {offlineSaveAdminLoginData(), SaveAdminLoginData::kTypeId, durable},
        {offlineSaveCashierWaiterLoginData(), SaveCashierWaiterLoginData::kTypeId, durable},
        {offlineSaveShopLogo(), ShopLogo::kTypeId, buffered},
        {offlineViewDetailsData(), ViewDetailsData::kTypeId, buffered},
    };
    for (const auto& [name, typeId, durability] : boxes) {
        auto opened = store.openBox(name, typeId, durability);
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
