// The desktop role choice: owner or staff sign-in.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class LoginDashboardPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit LoginDashboardPage(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("LoginDashboardPage"), parent) {}
};

} // namespace kv
