/*
 * Compares what Qt's accessibility layer reports about a widget tree with the widgets' real state,
 * and collects one line of text for each mismatch. accessibilityProblems() chooses which widgets
 * count, and checkWidget() asks each one's accessible interface for role, state, name and actions.
 * Tabs are not widgets of their own, so checkTabs() reads them through the tab bar's interface.
 * The checks only append to one shared list, so a single widget can add several lines and an empty
 * list means that nothing was found.
 */
#include "support/snapshot/accessibility_audit.h"

#include "foundation/screens/kit_accessible.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QLabel>
#include <QSet>
#include <QTabBar>
#include <QWidget>

namespace kvtest {
namespace {

// "MenuScreen/cartPanel/placeOrderButton (QPushButton)": where a person would look for it.
QString placeOf(const QWidget* root, const QWidget* widget) {
    // Climbs from the widget and prepends each name, so the path reads from the root down. The
    // root's own name is included because the stop comes after the prepend. Unnamed levels and
    // Qt's "qt_" names are left out, so neighbours in the path need not be direct parent and
    // child.
    QStringList path;
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        const QString name = at->objectName();
        if (!name.isEmpty() && !name.startsWith(u"qt_")) path.prepend(name);
        if (at == root) break;
    }
    return path.join(u'/') + QStringLiteral(" (") +
           QString::fromLatin1(widget->metaObject()->className()) + u')';
}

// Only press, toggle and show-menu count. Qt also offers a set-focus action on focusable widgets,
// and accepting it would let a widget pass that can be focused but not used.
bool offersAction(QAccessibleInterface* access) {
    QAccessibleActionInterface* actions = access->actionInterface();
    if (!actions) return false;
    const QStringList names = actions->actionNames();
    return names.contains(QAccessibleActionInterface::pressAction()) ||
           names.contains(QAccessibleActionInterface::toggleAction()) ||
           names.contains(QAccessibleActionInterface::showMenuAction());
}

bool isControlRole(QAccessible::Role role) {
    // EditableText is in the set so that a line edit, which offers none of the three actions
    // above, still has to have a name.
    static const QSet<QAccessible::Role> controls{
        QAccessible::Button,         QAccessible::CheckBox,       QAccessible::RadioButton,
        QAccessible::ComboBox,       QAccessible::SpinBox,        QAccessible::Slider,
        QAccessible::PageTab,        QAccessible::ListItem,       QAccessible::ButtonMenu,
        QAccessible::ButtonDropDown, QAccessible::ButtonDropGrid, QAccessible::Link,
        QAccessible::EditableText};
    return controls.contains(role);
}

// Parts that Qt builds inside its own controls (a spin box's editor, a combo box's line) and
// the scroll bars of scroll areas: they are read through the control that holds them.
bool isInnerPart(const QWidget* widget) {
    if (widget->objectName().startsWith(u"qt_")) return true;
    // The climb starts at the parent, so the spin box or combo box itself is still checked and
    // only what lies inside it is skipped.
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(up) || qobject_cast<const QComboBox*>(up))
            return true;
    return false;
}

void checkTabs(const QWidget* root, const QTabBar* bar, QAccessibleInterface* access,
               QStringList& problems) {
    for (int index = 0; index < bar->count(); ++index) {
        // The tab bar's interface lists its tabs first, in tab order, so the tab index also serves
        // as the child index.
        QAccessibleInterface* tab = access->child(index);
        const QString place = placeOf(root, bar) + QStringLiteral(" tab %1").arg(index);
        if (!tab || tab->role() != QAccessible::PageTab) {
            problems << place + QStringLiteral(": not in the tree as a tab");
            continue;
        }
        if (bar->isTabEnabled(index) && tab->text(QAccessible::Name).trimmed().isEmpty())
            problems << place + QStringLiteral(": no name");
        const QAccessible::State state = tab->state();
        // Exactly the current tab must say it is selected: with currentIndex() 1, tab 1 fails
        // without the flag and tab 0 fails with it. The state flags are bit fields, hence the bool
        // conversion before comparing.
        if (!state.selectable || bool(state.selected) != (bar->currentIndex() == index))
            problems << place + QStringLiteral(": does not report whether it is selected");
        if (bar->isTabEnabled(index) && !offersAction(tab))
            problems << place + QStringLiteral(": offers no action");
    }
}

void checkWidget(const QWidget* root, const QWidget* widget, QStringList& problems) {
    QAccessibleInterface* access =
        QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget));
    if (!access) return;
    const QString place = placeOf(root, widget);
    const QAccessible::Role role = access->role();
    const QAccessible::State state = access->state();
    const bool enabled = widget->isEnabled();
    // A custom widget with an unlisted role becomes a control as soon as it offers an action, and
    // then needs a name too.
    const bool control = isControlRole(role) || offersAction(access);

    // Equality is the fault here: disabled and enabled both true, or both false, contradict each
    // other.
    if (bool(state.disabled) == enabled)
        problems << place + QStringLiteral(": reports the wrong enabled state");
    if (control && enabled && access->text(QAccessible::Name).trimmed().isEmpty())
        problems << place + QStringLiteral(": no name");

    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (enabled && !offersAction(access))
            problems << place + QStringLiteral(": offers no action");
        if (button->isCheckable()) {
            // Either pair of flags is accepted, because a checkable button may present itself as a
            // tab or list entry, which reports selected instead of checked. The flag must also
            // match isChecked(), not merely exist.
            const bool reported = (state.checkable && bool(state.checked) == button->isChecked()) ||
                                  (state.selectable && bool(state.selected) == button->isChecked());
            if (!reported)
                problems << place + QStringLiteral(": does not report whether it is checked");
        }
    }
    if ((role == QAccessible::CheckBox || role == QAccessible::RadioButton) && !state.checkable)
        problems << place + QStringLiteral(": a check box that is not checkable");
    if ((role == QAccessible::PageTab || role == QAccessible::ListItem) && !state.selectable)
        problems << place + QStringLiteral(": an entry that is not selectable");
    if (role == QAccessible::ComboBox && !state.expandable)
        problems << place + QStringLiteral(": a drop-down that does not report its expansion");
    if (auto* bar = qobject_cast<const QTabBar*>(widget)) checkTabs(root, bar, access, problems);

    // The application's mark of a tappable widget: one that shows it but offers no action can
    // only be used with a mouse. A caption acts through the control it names.
    const bool pointing = widget->testAttribute(Qt::WA_SetCursor) &&
                          widget->cursor().shape() == Qt::PointingHandCursor;
    if (pointing && enabled && !control && !kv::KitAccessible::captionedControl(widget))
        problems << place + QStringLiteral(": shows a pointing hand but offers no action");
}

} // namespace

QStringList accessibilityProblems(const QWidget* root) {
    QStringList problems;
    // A null root gives the same empty list as a tree without problems.
    if (!root) return problems;
    QList<const QWidget*> widgets{root};
    for (const QWidget* child : root->findChildren<QWidget*>())
        widgets << child;
    for (const QWidget* widget : widgets) {
        // The root is checked even when hidden. Child windows are left out, and isVisibleTo() asks
        // whether a widget would show once the root does.
        if (widget != root && (widget->isWindow() || !widget->isVisibleTo(root))) continue;
        if (isInnerPart(widget)) continue;
        checkWidget(root, widget, problems);
    }
    return problems;
}

} // namespace kvtest
