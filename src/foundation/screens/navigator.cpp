#include "foundation/screens/navigator.h"

#include "foundation/screens/cashier_drawer.h"
#include "foundation/screens/overlay_route.h"
#include "foundation/screens/sheet_drag.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QToolTip>

#include <algorithm>

namespace kv {
namespace {

// Dims the routes below an overlay and swallows their input.
class RouteBarrier : public QWidget {
public:
    RouteBarrier(QWidget* parent, std::function<void()> onOutsideClick)
        : QWidget(parent), m_onOutsideClick(std::move(onOutsideClick)) {
        setObjectName(QStringLiteral("routeBarrier"));
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), m_color);
    }
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        // A press on the overlay that none of its parts takes (its title, a gap between fields)
        // travels up to here as well; only a press beside the overlay dismisses it.
        if (childAt(event->position().toPoint())) return;
        if (m_onOutsideClick) m_onOutsideClick();
    }
    // The overlay's size hint changed (an error line shown, a section opened): placed anew, so
    // nothing in it is squeezed.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest && m_onResized) m_onResized();
        return QWidget::event(event);
    }

public:
    void setColor(const QColor& color) {
        m_color = color;
        update();
    }
    void setOnResized(std::function<void()> onResized) { m_onResized = std::move(onResized); }

private:
    std::function<void()> m_onOutsideClick;
    std::function<void()> m_onResized;
    QColor m_color{0, 0, 0, 138}; // black at 54 %
};

// What a page does on the back action in place of the default, kept with the page itself: the
// page sets it up while it is made, before it has a route.
class BackHandler : public QObject {
public:
    static QString name() { return QStringLiteral("backHandler"); }
    explicit BackHandler(QWidget* page) : QObject(page) { setObjectName(name()); }
    std::function<void()> onBack;
};

// Found by name: the class has no meta-object of its own for qobject_cast to tell it by.
QList<BackHandler*> backHandlersUnder(QObject* object, Qt::FindChildOptions options) {
    QList<BackHandler*> handlers;
    for (QObject* child : object->findChildren<QObject*>(BackHandler::name(), options))
        if (auto* handler = dynamic_cast<BackHandler*>(child)) handlers << handler;
    return handlers;
}

// The handler of the shown page nearest to the route's own widget (a landing holds its page).
BackHandler* backHandlerIn(QWidget* routeWidget) {
    BackHandler* found = nullptr;
    int foundDepth = 0;
    for (BackHandler* handler : backHandlersUnder(routeWidget, Qt::FindChildrenRecursively)) {
        auto* page = static_cast<QWidget*>(handler->parent());
        if (page != routeWidget && !page->isVisibleTo(routeWidget)) continue;
        int depth = 0;
        for (QWidget* w = page; w && w != routeWidget; w = w->parentWidget())
            ++depth;
        if (!found || depth < foundDepth) {
            found = handler;
            foundDepth = depth;
        }
    }
    return found;
}

// The first shown navigator under `root` that lies directly in `outer` (in no navigator at all
// when `outer` is null): the stack a back action reaches next.
Navigator* shownNavigatorIn(QWidget* root, const Navigator* outer) {
    for (Navigator* candidate : root->findChildren<Navigator*>())
        if (candidate->isVisible() && Navigator::of(candidate->parentWidget()) == outer)
            return candidate;
    return nullptr;
}

