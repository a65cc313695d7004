/*
 * Gives a tab bar and its tabs accessible interfaces that read their state from the QTabBar at
 * each call, so nothing has to be kept in step. The bar's interface lists the tabs first and the
 * bar's child widgets after them. It makes a tab's interface when that child is first asked for,
 * registers it with QAccessible, and deletes it in its own destructor. A tab is known only by its
 * index, so its interface speaks for whichever tab stands at that place now.
 */
#include "foundation/screens/kit_tab_bar_accessible.h"

#include "foundation/screens/kit_accessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QTabBar>

namespace kv {
namespace {

using KitAccessible::textAsDrawn;

// One tab of a tab bar. Qt 6.4's own tab reports no selection; this one does, and its action
// is a press and release on the tab, as a click delivers.
class KitTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    KitTabAccessible(QTabBar* bar, int index) : m_bar(bar), m_index(index) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    // No QObject stands for a single tab. The bar's indexOfChild relies on this null to tell a tab
    // from a child widget.
    QObject* object() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    // Checked against the live count: the interface for index 3 turns invalid when the bar shrinks
    // to 3 tabs, and valid again if it grows back to 4.
    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QWindow* window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.selected = m_bar->currentIndex() == m_index;
        state.focusable = m_bar->focusPolicy() != Qt::NoFocus;
        // The keyboard focus belongs to the bar as a whole, so only the selected tab reports it.
        state.focused = state.selected && m_bar->hasFocus();
        state.disabled = !m_bar->isEnabled() || !m_bar->isTabEnabled(m_index);
        state.invisible = !m_bar->isVisible() || !m_bar->isTabVisible(m_index);
        return state;
    }
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect tab = m_bar->tabRect(m_index);
        return {m_bar->mapToGlobal(tab.topLeft()), tab.size()};
    }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        switch (t) {
        case QAccessible::Name: {
            const QString name = m_bar->accessibleTabName(m_index);
            return name.isEmpty() ? textAsDrawn(m_bar->tabText(m_index)) : name;
        }
        case QAccessible::Description:
            return m_bar->tabToolTip(m_index);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_bar.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QStringList actionNames() const override {
        return isValid() && !state().disabled ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override {
        if (name != pressAction() || !isValid() || state().disabled) return;
        // The tap runs the application's own handlers, which may delete the bar and this interface
        // with it. The local guarded pointer is therefore tested before m_index is read again.
        const QPointer<QTabBar> bar = m_bar;
        if (!KitAccessible::tapAt(bar, QRectF(bar->tabRect(m_index)).center())) return;
        // A tab scrolled out from under the point: the click could not reach it.
        if (bar && m_index < bar->count() && bar->currentIndex() != m_index)
            bar->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> m_bar;
    int m_index;
};

class KitTabBarAccessible : public QAccessibleWidget {
public:
    explicit KitTabBarAccessible(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    ~KitTabBarAccessible() override {
        // A tab has no object whose destruction would drop its interface from QAccessible, so each
        // one is removed here by its id.
        for (QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    QTabBar* bar() const { return static_cast<QTabBar*>(object()); }

    int childCount() const override { return bar()->count() + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0) return nullptr;
        // With 3 tabs, index 4 is child widget 1 of the base class.
        if (index >= bar()->count()) return QAccessibleWidget::child(index - bar()->count());
        // An index not yet asked for yields id 0, which is no registered interface, and falls
        // through to making one.
        if (QAccessible::Id id = m_tabs.value(index))
            if (QAccessibleInterface* tab = QAccessible::accessibleInterface(id)) return tab;
        auto* tab = new KitTabAccessible(bar(), index);
        m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        if (!child->object()) {
            // Only tabs that child() has already handed out can be found here.
            for (auto at = m_tabs.cbegin(); at != m_tabs.cend(); ++at)
                if (QAccessible::accessibleInterface(at.value()) == child) return at.key();
            return -1;
        }
        const int index = QAccessibleWidget::indexOfChild(child);
        // Shifts past the tabs, the reverse of child(): with 3 tabs, child widget 1 becomes index
        // 4.
        return index < 0 ? -1 : index + bar()->count();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = bar()->mapFromGlobal(QPoint(x, y));
        // Child widgets can lie over the tabs, as the scroll buttons do, so they are tried first,
        // from the last to the first.
        for (int index = bar()->count() + QAccessibleWidget::childCount() - 1;
             index >= bar()->count(); --index)
            if (QAccessibleInterface* other = child(index); other && other->rect().contains(x, y))
                return other;
        const int tab = bar()->tabAt(at);
        return tab < 0 ? nullptr : child(tab);
    }
    QString text(QAccessible::Text t) const override {
        // A bar without a name of its own goes by the text of its current tab, or stays unnamed
        // when no tab is current.
        if (t == QAccessible::Name && QAccessibleWidget::text(t).isEmpty())
            return bar()->currentIndex() < 0 ? QString()
                                             : textAsDrawn(bar()->tabText(bar()->currentIndex()));
        return QAccessibleWidget::text(t);
    }

private:
    mutable QHash<int, QAccessible::Id> m_tabs;
};

} // namespace

namespace KitAccessible {

QAccessibleInterface* tabBarInterface(QTabBar* bar) {
    return new KitTabBarAccessible(bar);
}

bool isTabBarInterface(QAccessibleInterface* access) {
    return dynamic_cast<KitTabBarAccessible*>(access);
}

} // namespace KitAccessible

} // namespace kv
