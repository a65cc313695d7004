// Stand-in until the status control is built.
#include "online/screens/custom_drop_down_button.h"

namespace kv {
namespace desktop {
CustomDropDownButton::CustomDropDownButton(OnlineOrder, QWidget* parent) : QWidget(parent) {}
} // namespace desktop
namespace phone {
CustomDropDownButton::CustomDropDownButton(OnlineOrder, bool, QWidget* parent) : QWidget(parent) {}
} // namespace phone
} // namespace kv
