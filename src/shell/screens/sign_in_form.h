// What the welcome, role-choice and sign-in pages share: the page that yields to the busy
// animation, the fields bound to the sign-in state, the owner and staff forms, and navigation.
#pragma once

#include "shell/screens/remembered_login_sheet.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QStackedLayout;

namespace kv {

class LoginProvider;
class TextFieldModel;

class SignInNavigation {
public:
    // Puts `next` in the place of the route that holds `self` (the pages beneath stay); deletes
    // `next` when `self` lies in no navigator. A null `next` changes nothing.
    static void replaceOwnPage(QWidget* self, QWidget* next);
    // Pushes `next` above the route that holds `self`.
    static void pushPage(QWidget* self, QWidget* next);
};

// The sign-in pages' filled or outlined button.
QPushButton* signInButton(const QString& label, const QColor& fill, const QColor& labelColor,
                          const QColor& outline = QColor(), int outlineWidth = 1);
// The product logo of the forms.
QWidget* signInLogo(int size);

// A page drawn inside a listener of LoginProvider: while its busy flag is on it shows only the
// shared busy animation, otherwise its content.
class LoginListeningPage : public QWidget {
    Q_OBJECT
public:
    bool isShowingLoader() const;

protected:
    explicit LoginListeningPage(QWidget* parent);
    void setContent(QWidget* content);
    static LoginProvider& provider();

private:
    void refresh();
    QStackedLayout* m_stack;
    QWidget* m_loader;
    QWidget* m_content = nullptr;
};

// A labelled, outlined text field whose text is one of LoginProvider's texts: every edit writes
// it back and announces a change, and the field follows the text when it changes elsewhere. A
// password field hides its text while the provider's password-hidden flag is on and carries the
// eye button that flips that flag.
class SignInField : public QWidget {
    Q_OBJECT
public:
    SignInField(const QString& name, const QString& label, const QString& hint,
                TextFieldModel& model, bool password, bool digitsOnly, QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }
    void setError(const QString& message);
    QString error() const;

signals:
    // A press in the field.
    void tapped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followProvider();

    QPointer<TextFieldModel> m_model;
    QLineEdit* m_edit;
    QLabel* m_error;
    QAction* m_eye = nullptr;
    bool m_password;
};

// The owner or staff sign-in form of either layout.
class SignInForm : public QWidget {
    Q_OBJECT
public:
    SignInForm(SignInKind kind, bool phone, QWidget* parent = nullptr);

    // The owner e-mail check: the text must begin with name@label.letters (ASCII only).
    static bool isValidEmail(const QString& text);

    SignInField* nameField() const { return m_name; }
    SignInField* passwordField() const { return m_password; }
    bool rememberMe() const;

private:
    void login();
    bool validate();
    void openRemembered();
    void back();
    void forgotPassword();

    SignInKind m_kind;
    bool m_phone;
    SignInField* m_name;
    SignInField* m_password;
    QCheckBox* m_rememberMe;
};

// A sign-in page: the form, scrolling, beside the left pane on the desktop or alone on a phone;
// the phone page's back gesture closes it, uncovering the role choice.
class SignInPage : public LoginListeningPage {
    Q_OBJECT
public:
    SignInForm* form() const { return m_form; }

protected:
    SignInPage(SignInKind kind, bool phone, QWidget* parent);

private:
    SignInForm* m_form;
};

} // namespace kv
