#include "foundation/screens/page_back_arrow.h"

#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/navigator.h"

#include <QEvent>

namespace kv {

PageBackArrow::PageBackArrow(const QString& objectName, QWidget* parent) : QToolButton(parent) {
    setObjectName(objectName);
    FrameWidgets::styleWhiteBackButton(this, layoutDirection());
    connect(this, &QToolButton::clicked, this, [this] {
        if (Route* route = Navigator::routeOf(this)) route->back();
    });
}

void PageBackArrow::showEvent(QShowEvent* event) {
    QToolButton::showEvent(event);
    followNavigator();
    // The page may have been on the stack before the arrow was first shown.
    QMetaObject::invokeMethod(this, &PageBackArrow::refresh, Qt::QueuedConnection);
}

void PageBackArrow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange)
        setIcon(FrameWidgets::whiteBackArrow(layoutDirection()));
    QToolButton::changeEvent(event);
}

void PageBackArrow::followNavigator() {
    Navigator* navigator = Navigator::of(this);
    if (!navigator || navigator == m_navigator) return;
    if (m_navigator) disconnect(m_navigator, nullptr, this, nullptr);
    m_navigator = navigator;
    // Hidden, the arrow hears no show event any more; the stack tells it when to come back.
    connect(navigator, &Navigator::routesChanged, this, &PageBackArrow::refresh);
}

void PageBackArrow::refresh() {
    if (!m_navigator) return;
    Route* route = Navigator::routeOf(this);
    // A page that is leaving stays as it was drawn.
    if (!route) return;
    setVisible(route->hasRouteUnder());
}

} // namespace kv
