// The desktop order history of the ordering body. Until the history is built it shows its name and
// the way back to the order screen.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class OrderDetails : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OrderDetails(QWidget* parent = nullptr);
};

} // namespace kv
