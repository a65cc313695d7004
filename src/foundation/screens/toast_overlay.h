// The messenger of an application window: shows its toasts and banners one after another at its
// foot.
#pragma once

#include "foundation/toast_queue.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class ToastOverlay : public QWidget {
    Q_OBJECT
public:
    // The messenger of the window the context belongs to (under a dialog: the window beneath it),
    // made on first use.
    static ToastOverlay* of(QWidget* context);
    // Gives a window a messenger driven by the given timer; tests move time by hand through it.
    static ToastOverlay* install(QWidget* window, std::unique_ptr<ToastScheduler> scheduler);

    void enqueue(const ToastRequest& request) { m_queue.enqueue(request); }
    ToastQueue& queue() { return m_queue; }
    // The toast or banner now showing, or null.
    QWidget* currentView() const { return m_view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ToastOverlay(QWidget* window, std::unique_ptr<ToastScheduler> scheduler);
    void showRequest(const ToastRequest& request);
    void hideCurrent();
    void place();

    ToastQueue m_queue;
    QPointer<QWidget> m_view;
    ToastKind m_viewKind = ToastKind::Success;
    QPoint m_pressAt;
    bool m_pressed = false;
};
