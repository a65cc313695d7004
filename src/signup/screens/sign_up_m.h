// The phone owner sign-up page.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class SignUpM : public PlaceholderPage {
    Q_OBJECT
public:
    explicit SignUpM(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("SignUpM"), parent) {}
};

} // namespace kv
