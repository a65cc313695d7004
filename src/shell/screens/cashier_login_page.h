// The desktop staff sign-in: user name and numeric PIN beside the sign-in pane.
#pragma once

#include "shell/screens/sign_in_form.h"

namespace kv {

class CashierLoginPage : public SignInPage {
    Q_OBJECT
public:
    explicit CashierLoginPage(QWidget* parent = nullptr);
};

} // namespace kv
