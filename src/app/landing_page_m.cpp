/*
 * Supplies the phone pages for the choices that LandingComponent makes and swaps.
 */
#include "app/landing_page_m.h"

#include "catalogue/screens/admin_panel_m.h"
#include "shell/screens/dash_board_page_m.h"
#include "shell/screens/home_page_m.h"
#include "shell/screens/login_screen_m.h"

namespace kv {

LandingPageM::LandingPageM(QWidget* parent) : LandingComponent(parent) {
    setObjectName(QStringLiteral("LandingPageM"));
    // Must run in this constructor, where the virtual call already reaches this class's makePage.
    build();
}

QWidget* LandingPageM::makePage(LandingChoice choice) {
    switch (choice) {
    case LandingChoice::Welcome:
        return new DashBoardPageM(this);
    case LandingChoice::OwnerHome:
        return new AdminPanelM(this);
    case LandingChoice::CashierHome:
        return new HomePageM(this);
    case LandingChoice::RoleChoice:
        // Leaves the switch for the final return, so a page comes back on every path.
        break;
    }
    return new LoginScreenM(this);
}

} // namespace kv
