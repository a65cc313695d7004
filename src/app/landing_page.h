// The desktop start page and what both layouts' start pages share: shows, in its own place, the
// page the sign-in flags call for.
#pragma once

#include <QWidget>

#include <optional>

namespace kv {

enum class LandingChoice { Welcome, OwnerHome, CashierHome, RoleChoice };

// An absent flag counts as false.
LandingChoice landingChoice(std::optional<bool> isSignUpDone, std::optional<bool> isAdminLogin,
                            std::optional<bool> isUserLogin);
// The choice for the flags in the preferences now.
LandingChoice currentLandingChoice();

// Watches no flags: a change of them shows at the next build().
class LandingComponent : public QWidget {
    Q_OBJECT
public:
    // Reads the flags again and shows the page they call for, keeping the page already shown
    // when the choice is the same.
    void build();
    QWidget* page() const { return m_page; }
    LandingChoice choice() const { return m_choice; }

protected:
    explicit LandingComponent(QWidget* parent);
    virtual QWidget* makePage(LandingChoice choice) = 0;

private:
    QWidget* m_page = nullptr;
    LandingChoice m_choice = LandingChoice::Welcome;
};

// Desktop: dashboardPage, AdminDashboardPage, HomePage, LoginDashboardPage.
class LandingPage : public LandingComponent {
    Q_OBJECT
public:
    explicit LandingPage(QWidget* parent = nullptr);

protected:
    QWidget* makePage(LandingChoice choice) override;
};

} // namespace kv
