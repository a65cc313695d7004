// The staff add forms' view of the user-name check: whether one runs and whether the typed name
// is taken. Lives for the whole run, so a taken mark outlasts the form that showed it.
#pragma once

#include <QObject>

namespace kv {

class AdminProvider : public QObject {
    Q_OBJECT
public:
    explicit AdminProvider(QObject* parent = nullptr) : QObject(parent) {}

    bool isCheckingUserName() const { return m_isCheckingUserName; }
    bool isCustomErrorVisible() const { return m_isCustomErrorVisible; }

    // Each sets its flag and announces a change, even when the flag already had that value: the
    // add forms redraw on every announcement.
    void enableCheckingUserNameAvalablity();
    void disableCheckingUserNameAvalablity();
    void enableCustomErrorVisiblity();
    void disableCustomErrorVisiblity();
    // Announces a change and nothing else.
    void disableTypeAheadFormFieldEnable();

signals:
    void changed();

private:
    bool m_isCheckingUserName = false;
    bool m_isCustomErrorVisible = false;
};

} // namespace kv
