// What the report page tests share: shop 101 on the local back end with its report pages, the
// owner homes as named stand-ins, a window with a route stack, and the desktop web windows
// replaced by a record of the addresses they were asked to open.
#pragma once

#include "screen_sizes_fixture.h"

#include "foundation/app_pref.h"
#include "foundation/web_engine_setup.h"
#include "local_backend/report_endpoints.h"
#include "reports/report_table.h"
#include "reports/screens/reports_page.h"
#include "reports/screens/reports_page_m.h"
#include "reports/screens/reports_page_tiles.h"
#include "reports/screens/web_view_page.h"
#include "reports/screens/web_window_factory.h"
#include "support/event_turns.h"
#include "support/owner_page_run.h"

// Debian's Qt WebEngine 6.4 frees an object of its engine with a smaller sized delete than it
// was made with whenever a page's contents are torn down; AddressSanitizer's check for exactly
// that is off in the programs that run the engine, every other check stays on. (Defined here:
// each test program includes this header from its one source file.)
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}

namespace reportstest {

using kvtest::t;

using reportsizes::phoneSize;
inline constexpr QSize desktopSize = kvtest::OwnerPageRun::desktopSize;

enum class Layout { Desktop, Phone };

struct ReportsRun : kvtest::OwnerPageRun {
    QList<QUrl> windows; // each desktop window asked for, in order

    ReportsRun() {
        kvtest::installReportPages(backend);
        startBackend();
        kv::WebWindowFactory::setOpener([this](const QUrl& address) { windows << address; });
    }
    ~ReportsRun() override {
        kv::WebWindowFactory::setOpener({});
        closeDown();
    }

    kv::ReportsMenuView* openMenu(Layout layout, Qt::LayoutDirection direction = Qt::LeftToRight,
                                  QWidget* below = nullptr) {
        if (layout == Layout::Phone) return open<kv::ReportsPageM>(phoneSize, direction, below);
        return open<kv::ReportsPage>(desktopSize, direction, below);
    }
    // The address a report is expected at, the shop id given as it must arrive encoded.
    QString reportAddress(const QString& path, const QString& encodedShopId) const {
        return backend.baseUrl() + t("/ReportsWebView/") + path + t("?ShopId=") + encodedShopId;
    }
    kv::ReportTile* tile(const QString& path) const {
        return shown<kv::ReportTile>(t("reportTile_") + path);
    }
    kv::WebViewPage* topWebViewPage() const {
        kv::Route* top = window.navigator()->topRoute();
        return top ? qobject_cast<kv::WebViewPage*>(top->widget()) : nullptr;
    }
};

} // namespace reportstest
