// The phone page that settles a home-delivery cart, with its address, through the phone settle
// form.
#pragma once

#include "foundation/screens/placeholder_page.h"

namespace kv {

class DeliverySettleOrderM : public PlaceholderPage {
    Q_OBJECT
public:
    explicit DeliverySettleOrderM(QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("DeliverySettleOrderM"), parent) {}
};

} // namespace kv
