// The phone tax settings home, opened over the phone owner home.
#pragma once

#include "tax/screens/tax_home_page.h"

namespace kv {

class CashierDrawer;

// Object names: "taxMAppBar", "drawerButton", the drawer's "taxDrawerHome", "taxDrawerSync",
// "taxDrawerLogout".
class TaxHomePageM : public TaxHomeView {
    Q_OBJECT
public:
    explicit TaxHomePageM(QWidget* parent = nullptr);

    CashierDrawer* drawer() const { return m_drawer; }

private:
    CashierDrawer* m_drawer = nullptr;
};

} // namespace kv
