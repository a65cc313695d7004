// The desktop role choice: owner or staff sign-in, beside the sign-in pane.
#pragma once

#include "shell/screens/sign_in_form.h"

namespace kv {

class LoginDashboardPage : public LoginListeningPage {
    Q_OBJECT
public:
    explicit LoginDashboardPage(QWidget* parent = nullptr);
};

} // namespace kv
