/*
 * Turns the three sign-in flags into one choice and keeps the matching page in a widget's layout.
 * build() reads the choice from the preferences, and the subclass's makePage supplies the widget.
 */
#include "app/landing_page.h"

#include "foundation/app_pref.h"
#include "shell/screens/admin_dashboard_page.h"
#include "shell/screens/dashboard_page.h"
#include "shell/screens/home_page.h"
#include "shell/screens/login_dashboard_page.h"

#include <QVBoxLayout>

namespace kv {

// Earlier flags win: without a finished sign-up even a set isAdminLogin gives Welcome, and with
// all three set the result is OwnerHome.
LandingChoice landingChoice(std::optional<bool> isSignUpDone, std::optional<bool> isAdminLogin,
                            std::optional<bool> isUserLogin) {
    if (!isSignUpDone.value_or(false)) return LandingChoice::Welcome;
    if (isAdminLogin.value_or(false)) return LandingChoice::OwnerHome;
    return isUserLogin.value_or(false) ? LandingChoice::CashierHome : LandingChoice::RoleChoice;
}

LandingChoice currentLandingChoice() {
    return landingChoice(AppPref::getIsSignUpDone(), AppPref::getIsAdminLogin(),
                         AppPref::getIsUserLogin());
}

// Does not call build(): makePage is pure virtual here, so each subclass calls it from its own
// constructor.
LandingComponent::LandingComponent(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void LandingComponent::build() {
    const LandingChoice choice = currentLandingChoice();
    // m_choice starts as Welcome, so without the m_page test a first build that calls for Welcome
    // would show nothing.
    if (m_page && choice == m_choice) return;
    QWidget* page = makePage(choice);
    if (m_page) {
        layout()->replaceWidget(m_page, page);
        delete m_page;
    } else {
        layout()->addWidget(page);
    }
    m_page = page;
    m_choice = choice;
}

LandingPage::LandingPage(QWidget* parent) : LandingComponent(parent) {
    setObjectName(QStringLiteral("LandingPage"));
    build();
}

QWidget* LandingPage::makePage(LandingChoice choice) {
    switch (choice) {
    case LandingChoice::Welcome:
        return new dashboardPage(this);
    case LandingChoice::OwnerHome:
        return new AdminDashboardPage(this);
    case LandingChoice::CashierHome:
        return new HomePage(this);
    case LandingChoice::RoleChoice:
        break;
    }
    return new LoginDashboardPage(this);
}

} // namespace kv
