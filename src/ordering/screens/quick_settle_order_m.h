// The phone page that quick-settles the cart through the phone settle form.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class QuickSettleOrderM : public PlaceholderPage {
    Q_OBJECT
public:
    explicit QuickSettleOrderM(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("QuickSettleOrderM"), parent) {}
};

} // namespace kv
