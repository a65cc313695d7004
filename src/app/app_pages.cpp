/*
 * Connects the foundation's shared screens to the application's pages and state objects by storing
 * callbacks in static hooks. installAppPages fills the hooks first, then stores one factory under
 * each page key. The state callbacks look the registry up when they run, not when they are stored,
 * so each tests for a current registry before using it. The factories return a new widget without
 * a parent, so whoever asks for a page has to give it an owner.
 */
#include "app/app_pages.h"

#include "app/my_app.h"
#include "catalogue/general_helper.h"
#include "catalogue/screens/admin_panel_m.h"
#include "catalogue/screens/food_type_picker.h"
#include "catalogue/screens/manage_menu.h"
#include "foundation/app_registry.h"
#include "foundation/screens/shared_hooks.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/shop_hand_over.h"
#include "menu/menu_screen_provider.h"
#include "ordering/screens/view_order_m.h"
#include "printing/printer_provider.h"
#include "reports/screens/inventory_home_page.h"
#include "reports/screens/inventory_home_page_m.h"
#include "reports/screens/reports_page.h"
#include "reports/screens/reports_page_m.h"
#include "shell/screens/admin_dashboard_page.h"
#include "shell/screens/home_page.h"
#include "shell/screens/home_page_m.h"
#include "shell/screens/login_dashboard_page.h"
#include "shell/screens/login_navigation.h"
#include "shell/screens/login_screen_m.h"
#include "shell/screens/support_page.h"
#include "shell/screens/user_dashboard_page.h"
#include "signup/dashboard_provider.h"
#include "signup/screens/delete_account_m.h"
#include "signup/screens/forgot_password_page.h"
#include "signup/screens/forgot_password_page_m.h"
#include "signup/screens/select_services_page.h"
#include "signup/screens/set_password_page.h"
#include "signup/screens/sign_up_m.h"
#include "signup/screens/sign_up_page.h"
#include "signup/screens/signup_screen_hooks.h"
#include "signup/set_password_provider.h"
#include "staff/screens/manage_staff.h"
#include "staff/screens/manage_staff_m.h"
#include "tax/bulk_edit_provider.h"
#include "tax/screens/tax_home_page.h"
#include "tax/screens/tax_home_page_m.h"

namespace kv {

namespace {

// The state the foundation's shared screens reach through hooks.
void installSharedHooks() {
    SharedHooks::setClearCart([] {
        // Does nothing without a registry; with one, the lookup makes the provider if nothing has
        // used it yet.
        if (AppRegistry::current()) AppRegistry::get<MenuScreenProvider>().clearCartItems();
    });
    SharedHooks::PrinterStatus printers;
    printers.fetchPrinterList = [] {
        if (AppRegistry::current()) AppRegistry::get<PrinterProvider>().fetchPrinterList();
    };
    // Asks isCreated before get, because get would make the provider just to answer a question.
    // Until something else has made it the answer is false. The registry's null check has to stay
    // first, as the later tests rely on it.
    printers.printersSaved = [] {
        return AppRegistry::current() && AppRegistry::current()->isCreated<PrinterProvider>() &&
               !AppRegistry::get<PrinterProvider>().savedPrinterList().isEmpty();
    };
    // Unlike printersSaved, this makes the provider if need be, since there must be an object to
    // connect to. The receiver is the connection's context, so Qt drops the connection when the
    // receiver is destroyed and the callback cannot outlive it. Without a registry the caller gets
    // an empty connection, which tests false.
    printers.onChanged = [](QObject* receiver, std::function<void()> changed) {
        if (!AppRegistry::current()) return QMetaObject::Connection();
        return QObject::connect(&AppRegistry::get<PrinterProvider>(), &PrinterProvider::changed,
                                receiver, std::move(changed));
    };
    // The struct is moved in whole, so its callbacks must all be set above this line.
    SharedHooks::setPrinterStatus(std::move(printers));
    // Objects not made yet read the new shop when they are made.
    ShopHandOver::install([] {
        AppRegistry* registry = AppRegistry::current();
        if (!registry) return;
        // isCreated keeps the hand-over from making objects: if only DashboardProvider exists, it
        // alone gets setShopId and the other two stay unmade.
        if (registry->isCreated<GeneralHelper>()) AppRegistry::get<GeneralHelper>().setShopId();
        if (registry->isCreated<DashboardProvider>())
            AppRegistry::get<DashboardProvider>().setShopId();
        if (registry->isCreated<BulkEditProvider>())
            AppRegistry::get<BulkEditProvider>().setShopId();
    });
}

} // namespace

void installAppPages() {
    installSharedHooks();
    installFoodTypePickers();
    // Sign-ins open the homes and show their alerts through the pages installed here.
    installLoginNavigation();
    // Sign-up's busy dialog, toasts and password page.
    installSignupScreens();
    using Page = SharedPages::Page;
    // The caller's flag picks the layout: true gives LoginScreenM, false LoginDashboardPage.
    // Factories with an unnamed flag return the same page for both.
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
    // The owner's phone panel needs a key of its own, because OwnerHome returns the desktop page
    // whatever the flag.
    SharedPages::set(Page::OwnerPanelPhone, [](bool) -> QWidget* { return new AdminPanelM; });
    SharedPages::set(Page::SignUp, [](bool phone) -> QWidget* {
        if (phone) return new SignUpM;
        return new SignUpPage;
    });
    SharedPages::set(Page::ForgotPassword, [](bool phone) -> QWidget* {
        if (phone) return new ForgotPasswordPageM;
        return new ForgotPasswordPage;
    });
    SharedPages::set(Page::DeleteAccount, [](bool) -> QWidget* { return new DeleteAccountM; });
    SharedPages::set(Page::Reports, [](bool phone) -> QWidget* {
        if (phone) return new ReportsPageM;
        return new ReportsPage;
    });
    SharedPages::set(Page::Inventory, [](bool phone) -> QWidget* {
        if (phone) return new InventoryHomePageM;
        return new InventoryHomePage;
    });
    SharedPages::set(Page::ManageMenu, [](bool) -> QWidget* { return new ManageMenu; });
    SharedPages::set(Page::ManageStaff, [](bool phone) -> QWidget* {
        if (phone) return new ManageStaffM;
        return new ManageStaff;
    });
    SharedPages::set(Page::TaxSettings, [](bool phone) -> QWidget* {
        if (phone) return new TaxHomePageM;
        return new TaxHomePage;
    });
    SharedPages::set(Page::PhoneCart, [](bool) -> QWidget* { return new ViewOrderM; });
    SharedPages::set(Page::Help, [](bool) -> QWidget* { return new SupportPage; });
    SharedPages::set(Page::StaffDashboard, [](bool) -> QWidget* { return new UserDashboardPage; });
    SharedPages::set(Page::SelectServices, [](bool) -> QWidget* { return new SelectServicesPage; });
    // The page is handed a new SetPasswordProvider, separate from the one in the registry, so
    // state set on the registered object does not reach this page.
    SharedPages::set(Page::SetPassword, [](bool) -> QWidget* {
        return new SetPasswordPage(std::make_unique<SetPasswordProvider>());
    });
}

} // namespace kv
