// The phone owner sign-up page: a coloured band with the back arrow under a white sheet that
// scrolls the sign-up form.
#pragma once

#include <QWidget>

class QScrollArea;

namespace kv {

class SignUpForm;
class signupProvider;

class SignUpM : public QWidget {
    Q_OBJECT
public:
    // On the application-wide signupProvider.
    explicit SignUpM(QWidget* parent = nullptr);

    SignUpForm* form() const { return m_form; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    signupProvider& m_signup;
    QWidget* m_band;
    QWidget* m_sheet;
    SignUpForm* m_form;
};

} // namespace kv
