/*
 * Builds the split welcome page, where the left pane and the desktop column share one widget set
 * as the content.
 */
#include "shell/screens/dashboard_page.h"

#include "shell/screens/sign_in_left_pane.h"
#include "shell/screens/welcome_contents.h"

namespace kv {

dashboardPage::dashboardPage(QWidget* parent) : LoginListeningPage(parent) {
    setObjectName(QStringLiteral("dashboardPage"));
    auto* content = new QWidget;
    SignInLeftPane::splitPage(content, welcomeColumn(this, false));
    setContent(content);
}

} // namespace kv
