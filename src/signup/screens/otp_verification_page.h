// The e-mail code pages of the owner sign-up: desktop and phone.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class signupProvider;

// Given the sign-up form's state.
class OtpVerificationPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OtpVerificationPage(signupProvider& signup, QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("OtpVerificationPage"), parent), m_signup(signup) {}

private:
    signupProvider& m_signup;
};

// Looks up the application-wide sign-up state.
class OtpVerificationPageM : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OtpVerificationPageM(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("OtpVerificationPageM"), parent) {}
};

} // namespace kv
