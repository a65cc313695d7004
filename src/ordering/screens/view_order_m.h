// The phone cart page.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class ViewOrderM : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ViewOrderM(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("ViewOrderM"), parent) {}
};

} // namespace kv
