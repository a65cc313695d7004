// The e-mail-code step's state of the owner sign-up.
#pragma once

#include <QObject>

namespace kv {

class otpVerificationProvider : public QObject {
    Q_OBJECT
public:
    explicit otpVerificationProvider(QObject* parent = nullptr) : QObject(parent) {}

signals:
    void changed();
};

} // namespace kv
