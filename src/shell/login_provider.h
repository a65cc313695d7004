// The sign-in state: the owner and staff sign-in fields, the busy and password-hidden flags, the
// owner, staff and demonstration sign-ins with the offline staff fallback, and remembered logins.
#pragma once

#include "foundation/answer_bound.h"
#include "foundation/async_task.h"
#include "foundation/text_field_model.h"
#include "shell/login_view.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

class QWidget;

namespace kv {

// Pages bind their fields to the four texts and redraw on changed(); while isLoading() is on they
// show only the busy animation. The sign-ins take the calling page for navigation, dialogs and
// toasts; pages start them and do not wait (the start... forms).
class LoginProvider : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit LoginProvider(QObject* parent = nullptr);
    ~LoginProvider() override;

    TextFieldModel& adminEmailController() { return m_adminEmailController; }
    TextFieldModel& adminPasswordController() { return m_adminPasswordController; }
    TextFieldModel& cashierNameController() { return m_cashierNameController; }
    TextFieldModel& cashierPasswordController() { return m_cashierPasswordController; }
    bool isLoading() const { return m_isLoading; }
    bool isPasswordHidden() const { return m_isPasswordHidden; }
    // One sign-in at a time: any sign-in started while this is on returns at once.
    bool isSignInRunning() const { return m_signInRunning; }

    // Owner sign-in with the two owner texts.
    QCoro::Task<void> loginButtonOnclick(QWidget* context, bool rememberMe);
    // Staff sign-in with the two staff texts, falling back to the last online staff sign-in of
    // this device when the server cannot be reached.
    QCoro::Task<void> userLoginButtonOnclick(QWidget* context, bool rememberMe);
    // Sign-in with the demonstration staff account of the installation settings.
    QCoro::Task<void> demoLoginButtonOnclick(QWidget* context);
    // The same, started without waiting; a press while a sign-in runs is ignored.
    void startLogin(QWidget* context, bool rememberMe);
    void startUserLogin(QWidget* context, bool rememberMe);
    void startDemoLogin(QWidget* context);

    // Remembered logins: the current owner (staff) texts, added once per user whatever the
    // letter case.
    void insertIntoOfflineLoginDatabase();
    void insertIntoOfflineCashierLoginDatabase();

    void showPasswordText();
    void onTextChanged() { emit changed(); }

    // The screens library installs the maker of the views sign-ins report to; every provider
    // made later starts with it. Without one a sign-in still stores its state but shows nothing.
    static void setDefaultViewFactory(LoginViewFactory factory);
    void setViewFactory(LoginViewFactory factory) { m_viewFactory = std::move(factory); }
    // The time "login_datetime" is taken from (tests).
    void setClock(Clock clock) { m_clock = std::move(clock); }

signals:
    void changed();

private:
    struct RunningMark;
    enum class StaffOutcome { SignedIn, Refused, Disabled, Failed, Gone };
    // How the staff request ended, and for a Failed one, why.
    struct StaffAttempt {
        StaffOutcome outcome = StaffOutcome::Failed;
        RequestFailure failure = RequestFailure::Unreadable;
    };

    std::unique_ptr<LoginView> viewFor(QWidget* context) const;
    void setLoading(bool on);
    // The offline fallback of the staff sign-in, after the server could not be used.
    void staffOfflineFallback(LoginView& view, const QString& userName, const QString& password,
                              RequestFailure failure);
    // The staff request up to the stored sign-in state (shared by staff and demonstration).
    QCoro::Task<StaffAttempt> signInStaff(QString userName, QString password, bool demo);
    // A refused or disabled staff account: ends the busy state and says so; true when it was one.
    bool reportStaffRefusal(LoginView& view, StaffOutcome outcome);
    // A staff or demonstration sign-in that went through: the inputs emptied, the cashier frame
    // opened, and the shop's tables fetched in the background.
    void openCashierHome(LoginView& view);
    void rememberOwner(const QString& email, const QString& password);
    void rememberCashier(const QString& userName, const QString& password);
    static bool offlineStaffLoginAccepted(const QString& typedName, const QString& typedPassword);

    TextFieldModel m_adminEmailController;
    TextFieldModel m_adminPasswordController;
    TextFieldModel m_cashierNameController;
    TextFieldModel m_cashierPasswordController;
    bool m_isLoading = false;
    bool m_isPasswordHidden = true;
    bool m_signInRunning = false;
    LoginViewFactory m_viewFactory;
    Clock m_clock;
};

} // namespace kv
