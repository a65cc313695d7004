// The small demo shop the standalone local back end serves, so the app can be tried offline.
#pragma once

#include "local_backend/login_endpoints.h"

#include <QList>
#include <QString>

namespace kvtest {

class LocalBackend;

// The demo shop's accounts: the owner's sign-in by e-mail, and its staff list of one member of
// each role (owner, manager, cashier, waiter, in that order) and a disabled former waiter.
OwnerLogin demoOwner();
StaffLogin demoOwnerStaff();
StaffLogin demoManager();
StaffLogin demoCashier();
StaffLogin demoWaiter();
StaffLogin demoDisabledStaff();
QList<StaffLogin> demoStaff(); // all five, in the list's order
// The demo shop's id as the back ends send it, and its tables.
nlohmann::ordered_json demoShopId();
QList<QString> demoTables();
// A web order of the demo shop as the order-management service sends it.
nlohmann::ordered_json demoWebOrder(int orderId);

// Each endpoint of the demo shop is one line in demo_shop.cpp; features add theirs there. The
// services it makes (sign-in, staff, sign-up, catalogue, stock, tax settings, order upload, web
// orders) are children of the back end; findChild<StaffService*>() reaches the staff list, and
// findChild<SignupService*>() the sign-up (its mailbox, the shops it made). The tax settings
// hold the registration "GST" / "27AABCU9603R1ZM" and two taxes: "CGST" 2.5 % exclusive (id 1)
// on the tea and the regular pizza, and "VAT" 5 % inclusive (id 2) on the biryani. The stock:
// tea 12, regular pizza 4, biryani 0; coffee and large pizza never stocked (-1).
void installDemoShop(LocalBackend& backend);
// Adds a big shop's menu of that many generated items with pictures (bigShopMenu) after the demo
// shop's own three categories, in at most 47 categories so the counter keeps its "All Items";
// the demo catalogue serves it from the next menu download. After installDemoShop.
void installBigDemoMenu(LocalBackend& backend, int items);

} // namespace kvtest
