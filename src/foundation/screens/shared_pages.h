// The pages of other areas that the foundation's shared screens open, filled in by the
// application.
#pragma once

#include <QWidget>

#include <functional>

namespace kv {

class Navigator;

// The log-out confirmation, the owner footer, the language page, the sign-in shell, the table
// card, the cashier frames' actions and the online-orders screen open pages that live in areas
// built on top of theirs (the role choice, the homes, a new root, sign-up, reports, the owner's
// catalogue, staff and tax pages, the phone cart, the help page, the staff dashboard). The
// application installs their makers at start; until then make() answers null and the caller
// stays where it is.
class SharedPages {
public:
    enum class Page {
        RoleChoice,      // LoginScreenM / LoginDashboardPage
        OwnerHome,       // AdminDashboardPage (the desktop owner pages' footer)
        CashierHome,     // HomePageM / HomePage
        Root,            // a new MyApp, which builds itself in the stored language
        OwnerPanelPhone, // AdminPanelM, the phone owner home
        SignUp,          // SignUpM / SignUpPage
        ForgotPassword,  // ForgotPasswordPageM / ForgotPasswordPage
        DeleteAccount,   // DeleteAccountM
        Reports,         // ReportsPageM / ReportsPage
        Inventory,       // InventoryHomePageM / InventoryHomePage
        ManageMenu,      // ManageMenu (desktop owner pages)
        ManageStaff,     // ManageStaff
        TaxSettings,     // TaxHomePage
        PhoneCart,       // ViewOrderM, the phone cart page
        Help,            // SupportPage, the help and contact page
        StaffDashboard,  // UserDashboardPage, the desktop staff dashboard
        SelectServices,  // SelectServicesPage, the set-up checklist's service choice
        SetPassword,     // SetPasswordPage, sign-up's last step, with its own state
        Count_           // the number of pages above; not a page
    };
    // Given whether the phone layout applies.
    using Maker = std::function<QWidget*(bool phone)>;

    static void set(Page page, Maker maker);
    static bool has(Page page);
    static QWidget* make(Page page, bool phone);
    // The navigator's top page gives way to a fresh page of that kind; without a maker installed
    // (a test's window) the page stays. Answers whether it was replaced.
    static bool replaceCurrentPage(Navigator* navigator, Page page, bool phone);
    // Forgets every maker (tests).
    static void reset();
};

} // namespace kv
