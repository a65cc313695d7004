/*
 * Connects the sign-up providers to the real window by handing them two functions that open and
 * close a spinner dialog, and a factory for the object that shows toasts, the snack bar and the
 * password page. installSignupScreens() stores all three, and the providers call them later. A
 * view is made from the page a request starts on and may outlive that page, so it keeps guarded
 * pointers and checks them at each use.
 */
#include "signup/screens/signup_screen_hooks.h"

#include "foundation/screens/busy_spinner.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/toast_overlay.h"
#include "signup/otp_verification_provider.h"
#include "signup/screens/snack_bar.h"
#include "signup/signup_provider.h"
#include "signup/signup_view.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace kv {
namespace {

// Transparent, no inset, only the white spinner in its centre; no button, no time-out.
QWidget* makeBusyDialog() {
    auto* dialog = new QWidget;
    dialog->setObjectName(QStringLiteral("signupBusyDialog"));
    dialog->setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new BusySpinner(36, Qt::white, dialog);
    spinner->setObjectName(QStringLiteral("signupBusySpinner"));
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return dialog;
}

// Without a navigator for the context the handle comes back empty and no dialog is built.
otpVerificationProvider::DialogHandle openBusyDialog(QWidget* context) {
    Navigator* navigator = Navigator::of(context);
    if (!navigator) return {};
    return navigator->push(makeBusyDialog(), RouteKind::Dialog);
}

// qobject_cast gives null for an empty handle or an object that is no Route, so both cases return
// false.
bool closeBusyDialog(QObject* handle) {
    auto* route = qobject_cast<Route*>(handle);
    return route && route->close();
}

class ScreenSignupView final : public SignupView {
public:
    // Navigator and window are looked up now, while the page exists; a QPointer turns null by
    // itself if its object is destroyed before the answer arrives.
    explicit ScreenSignupView(QWidget* context)
        : m_context(context), m_navigator(context ? Navigator::of(context) : nullptr),
          m_window(context ? context->window() : nullptr) {}

    void showSuccessToast(const QString& message) override {
        if (QWidget* on = toastWindow()) CustomToast().showCustomToast(on, message);
    }
    void showFailedToast(const QString& message) override {
        if (QWidget* on = toastWindow()) CustomToast().showFailedCustomToast(on, message);
    }
    void showSnackBar(const QString& message) override {
        if (QWidget* on = toastWindow()) SnackBar::show(on->window(), message);
    }
    void replaceWithPasswordPage() override {
        if (!m_context || !m_navigator) return;
        Route* own = Navigator::routeOf(m_context);
        // The page is swapped only while its own route is active, so a late answer cannot replace
        // something opened since.
        if (!own || !own->isActive()) return;
        QWidget* page =
            SharedPages::make(SharedPages::Page::SetPassword, Responsive::isMobile(m_navigator));
        if (page) m_navigator->replace(own, page, RouteKind::Page);
    }

private:
    QWidget* toastWindow() const {
        if (m_window) return m_window;
        return m_context;
    }

    QPointer<QWidget> m_context;
    QPointer<Navigator> m_navigator;
    QPointer<QWidget> m_window;
};

} // namespace

void installSignupScreens() {
    otpVerificationProvider::setDialogHooks(&openBusyDialog, &closeBusyDialog);
    signupProvider::setDefaultViewFactory(
        [](QWidget* context) { return std::make_unique<ScreenSignupView>(context); });
}

} // namespace kv
