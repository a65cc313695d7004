/*
 * Covers the host window with a child widget that paints the barrier and takes the mouse and key
 * input meant for the page below. m_open carries the state: open() sets it and closeEvent clears
 * it, whichever path called close(). A window resize arrives through the event filter, resizes the
 * overlay and so leads to placePanel().
 */
#include "foundation/screens/overlay_route.h"

#include "foundation/screens/kit_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

OverlayRoute::OverlayRoute(QWidget* context)
    : QWidget(KitWindow::hostWindow(context)), m_panel(new QWidget(this)) {
    m_panel->setObjectName(QStringLiteral("routePanel"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    hide();
    if (parentWidget()) parentWidget()->installEventFilter(this);
}

void OverlayRoute::setBarrierColor(const QColor& color) {
    m_barrierColor = color;
    update();
}

void OverlayRoute::setDeleteOnClose(bool deleteOnClose) {
    setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
}

void OverlayRoute::open() {
    if (m_open) return;
    m_open = true;
    if (parentWidget()) setGeometry(parentWidget()->rect());
    // Called directly because reopening at an unchanged size brings no resize event.
    placePanel();
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    emit opened();
}

bool OverlayRoute::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && m_open)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void OverlayRoute::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePanel();
}

void OverlayRoute::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_barrierColor);
}

void OverlayRoute::mousePressEvent(QMouseEvent* event) {
    // Presses inside the panel that its children do not take arrive here too.
    if (m_barrierDismissible && event->button() == Qt::LeftButton &&
        !m_panel->geometry().contains(event->position().toPoint()))
        close();
    // Accepting the press stops Qt from passing it on to the parent window.
    event->accept();
}

bool OverlayRoute::back() {
    if (!m_open || !m_barrierDismissible) return false;
    return close();
}

void OverlayRoute::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // The answer is dropped: Escape is consumed even when the barrier is not dismissible.
        back();
        return;
    }
    event->accept(); // nothing leaks to the page under the route
}

void OverlayRoute::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // A close that was refused, or one on a route that is not open, emits nothing.
    if (!event->isAccepted() || !m_open) return;
    // Cleared before the signal, so a slot on closed() already sees isOpen() as false.
    m_open = false;
    emit closed();
}

// Walks the window's focus chain, skipping widgets outside the route. It answers true even when
// nothing is found, so Qt does not look for a target in the page below. With no focus widget to
// start from, the walk has no end mark, and the count of 1000 stops it.
bool OverlayRoute::focusNextPrevChild(bool next) {
    QWidget* start = focusWidget();
    QWidget* candidate = start ? start : this;
    for (int guard = 0; guard < 1000; ++guard) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate || candidate == start) break;
        if (candidate != this && isAncestorOf(candidate) && candidate->isVisibleTo(this) &&
            candidate->isEnabled() && (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}
