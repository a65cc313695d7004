// Drives a widget as an assistive tool does: through its accessibility interface.
#pragma once

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QList>
#include <QWidget>

#include <functional>

namespace kvtest {

// Runs the first action the widget's accessibility interface offers (a checkable button's
// "Toggle", a plain button's "Press"); false when it offers none.
inline bool doFirstAccessibleAction(QAccessibleInterface* access) {
    if (!access || !access->actionInterface()) return false;
    const QStringList actions = access->actionInterface()->actionNames();
    if (actions.isEmpty()) return false;
    access->actionInterface()->doAction(actions.first());
    return true;
}

inline bool doFirstAccessibleAction(QWidget* widget) {
    return doFirstAccessibleAction(widget ? QAccessible::queryAccessibleInterface(widget)
                                          : nullptr);
}

// Whether the interface tells a reader that the widget is checked.
inline bool accessibleChecked(QWidget* widget) {
    QAccessibleInterface* access = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return access && access->state().checked;
}

// Whether the interface tells a reader that the tab or list entry is the chosen one.
inline bool accessibleSelected(QWidget* widget) {
    QAccessibleInterface* access = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return access && access->state().selectable && access->state().selected;
}

// The first interface under `from` (itself included) that `match` accepts, walking down the
// tree of shown interfaces as a tool walks it from the window: what the tree does not reach, or
// what is hidden, is not found.
inline QAccessibleInterface*
findAccessible(QAccessibleInterface* from,
               const std::function<bool(QAccessibleInterface*)>& match) {
    QList<QAccessibleInterface*> next{from};
    while (!next.isEmpty()) {
        QAccessibleInterface* at = next.takeFirst();
        if (!at || !at->isValid() || at->state().invisible) continue;
        if (match(at)) return at;
        for (int index = 0; index < at->childCount(); ++index)
            next << at->child(index);
    }
    return nullptr;
}

inline QAccessibleInterface* accessibleOf(QWidget* widget) {
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

// The shown control of that object name (what a tool reads as its id) under `from`.
inline QAccessibleInterface* accessibleWithId(QAccessibleInterface* from, const QString& id) {
    return findAccessible(from, [&id](QAccessibleInterface* at) {
        return at->object() && at->object()->objectName() == id;
    });
}

// The shown control of that role and name under `from`.
inline QAccessibleInterface* accessibleNamed(QAccessibleInterface* from, QAccessible::Role role,
                                             const QString& name) {
    return findAccessible(from, [role, &name](QAccessibleInterface* at) {
        return at->role() == role && at->text(QAccessible::Name) == name;
    });
}

} // namespace kvtest
