// The phone staff sign-in: user name and numeric PIN in one column.
#pragma once

#include "shell/screens/sign_in_form.h"

namespace kv {

class CashierLoginScreen : public SignInPage {
    Q_OBJECT
public:
    explicit CashierLoginScreen(QWidget* parent = nullptr);
};

} // namespace kv
