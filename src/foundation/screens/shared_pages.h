// The pages of other areas that the foundation's shared screens open, filled in by the
// application.
#pragma once

#include <QWidget>

#include <functional>

namespace kv {

// The log-out confirmation, the owner footer and the language page open the role choice, the
// owner home, the cashier home and a new root, which live in areas built on top of this one. The
// application installs their makers at start; until then make() answers null and the caller
// stays where it is.
class SharedPages {
public:
    enum class Page {
        RoleChoice,  // LoginScreenM / LoginDashboardPage
        OwnerHome,   // AdminDashboardPage (the desktop owner pages' footer)
        CashierHome, // HomePageM / HomePage
        Root,        // a new MyApp, which builds itself in the stored language
    };
    // Given whether the phone layout applies.
    using Maker = std::function<QWidget*(bool phone)>;

    static void set(Page page, Maker maker);
    static bool has(Page page);
    static QWidget* make(Page page, bool phone);
    // Forgets every maker (tests).
    static void reset();
};

} // namespace kv
