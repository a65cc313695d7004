/*
 * Sets up the shared sign-in page for the owner, phone layout.
 */
#include "shell/screens/admin_login_screen_m.h"

namespace kv {

AdminLoginScreenM::AdminLoginScreenM(QWidget* parent)
    : SignInPage(SignInKind::Owner, true, parent) {
    setObjectName(QStringLiteral("AdminLoginScreenM"));
}

} // namespace kv
