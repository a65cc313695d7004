/*
 * Sets up the shared sign-in page for staff, desktop layout.
 */
#include "shell/screens/cashier_login_page.h"

namespace kv {

CashierLoginPage::CashierLoginPage(QWidget* parent) : SignInPage(SignInKind::Staff, false, parent) {
    setObjectName(QStringLiteral("CashierLoginPage"));
}

} // namespace kv
