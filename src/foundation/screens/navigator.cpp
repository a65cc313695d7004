#include "foundation/screens/navigator.h"

#include <QDialog>
#include <QMouseEvent>
#include <QPainter>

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
        widget->setGeometry(0, area.height() - height, area.width(), height);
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
