// The desktop welcome page, shown until the restaurant has signed up: sign up, log in or watch
// the demonstration.
#pragma once

#include "shell/screens/sign_in_form.h"

namespace kv {

class dashboardPage : public LoginListeningPage {
    Q_OBJECT
public:
    explicit dashboardPage(QWidget* parent = nullptr);
};

} // namespace kv
