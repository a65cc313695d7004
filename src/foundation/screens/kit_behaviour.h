// What the kit does for every control of the application at once, switched on when the
// application object is made: the accessible interfaces of KitAccessible, and value controls
// that take the mouse wheel only while they have the keyboard focus.
#pragma once

class QWidget;

namespace kv {

namespace KitBehaviour {

// Installs both on the running QApplication; once is enough, more is harmless. A program that
// links the kit has it called from the application's constructor.
void install();

// Whether a wheel over this widget changes its value: a drop-down, spin box or slider (not a
// scroll bar) does so only while it or its editor has the keyboard focus; otherwise the wheel
// goes on to what lies under it, and scrolls the page.
bool takesWheel(const QWidget* widget);

} // namespace KitBehaviour

} // namespace kv
