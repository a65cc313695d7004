// The order and timing of the toasts and banners of one window: one at a time, each for its own
// time.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

enum class ToastKind {
    Success, // one second
    Failure, // two seconds
    Banner,  // the red validation banner, two seconds unless the caller says otherwise
    Platform // the short system-style toast, two seconds
};

struct ToastRequest {
    ToastKind kind = ToastKind::Success;
    QString message;
    int durationMs = 0;
    bool centredText = false; // a banner may centre its message
};

// The one timer a queue needs, behind an interface so tests can move time by hand.
class ToastScheduler {
public:
    virtual ~ToastScheduler() = default;
    // Replaces any pending expiry.
    virtual void start(int durationMs, std::function<void()> expired) = 0;
    virtual void stop() = 0;
};

class QTimerToastScheduler final : public ToastScheduler {
public:
    QTimerToastScheduler();
    void start(int durationMs, std::function<void()> expired) override;
    void stop() override;

private:
    QTimer m_timer;
    std::function<void()> m_expired;
};

// A request made while another is showing waits until that one has gone (its full time, or a
// dismissal); the queue never drops or reorders requests.
class ToastQueue : public QObject {
    Q_OBJECT
public:
    explicit ToastQueue(std::unique_ptr<ToastScheduler> scheduler = {}, QObject* parent = nullptr);
    ~ToastQueue() override;

    static int defaultDurationMs(ToastKind kind);
    // A durationMs of 0 or less takes the kind's default.
    void enqueue(ToastRequest request);
    void enqueue(ToastKind kind, const QString& message) {
        enqueue(ToastRequest{kind, message, 0});
    }
    // The user swiped the showing one away; the next one, if any, shows at once.
    void dismissCurrent();
    // Drops everything, showing or waiting (the window is going away).
    void clear();

    const std::optional<ToastRequest>& current() const { return m_current; }
    int waitingCount() const { return static_cast<int>(m_waiting.size()); }

signals:
    void shown(const ToastRequest& request);
    void hidden();

private:
    void showNext();
    void expire();

    std::unique_ptr<ToastScheduler> m_scheduler;
    std::deque<ToastRequest> m_waiting;
    std::optional<ToastRequest> m_current;
};
