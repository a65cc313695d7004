// The forgotten-password pages: the desktop one here, the phone one in forgot_password_page_m.h,
// and what both share.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QStackedLayout;

namespace kv {

class signupProvider;

// Shows the sign-up state's forgotten-password form, or only a spinner while its request runs.
// The form is checked when SEND is pressed, never while typing; the state holds the text and the
// busy flag, so the page holds nothing of its own.
class ForgotPasswordBase : public QWidget {
    Q_OBJECT
public:
    QLineEdit* emailField() const { return m_field; }
    // The validator's message while it shows; empty otherwise.
    QString errorText() const;
    bool isShowingLoader() const;
    // SEND: an empty field is refused; any other text is sent as typed.
    void send();

protected:
    explicit ForgotPasswordBase(QWidget* parent);
    // The layout's form, shown while no request runs.
    void setForm(QWidget* form);
    // The field and its error line, for the form.
    QWidget* makeField();
    QLabel* makeLine(const QString& text, const char* name);
    // The two lines under the picture, close together.
    QWidget* makeLines(bool wrap);
    signupProvider& provider() const { return m_provider; }

private:
    bool validate();
    void refresh();

    signupProvider& m_provider;
    QStackedLayout* m_stack;
    QWidget* m_loader;
    QWidget* m_form = nullptr;
    QLineEdit* m_field = nullptr;
    QLabel* m_error = nullptr;
};

// Beside the sign-in pane; BACK puts a fresh desktop owner sign-in in its place.
class ForgotPasswordPage : public ForgotPasswordBase {
    Q_OBJECT
public:
    explicit ForgotPasswordPage(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_fieldBox = nullptr;
};

} // namespace kv
