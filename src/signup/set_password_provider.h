// The password step's state of the owner sign-up.
#pragma once

#include <QObject>
#include <QString>

namespace kv {

class SetPasswordProvider : public QObject {
    Q_OBJECT
public:
    explicit SetPasswordProvider(QObject* parent = nullptr) : QObject(parent) {}

    bool isPasswordHidden() const { return m_isPasswordHidden; }
    bool isConfirmHidden() const { return m_isConfirmHidden; }
    bool isLoading() const { return m_isLoading; }
    QString password() const { return m_password; }
    QString confirmPassword() const { return m_confirmPassword; }

signals:
    void changed();

private:
    bool m_isPasswordHidden = false;
    bool m_isConfirmHidden = false;
    bool m_isLoading = false;
    QString m_password;
    QString m_confirmPassword;
};

} // namespace kv
