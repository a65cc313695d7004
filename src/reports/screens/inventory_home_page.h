// The desktop inventory page.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class InventoryHomePage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit InventoryHomePage(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("InventoryHomePage"), parent) {}
};

} // namespace kv
