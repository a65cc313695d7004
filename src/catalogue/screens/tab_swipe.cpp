#include "catalogue/screens/tab_swipe.h"

#include <QApplication>
#include <QMouseEvent>

#include <cstdlib>

namespace kv {

TabSwipe::TabSwipe(QWidget* area, Turn turn)
    : QObject(area), m_area(area), m_turn(std::move(turn)) {
    // The pages' rows and buttons take the presses themselves, so the area alone would never see
    // a swipe that starts on one of them.
    qApp->installEventFilter(this);
}

TabSwipe::~TabSwipe() {
    qApp->removeEventFilter(this);
}

bool TabSwipe::inArea(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    return m_area && widget && (widget == m_area || m_area->isAncestorOf(widget));
}

bool TabSwipe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && inArea(watched)) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            m_tracking = true;
            m_start = press->globalPosition().toPoint();
        }
    } else if (event->type() == QEvent::MouseButtonRelease && m_tracking) {
        m_tracking = false;
        const auto* release = static_cast<QMouseEvent*>(event);
        const QPoint travel = release->globalPosition().toPoint() - m_start;
        if (m_area && std::abs(travel.x()) >= distance &&
            std::abs(travel.x()) > 2 * std::abs(travel.y())) {
            const bool towardsStart =
                m_area->layoutDirection() == Qt::RightToLeft ? travel.x() > 0 : travel.x() < 0;
            // The page under the finger gives way to another one: its pressed row must not take
            // the release as a tap.
            if (m_turn) m_turn(towardsStart ? 1 : -1);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kv
