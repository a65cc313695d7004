// Fixed request addresses of the second back end's dashboard service.
#pragma once

#include <QString>

namespace kv {

class UrlPath {
public:
    // Second back end base + "/api/" + "DashboardMaster/".
    static QString dashboardMaster();
    // dashboardMaster() + "GetDashboardSetupStatus"; callers add "shop_id" with
    // BackendUrls::withQuery and read the data through GetApiService::dataFromGetNewAPI.
    static QString getDashboardSetupStatus();
};

} // namespace kv
