// The desktop cashier frame: the order-taking page or the printer settings in its body.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class HomePage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit HomePage(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("HomePage"), parent) {}
};

} // namespace kv
