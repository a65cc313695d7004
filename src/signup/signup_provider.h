// The owner sign-up form's state, with its own e-mail-code step.
#pragma once

#include "signup/otp_verification_provider.h"

#include <QObject>
#include <QString>

namespace kv {

class signupProvider : public QObject {
    Q_OBJECT
public:
    explicit signupProvider(QObject* parent = nullptr) : QObject(parent) {}

    QString restaurantName() const { return m_restaurantName; }
    QString email() const { return m_email; }
    QString phone() const { return m_phone; }
    // Its own, not the application-wide one.
    otpVerificationProvider& otpVerification() { return m_otpVerification; }

signals:
    void changed();

private:
    QString m_restaurantName;
    QString m_email;
    QString m_phone;
    otpVerificationProvider m_otpVerification;
};

} // namespace kv
