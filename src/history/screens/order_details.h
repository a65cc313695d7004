// The desktop order history of the ordering body.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class OrderDetails : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OrderDetails(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("OrderDetails"), parent) {}
};

} // namespace kv
