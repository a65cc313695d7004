// The desktop owner sign-up page: the sign-in pane beside the scrolling sign-up form.
#pragma once

#include <QWidget>

namespace kv {

class SignUpForm;
class signupProvider;

class SignUpPage : public QWidget {
    Q_OBJECT
public:
    // On the application-wide signupProvider.
    explicit SignUpPage(QWidget* parent = nullptr);

    SignUpForm* form() const { return m_form; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    signupProvider& m_signup;
    SignUpForm* m_form;
};

} // namespace kv
