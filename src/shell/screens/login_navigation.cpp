/*
 * Links the login logic to the screens through a LoginView that turns requests into dialogs,
 * toasts and page changes. installLoginNavigation() registers makeLoginView() as LoginProvider's
 * default factory, so it has to run before that default is needed. Each view holds its page,
 * navigator and window through QPointer, because they may be destroyed before a request arrives.
 */
#include "shell/screens/login_navigation.h"

#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/shared_pages.h"
#include "shell/login_provider.h"

#include <QPointer>
#include <QWidget>

namespace kv {
namespace {

class ScreenLoginView final : public LoginView {
public:
    // The navigator and window are looked up now, while the page exists, so they can still serve
    // after it is gone. A null context leaves all three null, and each request then does nothing.
    explicit ScreenLoginView(QWidget* context)
        : m_context(context), m_navigator(context ? Navigator::of(context) : nullptr),
          m_window(context ? context->window() : nullptr) {}

    void showAlert(const QString& title, const QString& message) override {
        if (QWidget* on = anchor()) CustomAlertDialog().showCustomAlertDialog(on, title, message);
    }
    void showSuccessToast(const QString& message) override {
        if (QWidget* on = toastWindow()) CustomToast().showCustomToast(on, message);
    }
    void showFailedToast(const QString& message) override {
        if (QWidget* on = toastWindow()) CustomToast().showFailedCustomToast(on, message);
    }
    void openHome(Home home) override {
        if (!m_navigator) return;
        const bool phone = Responsive::isMobile(m_navigator);
        QWidget* page = home == Home::Owner
                            ? (phone ? SharedPages::make(SharedPages::Page::OwnerPanelPhone, true)
                                     : SharedPages::make(SharedPages::Page::OwnerHome, false))
                            : SharedPages::make(SharedPages::Page::CashierHome, phone);
        // A null page leaves the routes untouched; otherwise the home page takes the place of the
        // whole stack, with no sign-in page beneath it.
        if (page) m_navigator->pushAndRemoveUntil(page, removeAllRoutes);
    }

private:
    // The page itself while it is there: an alert belongs over the page that asked.
    QWidget* anchor() const {
        if (m_context) return m_context;
        if (m_navigator) return m_navigator;
        return m_window;
    }
    // Toasts go to the window: the sign-in page may be gone by the time they show.
    QWidget* toastWindow() const {
        if (m_window) return m_window;
        return m_context;
    }

    QPointer<QWidget> m_context;
    QPointer<Navigator> m_navigator;
    QPointer<QWidget> m_window;
};

} // namespace

std::unique_ptr<LoginView> makeLoginView(QWidget* context) {
    return std::make_unique<ScreenLoginView>(context);
}

void installLoginNavigation() {
    LoginProvider::setDefaultViewFactory(&makeLoginView);
}

} // namespace kv
