#include "foundation/url_path.h"

#include "foundation/backend_urls.h"

namespace kv {

// Built at each use rather than cached: the base address is a setting, and caching it would
// pin whatever the setting held at the first call (tests point it at a new port each time).
QString UrlPath::dashboardMaster() {
    return BackendUrls::addressText(Backend::Second, QStringLiteral("/api/DashboardMaster/"));
}

QString UrlPath::getDashboardSetupStatus() {
    return dashboardMaster() + QStringLiteral("GetDashboardSetupStatus");
}

} // namespace kv
