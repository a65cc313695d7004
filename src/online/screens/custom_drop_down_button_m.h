// The phone status control of an in-progress web order, in the phone lists and details page.
#pragma once

#include "online/screens/custom_drop_down_button.h"

namespace kv {

// Works on the nearest OrdersApiService (phoneOrdersService). With `details` set (placed by the
// phone details page) a delivered change replaces that page by its delivered view.
class CustomDropDownButtonM : public OrderStatusDropDown {
    Q_OBJECT
public:
    CustomDropDownButtonM(OnlineOrder order, bool details, QWidget* parent = nullptr);
};

} // namespace kv
