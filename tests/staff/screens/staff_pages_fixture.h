// What the staff page and add-dialog tests share: shop 101 on the local back end with its staff
// service scripted per test, AdminProvider registered as the application registers it, a fixed
// clock, the owner homes as named stand-ins, and a window with a route stack and a captured toast
// queue.
#pragma once

#include "staff/admin_provider.h"
#include "staff/staff_helper.h"
#include "support/event_turns.h"
#include "support/owner_page_run.h"

#include <nlohmann/json.hpp>

namespace stafftest {

using Json = nlohmann::ordered_json;

using kvtest::t;

inline const QString listPath = t("/api/UserMaster/GetAllPOSUserforShop");
inline const QString rolesPath = t("/api/UserMaster/GetAllPOSUserType");
inline const QString insertPath = t("/api/UserMaster/InsertPOSUser");
inline const QString checkPath = t("/api/UserMaster/CheckPOSUsername");

inline constexpr QSize phoneSize{390, 844};
inline constexpr QSize desktopSize = kvtest::OwnerPageRun::desktopSize;

inline QDateTime fixedNow() {
    return kvtest::OwnerPageRun::fixedNow();
}

// A staff-list entry as the service sends it; a null type leaves "user_type" out.
inline Json member(int id, const char* userName, const char* first, const char* last,
                   const Json& type) {
    Json entry = {{"id", id},
                  {"user_name", userName},
                  {"first_name", first},
                  {"last_name", last},
                  {"email_id", ""},
                  {"password", "1234"},
                  {"user_mobile_no", "9876543210"}};
    if (!type.is_null()) entry["user_type"] = type;
    return entry;
}

inline Json roles(std::initializer_list<std::pair<int, const char*>> entries) {
    Json list = Json::array();
    for (const auto& [id, name] : entries)
        list.push_back({{"id", id}, {"type_name", name}});
    return list;
}

inline kvtest::Answer staffList(const Json& list) {
    return kvtest::Answer::json(kvtest::newApiEnvelope(list));
}

struct StaffRun : kvtest::OwnerPageRun {
    StaffRun() {
        kv::staff::selectedRole().clear();
        startBackend();
        backend.setAnswer(listPath, staffList(Json::array()));
        backend.setAnswer(rolesPath, staffList(roles({{1, "Cashier"}, {2, "Waiter"}})));
        backend.setAnswer(checkPath, kvtest::Answer::json(
                                         kvtest::apiEnvelope(nullptr, "Username is available...")));
        backend.setAnswer(insertPath,
                          kvtest::Answer::json(kvtest::apiEnvelope(nullptr, "Inserted")));
        registry->add<kv::AdminProvider>(t("AdminProvider"));
    }
    ~StaffRun() override {
        closeDown();
        kv::staff::selectedRole().clear();
    }

    kv::AdminProvider& provider() { return kv::AppRegistry::get<kv::AdminProvider>(); }
};

} // namespace stafftest
