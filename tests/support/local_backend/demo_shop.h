// The small demo shop the standalone local back end serves, so the app can be tried offline.
#pragma once

#include "support/local_backend/login_endpoints.h"

#include <QList>
#include <QString>

namespace kvtest {

class LocalBackend;

// The demo shop's accounts: the owner, an enabled cashier and a disabled staff member.
OwnerLogin demoOwner();
StaffLogin demoCashier();
StaffLogin demoDisabledStaff();
// The demo shop's id as the back ends send it, and its tables.
nlohmann::ordered_json demoShopId();
QList<QString> demoTables();
// A web order of the demo shop as the order-management service sends it.
nlohmann::ordered_json demoWebOrder(int orderId);

// Each endpoint of the demo shop is one line in demo_shop.cpp; features add theirs there. The
// services it makes (sign-in, order upload) are children of the back end.
void installDemoShop(LocalBackend& backend);

} // namespace kvtest
