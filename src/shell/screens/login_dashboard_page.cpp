/*
 * Sets the desktop role choice beside the left pane, both held by one widget that becomes the
 * listening page's content.
 */
#include "shell/screens/login_dashboard_page.h"

#include "shell/screens/sign_in_left_pane.h"
#include "shell/screens/welcome_contents.h"

namespace kv {

LoginDashboardPage::LoginDashboardPage(QWidget* parent) : LoginListeningPage(parent) {
    setObjectName(QStringLiteral("LoginDashboardPage"));
    auto* content = new QWidget;
    SignInLeftPane::splitPage(content, roleChoiceColumn(this, false));
    setContent(content);
}

} // namespace kv
