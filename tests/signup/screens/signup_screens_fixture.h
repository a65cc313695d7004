// What the password and set-up page tests share: shop 101 on the local back end with the step's
// answers scripted, the state objects registered as the application registers them, the owner
// home as a named stand-in, and a window with a route stack and a captured toast queue.
#pragma once

#include "catalogue/general_helper.h"
#include "foundation/app_registry.h"
#include "shell/login_provider.h"
#include "signup/dashboard_provider.h"
#include "signup/set_password_provider.h"
#include "signup_page_layout.h"
#include "support/event_turns.h"
#include "support/owner_page_run.h"
#include "tax/bulk_edit_provider.h"

#include <nlohmann/json.hpp>

namespace signuptest {

using Json = nlohmann::ordered_json;
using kvtest::Answer;

using kvtest::t;

inline const QString passwordPath = t("/api/KavrelloWD/UpdateFreeRestaurantWebsiteRMS");
inline const QString detailsPath = t("/api/KavrelloWD/GetShopDetailsWDRMS");
inline const QString statusPath = t("/api/DashboardMaster/GetDashboardSetupStatus");
inline const QString businessPath = t("/api/DashboardMaster/SetStoreBusinessType");
inline const QString categoriesPath = t("/api/MenuMaster/GetCategoryShopWise");
inline const QString methodsPath = t("/api/KavrelloWD/GetOrderingMethods");
inline const QString activePath = t("/api/KavrelloWD/GetOrderingMethodForShop");
inline const QString updatePath = t("/api/KavrelloWD/InsertDefaultEntryForShopOrderMethod");

inline Answer firstEnvelope(const Json& data) {
    return Answer::json(kvtest::apiEnvelope(data));
}
inline Answer secondEnvelope(const Json& data) {
    return Answer::json(kvtest::newApiEnvelope(data));
}
// The first back end keeps lists as JSON text inside its envelope's data.
inline Answer listInData(const Json& list) {
    return firstEnvelope(list.dump());
}

struct SignupRun : kvtest::OwnerPageRun {
    SignupRun() {
        startBackend();
        kv::AppPref::setShopLastID(t("77"));
        backend.setAnswer(passwordPath, firstEnvelope("1234|5678"));
        backend.setAnswer(detailsPath, firstEnvelope(R"({"shop_id":1234})"));
        backend.setAnswer(statusPath, secondEnvelope("0|0"));
        backend.setAnswer(businessPath, secondEnvelope("saved"));
        backend.setAnswer(categoriesPath, secondEnvelope(Json::array()));
        registry->add<kv::LoginProvider>(t("LoginProvider"));
        registry->add<kv::GeneralHelper>(t("GeneralHelper"));
        registry->add<kv::BulkEditProvider>(t("BulkEditProvider"));
        registry->add<kv::SetPasswordProvider>(t("SetPasswordProvider"));
        registry->add<kv::DashboardProvider>(t("DashboardProvider"));
    }
    ~SignupRun() override { closeDown(); }

    kv::DashboardProvider& dashboard() { return kv::AppRegistry::get<kv::DashboardProvider>(); }
    // The services page's lists: every method, and the names the shop has switched on.
    void offerMethods(const Json& methods, const Json& active) {
        backend.setAnswer(methodsPath, listInData(methods));
        backend.setAnswer(activePath, listInData(active));
    }
};

} // namespace signuptest
