// The password step of the owner sign-up: the two password texts with their visibility and error
// flags, and the password request with everything that follows it up to the owner sign-in.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace kv {

// What the step does to the window once its answers arrive. The screens library supplies it, so
// the step needs no widgets; it is made from the pressing page at the start of a request and must
// stay safe to use after that page has gone.
class SetPasswordView {
public:
    virtual ~SetPasswordView() = default;
    // The toolkit's plain snack bar over the window.
    virtual void showSnackBar(const QString& message) = 0;
    // Closes the step's e-mail sheet if it is still open, and nothing else.
    virtual void closeEmailSheet() = 0;
    // The owner sign-in page of the layout of this moment becomes the only page.
    virtual void openOwnerSignInAlone() = 0;
};

using SetPasswordViewFactory = std::function<std::unique_ptr<SetPasswordView>(QWidget* context)>;

// Pages bind their two fields to password() and confirmPassword() through passwordTyped() and
// confirmPasswordTyped(), and redraw on changed(). The password lives only here and in the
// request: it is never stored and never reaches a diagnostic line.
class SetPasswordProvider : public QObject {
    Q_OBJECT
public:
    explicit SetPasswordProvider(QObject* parent = nullptr);
    ~SetPasswordProvider() override;

    bool passwordVisible() const { return m_passwordVisible; }
    bool confirmPasswordVisible() const { return m_confirmPasswordVisible; }
    bool confirmPasswordErrorVisible() const { return m_confirmPasswordErrorVisible; }
    QString password() const { return m_password; }
    QString confirmPassword() const { return m_confirmPassword; }
    // nullopt: no error; a text (the empty one included): the field is in its error state.
    std::optional<QString> errorMessage() const { return m_errorMessage; }

    // Each stores its value and announces a change.
    void changePasswordVisiblity();
    void changeConfirmPasswordVisiblity();
    void enableConfirmPasswordErrorVisible();
    void disableConfirmPasswordErrorVisible();
    void setPassword(const QString& password);
    void setConfirmPassword(const QString& confirmPassword);
    void setErrorMessage(std::optional<QString> message);

    // What typing does in either layout. A password of 1 to 5 characters puts the field in its
    // error state, 6 or more clear it, and emptying the field leaves the state as it was; the
    // confirmation shows the mismatch flag while it is non-empty and differs from the password.
    void passwordTyped(const QString& text);
    void confirmPasswordTyped(const QString& text);
    // Whether "GET STARTED FOR FREE" may send the request: equal and non-empty texts.
    bool canSubmit() const;

    // True while a password request and the steps after it run.
    bool isUpdating() const { return m_updating; }
    // The password request and everything after it. A press while one runs returns at once.
    // A refused or failed request shows "Network problem try again" and stores nothing; once it
    // succeeded the step runs to its end, whatever the shop-details and status reads give.
    QCoro::Task<Status> updateRestaurantPassword(QWidget* context);
    void startUpdateRestaurantPassword(QWidget* context);
    // The shop-details request: the answer's "data" text. A refused answer is the error
    // "Failed to load..!!"; data that is no text is an error too.
    static QCoro::Task<Result<QString>> getRestaurantDetail(QString shopId);
    // Hands the stored "shopId" to the registered objects that serve one shop, then starts the
    // new shop's category list.
    void setShopId();

    // The screens library installs the view maker; every provider made later starts with it.
    // Without one the step still stores its state but shows nothing.
    static void setDefaultViewFactory(SetPasswordViewFactory factory);
    void setViewFactory(SetPasswordViewFactory factory) { m_viewFactory = std::move(factory); }

    static QString networkProblemText() { return QStringLiteral("Network problem try again"); }

signals:
    void changed();

private:
    std::unique_ptr<SetPasswordView> viewFor(QWidget* context) const;

    bool m_passwordVisible = false;
    bool m_confirmPasswordVisible = false;
    bool m_confirmPasswordErrorVisible = false;
    QString m_password;
    QString m_confirmPassword;
    std::optional<QString> m_errorMessage;
    bool m_updating = false;
    SetPasswordViewFactory m_viewFactory;
};

} // namespace kv
