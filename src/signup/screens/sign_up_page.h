// The desktop owner sign-up page.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class SignUpPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit SignUpPage(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("SignUpPage"), parent) {}
};

} // namespace kv
