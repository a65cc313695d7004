// The desktop owner sign-in: e-mail and password beside the sign-in pane.
#pragma once

#include "shell/screens/sign_in_form.h"

namespace kv {

class AdminLoginPage : public SignInPage {
    Q_OBJECT
public:
    explicit AdminLoginPage(QWidget* parent = nullptr);
};

} // namespace kv
