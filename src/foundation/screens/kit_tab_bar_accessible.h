// The interface the kit gives a tab bar: its tabs report which one is selected (Qt 6.4's own
// report none), and a tab's action is a click on it.
#pragma once

class QAccessibleInterface;
class QTabBar;

namespace kv {

namespace KitAccessible {

QAccessibleInterface* tabBarInterface(QTabBar* bar);
bool isTabBarInterface(QAccessibleInterface* access);

} // namespace KitAccessible

} // namespace kv
