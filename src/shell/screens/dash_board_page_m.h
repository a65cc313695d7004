// The phone welcome page, shown until the restaurant has signed up; its back gesture asks whether
// to close the application.
#pragma once

#include "shell/screens/sign_in_form.h"

namespace kv {

class Route;

class DashBoardPageM : public LoginListeningPage {
    Q_OBJECT
public:
    explicit DashBoardPageM(QWidget* parent = nullptr);

private:
    QPointer<Route> m_exitDialog;
};

} // namespace kv
