/*
 * Connects a toast queue to one child widget at the foot of a window. The queue's shown signal
 * builds a card or banner inside the overlay, and its hidden signal removes it; the overlay is
 * hidden in between. A swipe does not remove the view itself but asks the queue to dismiss the
 * current request. All positioning goes through place(), which is also the resting position a drag
 * starts from.
 */
#include "foundation/screens/toast_overlay.h"

#include "foundation/screens/floating_banner.h"
#include "foundation/screens/kit_window.h"
#include "foundation/screens/toast_card.h"

#include <QEvent>
#include <QMouseEvent>

namespace {

// A drag this long over a toast swipes it away.
constexpr int swipeDistance = 40;

} // namespace

ToastOverlay* ToastOverlay::of(QWidget* context) {
    QWidget* window = KitWindow::messengerWindow(context);
    if (!window) return nullptr;
    if (auto* existing = window->findChild<ToastOverlay*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new ToastOverlay(window, nullptr);
}

ToastOverlay* ToastOverlay::install(QWidget* window, std::unique_ptr<ToastScheduler> scheduler) {
    // Deleted at once rather than later, so of() cannot find the old messenger beside the new one.
    delete window->findChild<ToastOverlay*>(QString(), Qt::FindDirectChildrenOnly);
    return new ToastOverlay(window, std::move(scheduler));
}

ToastOverlay::ToastOverlay(QWidget* window, std::unique_ptr<ToastScheduler> scheduler)
    : QWidget(window), m_queue(std::move(scheduler)) {
    setObjectName(QStringLiteral("toastOverlay"));
    hide();
    // The overlay is not in a layout, so it must watch the window's resizes to stay at its foot.
    window->installEventFilter(this);
    connect(&m_queue, &ToastQueue::shown, this, &ToastOverlay::showRequest);
    connect(&m_queue, &ToastQueue::hidden, this, &ToastOverlay::hideCurrent);
}

void ToastOverlay::showRequest(const ToastRequest& request) {
    hideCurrent();
    m_viewKind = request.kind;
    if (request.kind == ToastKind::Banner) {
        m_view = new FloatingBanner(
            request.message, request.centredText ? Qt::AlignHCenter : Qt::AlignLeading, this);
    } else {
        m_view = new ToastCard(request.kind, request.message, this);
    }
    place();
    m_view->show();
    show();
    raise(); // above pages and routes opened since the last toast
}

void ToastOverlay::hideCurrent() {
    // Ends a drag in progress, so it cannot carry over to the next toast.
    m_pressed = false;
    if (m_view) {
        m_view->hide();
        m_view->deleteLater();
        m_view = nullptr;
    }
    hide();
}

void ToastOverlay::place() {
    if (!m_view || !parentWidget()) return;
    const QRect area = parentWidget()->rect();
    QRect geometry;
    if (m_viewKind == ToastKind::Banner) {
        auto* banner = static_cast<FloatingBanner*>(m_view.data());
        const int width = qMax(0, area.width() - FloatingBanner::windowInset);
        const int height = banner->heightFor(width);
        geometry = QRect(area.left() + (area.width() - width) / 2,
                         area.bottom() + 1 - FloatingBanner::bottomMargin - height, width, height);
    } else {
        // QRect::bottom() is the last row inside, hence the + 1: in a window 600 high it is 599,
        // and the 96-high strip starts at 504.
        geometry = QRect(area.left(), area.bottom() + 1 - ToastCard::stripHeight, area.width(),
                         ToastCard::stripHeight);
    }
    setGeometry(geometry);
    m_view->setGeometry(rect());
}

bool ToastOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return QWidget::eventFilter(watched, event);
}

// A toast and a banner answer a swipe alike, with the mouse or a finger (Qt turns an unhandled
// touch into mouse events): the bar follows the pointer sideways and leaves once it has travelled
// far enough; let go before that, it springs back into place.
void ToastOverlay::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    // Global coordinates, because the overlay moves under the pointer and local ones would shift
    // with it.
    m_pressAt = event->globalPosition().toPoint();
    event->accept();
}

void ToastOverlay::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed) return;
    const QPoint travel = event->globalPosition().toPoint() - m_pressAt;
    // Counts both axes: 25 across and 15 down reach the 40.
    if (travel.manhattanLength() >= swipeDistance) {
        m_pressed = false;
        m_queue.dismissCurrent();
        return;
    }
    // Back to rest first, since travel is measured from the press; otherwise successive moves
    // would add up.
    place();
    move(pos() + QPoint(travel.x(), 0));
}

void ToastOverlay::mouseReleaseEvent(QMouseEvent*) {
    if (!m_pressed) return;
    m_pressed = false;
    place();
}
