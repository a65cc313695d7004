#include "app/app_pages.h"

#include "app/my_app.h"
#include "foundation/screens/shared_pages.h"
#include "shell/screens/admin_dashboard_page.h"
#include "shell/screens/home_page.h"
#include "shell/screens/home_page_m.h"
#include "shell/screens/login_dashboard_page.h"
#include "shell/screens/login_screen_m.h"

namespace kv {

void installAppPages() {
    using Page = SharedPages::Page;
    SharedPages::set(Page::RoleChoice, [](bool phone) -> QWidget* {
        if (phone) return new LoginScreenM;
        return new LoginDashboardPage;
    });
    // The footer belongs to desktop pages only, so the owner home is always the desktop one.
    SharedPages::set(Page::OwnerHome, [](bool) -> QWidget* { return new AdminDashboardPage; });
    SharedPages::set(Page::CashierHome, [](bool phone) -> QWidget* {
        if (phone) return new HomePageM;
        return new HomePage;
    });
    // Without a parent the root builds when first shown, so the window's width decides.
    SharedPages::set(Page::Root, [](bool) -> QWidget* { return new MyApp; });
}

} // namespace kv
