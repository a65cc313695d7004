// The phone forgotten-password page, pushed over the phone owner sign-in.
#pragma once

#include "signup/screens/forgot_password_page.h"

namespace kv {

// A coloured header with the back arrow and heading, the card with the form from 17 % of the
// height; leaving is by the back arrow or the system's back.
class ForgotPasswordPageM : public ForgotPasswordBase {
    Q_OBJECT
public:
    explicit ForgotPasswordPageM(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_header = nullptr;
    QWidget* m_field = nullptr;
    QWidget* m_send = nullptr;
};

} // namespace kv
