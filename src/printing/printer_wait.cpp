/*
 * Suspends the calling coroutine until the PrinterWait emits woken; a local single-shot timer
 * calls wake() at the time-out and dies with the coroutine.
 */
#include "printing/printer_wait.h"

#include <QCoro/QCoroSignal>
#include <QTimer>

namespace kv {

QCoro::Task<void> waitForWake(PrinterWait* wait, std::chrono::milliseconds timeout) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, wait, &PrinterWait::wake);
    if (timeout.count() >= 0) timer.start(timeout);
    auto woken = qCoro(wait, &PrinterWait::woken);
    co_await std::move(woken);
}

} // namespace kv
