/*
 * Builds the shared order status drop-down with its second argument fixed to true.
 */
#include "online/screens/custom_drop_down_button_m.h"

namespace kv {

CustomDropDownButtonM::CustomDropDownButtonM(OnlineOrder order, bool details, QWidget* parent)
    : OrderStatusDropDown(std::move(order), true, details, parent) {}

} // namespace kv
