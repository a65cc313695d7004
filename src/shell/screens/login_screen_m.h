// The phone role choice: owner or staff sign-in; its back gesture asks whether to close the
// application.
#pragma once

#include <QPointer>
#include <QWidget>

namespace kv {

class Route;

// Unlike the desktop role choice it does not follow the sign-in's busy flag.
class LoginScreenM : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreenM(QWidget* parent = nullptr);

private:
    QPointer<Route> m_exitDialog;
};

} // namespace kv
