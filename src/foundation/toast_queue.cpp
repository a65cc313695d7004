/*
 * Shows queued toasts one at a time, timed by a single-shot scheduler that can be replaced.
 * enqueue() shows a request at once when m_current is empty and otherwise leaves it waiting. A
 * timeout and a dismissal both end in expire(), which empties m_current, emits hidden() and then
 * takes the next request.
 */
#include "foundation/toast_queue.h"

#include "foundation/precise_pause.h"

#include <utility>

QTimerToastScheduler::QTimerToastScheduler() {
    kv::makePrecise(m_timer).setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // Moved out first: the callback may start the timer again for the next toast.
        auto expired = std::exchange(m_expired, {});
        if (expired) expired();
    });
}

void QTimerToastScheduler::start(int durationMs, std::function<void()> expired) {
    m_expired = std::move(expired);
    m_timer.start(durationMs);
}

void QTimerToastScheduler::stop() {
    m_timer.stop();
    m_expired = {};
}

ToastQueue::ToastQueue(std::unique_ptr<ToastScheduler> scheduler, QObject* parent)
    : QObject(parent),
      m_scheduler(scheduler ? std::move(scheduler) : std::make_unique<QTimerToastScheduler>()) {}

ToastQueue::~ToastQueue() {
    // The pending callback captures this queue, so it is cancelled before the members go.
    m_scheduler->stop();
}

int ToastQueue::defaultDurationMs(ToastKind kind) {
    switch (kind) {
    case ToastKind::Success:
        return 1000;
    case ToastKind::Failure:
        return 2000;
    case ToastKind::Banner:
        return 2000;
    case ToastKind::Platform:
        return 2000;
    }
    return 2000;
}

void ToastQueue::enqueue(ToastRequest request) {
    if (request.durationMs <= 0) request.durationMs = defaultDurationMs(request.kind);
    m_waiting.push_back(std::move(request));
    if (!m_current) showNext();
}

void ToastQueue::dismissCurrent() {
    if (!m_current) return;
    // Without the stop, the dismissed toast's timeout could still run expire() and emit a second
    // hidden().
    m_scheduler->stop();
    expire();
}

void ToastQueue::clear() {
    m_scheduler->stop();
    m_waiting.clear();
    if (m_current) {
        m_current.reset();
        emit hidden();
    }
}

void ToastQueue::showNext() {
    if (m_waiting.empty()) return;
    m_current = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_scheduler->start(m_current->durationMs, [this] { expire(); });
    // Emitted last, so a listener that enqueues from shown() finds m_current set and its request
    // just waits.
    emit shown(*m_current);
}

void ToastQueue::expire() {
    m_current.reset();
    emit hidden();
    // A listener of hidden() may already have queued and shown the next one.
    if (!m_current) showNext();
}
