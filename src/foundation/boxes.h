// The application's nine boxes: opening them all at start-up, and the accessors of the login,
// logo and view-details boxes.
#pragma once

#include "foundation/box.h"
#include "foundation/box_records.h"
#include "foundation/result.h"

#include <QString>

namespace kv {

class Boxes {
public:
    // Box names as the application spells them (the store lower-cases them).
    static QString offlineHiveDatabase() { return QStringLiteral("offlineHiveDatabase"); }
    static QString offlineStaffDatabase() { return QStringLiteral("OfflineStaffDatabase"); }
    static QString offlineOrderListDatabase() { return QStringLiteral("OfflineOrderListDatabase"); }
    static QString offlineTableListDatabase() { return QStringLiteral("offlineTableListDatabase"); }
    static QString offlinePastOrderListDatabase() {
        return QStringLiteral("offlinePastOrderListDatabase");
    }
    static QString offlineSaveAdminLoginData() {
        return QStringLiteral("offlineSaveAdminLoginData");
    }
    static QString offlineSaveCashierWaiterLoginData() {
        return QStringLiteral("offlineSaveCashierWaiterLoginData");
    }
    static QString offlineSaveShopLogo() { return QStringLiteral("offlineSaveShopLogo"); }
    static QString offlineViewDetailsData() { return QStringLiteral("offlineViewDetailsData"); }
    // The key of the one menu record.
    static QString offlineMenuKey() { return QStringLiteral("offlineMenu"); }

    // Start-up: makes `dataFolder` the store's home, registers the nine record adapters and
    // opens the nine boxes, each in the application's fixed order; the boxes of orders, tables
    // and remembered logins open durable. The first failure ends it.
    static Status openAll(const QString& dataFolder);

    static Result<TypedBox<ShopLogo>> getShopLogo();
    static Result<TypedBox<SaveAdminLoginData>> getAdminLoginData();
    static Result<TypedBox<SaveCashierWaiterLoginData>> getCashierWaiterLoginData();
    static Result<TypedBox<ViewDetailsData>> getViewDetailsData();
};

} // namespace kv
