// The phone owner sign-in: e-mail and password in one scrolling column.
#pragma once

#include "shell/screens/sign_in_form.h"

namespace kv {

class AdminLoginScreenM : public SignInPage {
    Q_OBJECT
public:
    explicit AdminLoginScreenM(QWidget* parent = nullptr);
};

} // namespace kv
