/*
 * Sets up the shared sign-in page for staff, phone layout.
 */
#include "shell/screens/cashier_login_screen.h"

namespace kv {

CashierLoginScreen::CashierLoginScreen(QWidget* parent)
    : SignInPage(SignInKind::Staff, true, parent) {
    setObjectName(QStringLiteral("CashierLoginScreen"));
}

} // namespace kv
