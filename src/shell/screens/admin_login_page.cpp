/*
 * Sets up the shared sign-in page for the owner, desktop layout.
 */
#include "shell/screens/admin_login_page.h"

namespace kv {

AdminLoginPage::AdminLoginPage(QWidget* parent) : SignInPage(SignInKind::Owner, false, parent) {
    setObjectName(QStringLiteral("AdminLoginPage"));
}

} // namespace kv
