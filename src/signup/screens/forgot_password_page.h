// The desktop forgotten-password page.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class ForgotPasswordPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ForgotPasswordPage(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("ForgotPasswordPage"), parent) {}
};

} // namespace kv
