// The sign-in form state of the owner and staff sign-in pages.
#pragma once

#include <QObject>
#include <QString>

namespace kv {

class LoginProvider : public QObject {
    Q_OBJECT
public:
    explicit LoginProvider(QObject* parent = nullptr) : QObject(parent) {}

    QString emailText() const { return m_emailText; }
    QString passwordText() const { return m_passwordText; }
    QString userNameText() const { return m_userNameText; }
    QString userPasswordText() const { return m_userPasswordText; }
    bool isPasswordHidden() const { return m_passwordHidden; }

signals:
    void changed();

private:
    QString m_emailText;
    QString m_passwordText;
    QString m_userNameText;
    QString m_userPasswordText;
    bool m_passwordHidden = true;
};

} // namespace kv
