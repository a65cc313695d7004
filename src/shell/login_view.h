// What a sign-in does to the page that started it once its answers arrive: alerts, toasts and
// opening the home of the role. The screens library supplies it, so the sign-in logic needs no
// widgets.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace kv {

class LoginView {
public:
    enum class Home {
        Owner,   // AdminDashboardPage on the desktop, AdminPanelM on a phone
        Cashier, // HomePage on the desktop, HomePageM on a phone
    };

    virtual ~LoginView() = default;

    virtual void showAlert(const QString& title, const QString& message) = 0;
    virtual void showSuccessToast(const QString& message) = 0;
    virtual void showFailedToast(const QString& message) = 0;
    // Opens the home as the only page; the layout is decided now, not when the sign-in began.
    virtual void openHome(Home home) = 0;
};

// Made while the calling page is alive, at the start of a sign-in; the view must stay safe to use
// after that page has gone.
using LoginViewFactory = std::function<std::unique_ptr<LoginView>(QWidget* context)>;

} // namespace kv
