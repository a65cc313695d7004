// The staff form's state: whether the typed user name is being checked and whether it is taken.
#pragma once

#include <QObject>

namespace kv {

class AdminProvider : public QObject {
    Q_OBJECT
public:
    explicit AdminProvider(QObject* parent = nullptr) : QObject(parent) {}

    bool isCheckingUserName() const { return m_isCheckingUserName; }
    bool isUserNameTaken() const { return m_isUserNameTaken; }

signals:
    void changed();

private:
    bool m_isCheckingUserName = false;
    bool m_isUserNameTaken = false;
};

} // namespace kv
