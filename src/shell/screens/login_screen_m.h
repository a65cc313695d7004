// The phone role choice: owner or staff sign-in.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class LoginScreenM : public PlaceholderPage {
    Q_OBJECT
public:
    explicit LoginScreenM(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("LoginScreenM"), parent) {}
};

} // namespace kv
