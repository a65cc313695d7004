// The phone inventory page.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class InventoryHomePageM : public PlaceholderPage {
    Q_OBJECT
public:
    explicit InventoryHomePageM(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("InventoryHomePageM"), parent) {}
};

} // namespace kv
