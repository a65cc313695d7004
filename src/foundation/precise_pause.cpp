/*
 * Suspends the awaiting coroutine on a single-shot precise timer that lives in the coroutine's own
 * frame.
 */
#include "foundation/precise_pause.h"

#include <QCoro/QCoroTimer>

namespace kv {

QCoro::Task<void> pauseFor(std::chrono::milliseconds duration) {
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(duration);
    co_await timer;
}

} // namespace kv
