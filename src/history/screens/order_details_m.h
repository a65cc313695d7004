// The phone order history, second tab of the phone ordering body.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class OrderDetailsM : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OrderDetailsM(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("OrderDetailsM"), parent) {}
};

} // namespace kv