// What lies over every route: a list, menu, completer or picker popped up in a window of its own.
// Before a key reaches the window's shortcuts, the object with the keyboard focus is asked
// whether it takes the key itself; while such a popup is open the answer for Escape is yes, so
// the key goes on to the popup (the window hands keys to an open popup) and closes it alone, as
// its own Escape does: a drop-down list keeps the value it had.
class PopupTakesEscape : public QObject {
public:
    static QString name() { return QStringLiteral("popupTakesEscape"); }
    static void install() {
        if (qApp->findChild<QObject*>(name(), Qt::FindDirectChildrenOnly)) return;
        auto* filter = new PopupTakesEscape;
        filter->setObjectName(name());
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            if (QApplication::activePopupWidget()) {
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// A tooltip is no window of its own that takes keys: the back key closes it first.
bool closeTooltip() {
    if (!QToolTip::isVisible()) return false;
    QToolTip::hideText();
    return true;
}

// One Escape key per window, whatever number of navigators it holds: two shortcuts on the same
// key in one window would cancel each other out.
void wireBackKey(QWidget* window) {
    const QString name = QStringLiteral("backKey");
    if (window->findChild<QShortcut*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* key = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    key->setObjectName(name);
    key->setContext(Qt::WindowShortcut);
    // A key held down goes back once, not through every page of the stack.
    key->setAutoRepeat(false);
    PopupTakesEscape::install();
    QObject::connect(key, &QShortcut::activated, window,
                     [window] { Navigator::backInWindow(window); });
}

} // namespace

bool removeAllRoutes(const Route&) {
    return false;
}

Route::Route(Navigator* navigator, QWidget* widget, RouteKind kind, bool dismissible)
    : QObject(navigator), m_navigator(navigator), m_widget(widget), m_kind(kind),
      m_dismissible(dismissible) {}

void Route::setBarrierColor(const QColor& color) {
    if (m_kind == RouteKind::Page || !m_host) return;
    static_cast<RouteBarrier*>(m_host)->setColor(color);
}

bool Route::close(const QVariant& result) {
    return m_navigator->remove(this, result, false);
}

bool Route::back() {
    if (!m_active || !m_widget) return false;
    const QList<CashierDrawer*> drawers = m_kind == RouteKind::Page
                                              ? m_widget->findChildren<CashierDrawer*>()
                                              : QList<CashierDrawer*>();
    for (CashierDrawer* drawer : drawers) {
        if (!drawer->isOpen()) continue;
        drawer->close();
        return true;
    }
    if (BackHandler* handler = backHandlerIn(m_widget)) {
        if (!handler->onBack) return false;
        // The handler may close this route, and with it itself.
        const std::function<void()> onBack = handler->onBack;
        onBack();
        return true;
    }
    if (m_kind != RouteKind::Page) return m_dismissible && close(m_backResult);
    // A frame leads its app bar with its drawer's button, not with a back arrow: it is a home,
    // left through its drawer, so going back does not take it away (a cashier's Escape on the
    // order screen must not drop the frame). Any other page closes when something lies under it.
    if (!drawers.isEmpty()) return false;
    return hasRouteUnder() && close();
}

bool Route::hasRouteUnder() const {
    return m_navigator->m_routes.indexOf(this) > 0;
}

Navigator::Navigator(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("navigator"));
}

Navigator::~Navigator() {
    // The widgets are deleted with this widget; their routes must not react to it any more.
    for (Route* route : std::as_const(m_routes)) {
        route->m_active = false;
        if (route->m_widget) disconnect(route->m_widget, nullptr, this, nullptr);
    }
    m_routes.clear();
}

Route* Navigator::makeRoute(QWidget* widget, RouteKind kind, bool dismissible) {
    Q_ASSERT(widget);
    auto* route = new Route(this, widget, kind, dismissible);
    if (kind == RouteKind::Page) {
        widget->setParent(this, Qt::Widget);
        route->m_host = widget;
    } else {
        QPointer<Route> guard(route);
        auto* barrier = new RouteBarrier(this, [guard] {
            if (guard && guard->m_dismissible) guard->close();
        });
        widget->setParent(barrier, Qt::Widget);
        route->m_host = barrier;
        barrier->setOnResized([this, guard] {
            if (guard && guard->m_host && guard->m_host->isVisible()) placeOverlay(guard);
        });
        // A sheet is dismissed by a drag down as by a tap above it, and answers what the back
        // action would; one that a tap above it does not dismiss does not move either.
        if (kind == RouteKind::BottomSheet)
            new SheetDrag(
                widget, [guard] { return guard && guard->m_active && guard->m_dismissible; },
                [guard] {
                    if (guard) guard->close(guard->m_backResult);
                });
    }
    if (auto* dialog = qobject_cast<QDialog*>(widget)) {
        QPointer<Route> guard(route);
        connect(dialog, &QDialog::finished, this, [this, guard](int code) {
            if (guard) remove(guard, code, false);
        });
    }
    // A widget deleted by its owner takes its route with it.
    QPointer<Route> guard(route);
    connect(widget, &QObject::destroyed, this, [this, guard, widget] {
        if (!guard) return;
        if (guard->m_host == widget) guard->m_host = nullptr; // a page is its own host
        remove(guard, QVariant(), true);
    });
    widget->show();
    route->m_host->show();
    return route;
}

Route* Navigator::push(QWidget* widget, RouteKind kind, bool dismissible) {
    Route* route = makeRoute(widget, kind, dismissible);
    m_routes.append(route);
    arrange();
    emit routesChanged();
    return route;
}

Route* Navigator::pushReplacement(QWidget* widget, RouteKind kind) {
    Route* old = topRoute();
    Route* route = makeRoute(widget, kind, false);
    m_routes.append(route);
    if (old) {
        m_routes.removeOne(old);
        discard(old, QVariant());
    }
    arrange();
    emit routesChanged();
    return route;
}

Route* Navigator::pushAndRemoveUntil(QWidget* widget, const RoutePredicate& keep, RouteKind kind) {
    Route* route = makeRoute(widget, kind, false);
    QList<Route*> removed;
    while (!m_routes.isEmpty() && !keep(*m_routes.last()))
        removed << m_routes.takeLast();
    m_routes.append(route);
    for (Route* old : std::as_const(removed))
        discard(old, QVariant());
    arrange();
    emit routesChanged();
    return route;
}

Route* Navigator::replace(Route* oldRoute, QWidget* widget, RouteKind kind) {
    const qsizetype index = m_routes.indexOf(oldRoute);
    if (index < 0) return nullptr;
    Route* route = makeRoute(widget, kind, false);
    m_routes[index] = route;
    discard(oldRoute, QVariant());
    arrange();
    emit routesChanged();
    return route;
}

bool Navigator::pop(const QVariant& result) {
    Route* top = topRoute();
    return top && remove(top, result, false);
}

bool Navigator::remove(Route* route, const QVariant& result, bool allowEmpty) {
    if (!route || !route->m_active || !m_routes.contains(route)) return false;
    if (!allowEmpty && m_routes.size() == 1) return false;
    m_routes.removeOne(route);
    discard(route, result);
    arrange();
    emit routesChanged();
    return true;
}

void Navigator::discard(Route* route, const QVariant& result) {
    route->m_active = false;
    if (route->m_widget) disconnect(route->m_widget, nullptr, this, nullptr);
    if (route->m_host) {
        route->m_host->hide();
        route->m_host->deleteLater();
    }
    emit route->closed(result);
    route->deleteLater();
}

void Navigator::arrange() {
    qsizetype lastPage = 0;
    for (qsizetype i = m_routes.size() - 1; i >= 0; --i) {
        if (m_routes[i]->m_kind == RouteKind::Page) {
            lastPage = i;
            break;
        }
    }
    for (qsizetype i = 0; i < m_routes.size(); ++i) {
        Route* route = m_routes[i];
        if (!route->m_host) continue;
        if (i < lastPage) {
            route->m_host->hide();
            continue;
        }
        route->m_host->setGeometry(rect());
        if (route->m_kind != RouteKind::Page) placeOverlay(route);
        route->m_host->show();
        route->m_host->raise();
    }
}

void Navigator::placeOverlay(Route* route) {
    QWidget* widget = route->m_widget;
    if (!widget) return;
    const QSize area = size();
    QSize wanted = widget->sizeHint().expandedTo(widget->minimumSizeHint());
    if (route->m_kind == RouteKind::BottomSheet) {
        const int height = std::min({wanted.height(), widget->maximumHeight(), area.height()});
        widget->setGeometry(0, area.height() - height + SheetDrag::offsetOf(widget), area.width(),
                            height);
        return;
    }
    wanted = wanted.boundedTo(widget->maximumSize()).boundedTo(area);
    widget->setGeometry((area.width() - wanted.width()) / 2, (area.height() - wanted.height()) / 2,
                        wanted.width(), wanted.height());
}

void Navigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void Navigator::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    wireBackKey(window());
}

bool Navigator::back() {
    Route* top = topRoute();
    return top && top->back();
}

void Navigator::setBackHandler(QWidget* page, std::function<void()> onBack) {
    const QList<BackHandler*> existing = backHandlersUnder(page, Qt::FindDirectChildrenOnly);
    BackHandler* handler = existing.isEmpty() ? new BackHandler(page) : existing.first();
    handler->onBack = std::move(onBack);
}

bool Navigator::backInWindow(QWidget* window) {
    if (!window) return false;
    // The top-most thing only: a popup over the routes before anything under it.
    if (closeTooltip()) return true;
    // A kit overlay lies over everything in its window; the last raised is on top.
    const QObjectList children = window->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto* overlay = qobject_cast<OverlayRoute*>(*it);
        if (overlay && overlay->isOpen() && overlay->isVisible()) return overlay->back();
    }
    Navigator* navigator = qobject_cast<Navigator*>(window);
    if (!navigator) navigator = shownNavigatorIn(window, nullptr);
    while (navigator) {
        Route* top = navigator->topRoute();
        if (!top) return false;
        Navigator* inner = top->kind() == RouteKind::Page && top->widget()
                               ? shownNavigatorIn(top->widget(), navigator)
                               : nullptr;
        if (!inner) return top->back();
        navigator = inner;
    }
    return false;
}

Navigator* Navigator::of(const QWidget* context) {
    for (const QWidget* w = context; w; w = w->parentWidget())
        if (auto* navigator = qobject_cast<Navigator*>(const_cast<QWidget*>(w))) return navigator;
    return nullptr;
}

Route* Navigator::routeOf(const QWidget* context) {
    for (const QWidget* w = context; w; w = w->parentWidget()) {
        auto* navigator = qobject_cast<Navigator*>(w->parentWidget());
        if (!navigator) continue;
        for (Route* route : std::as_const(navigator->m_routes))
            if (route->m_host == w) return route;
        return nullptr;
    }
    return nullptr;
}

bool Navigator::closeOwnRoute(const QWidget* context, const QVariant& result) {
    Route* route = routeOf(context);
    return route && route->close(result);
}

} // namespace kv
