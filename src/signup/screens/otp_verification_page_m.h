// The phone e-mail code page of the owner sign-up.
#pragma once

#include "signup/screens/otp_verification_page.h"

namespace kv {

// Looks up the application-wide sign-up state.
class OtpVerificationPageM : public OtpVerificationBase {
    Q_OBJECT
public:
    explicit OtpVerificationPageM(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_header = nullptr;
};

} // namespace kv
