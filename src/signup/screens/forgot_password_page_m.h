// The phone forgotten-password page.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class ForgotPasswordPageM : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ForgotPasswordPageM(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("ForgotPasswordPageM"), parent) {}
};

} // namespace kv
