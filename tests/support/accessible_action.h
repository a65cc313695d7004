// Drives a widget as an assistive tool does: through its accessibility interface.
#pragma once

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QWidget>

namespace kvtest {

// Runs the first action the widget's accessibility interface offers (a checkable button's
// "Toggle", a plain button's "Press"); false when it offers none.
inline bool doFirstAccessibleAction(QWidget* widget) {
    QAccessibleInterface* access = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    if (!access || !access->actionInterface()) return false;
    const QStringList actions = access->actionInterface()->actionNames();
    if (actions.isEmpty()) return false;
    access->actionInterface()->doAction(actions.first());
    return true;
}

// Whether the interface tells a reader that the widget is checked.
inline bool accessibleChecked(QWidget* widget) {
    QAccessibleInterface* access = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return access && access->state().checked;
}

} // namespace kvtest
