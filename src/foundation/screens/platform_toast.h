// The short system-style toast of the desktop: white text on a dark pill near the foot of the
// window.
#pragma once

#include "foundation/toast_queue.h"

#include <QLabel>
#include <QWidget>

#include <memory>

class PlatformToast : public QWidget {
    Q_OBJECT
public:
    static PlatformToast* of(QWidget* window);
    static PlatformToast* install(QWidget* window, std::unique_ptr<ToastScheduler> scheduler);

    void enqueue(const QString& message) { m_queue.enqueue(ToastKind::Platform, message); }
    ToastQueue& queue() { return m_queue; }
    // The message showing now, or empty.
    QString currentMessage() const;

    static constexpr int bottomOffset = 64;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PlatformToast(QWidget* window, std::unique_ptr<ToastScheduler> scheduler);
    void showRequest(const ToastRequest& request);
    void place();

    ToastQueue m_queue;
    QLabel* m_label;
};
