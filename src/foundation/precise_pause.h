// Pauses and timers that never end before their time. Qt's default (coarse) timers may fire up
// to 5 % early, which a pause between uploads, a countdown or a poll must not.
#pragma once

#include "foundation/async_task.h"

#include <QTimer>

#include <chrono>

namespace kv {

// Waits at least `duration` on the event loop.
QCoro::Task<void> pauseFor(std::chrono::milliseconds duration);

// Sets a timer to fire on time, never early; returns it for chaining.
inline QTimer& makePrecise(QTimer& timer) {
    timer.setTimerType(Qt::PreciseTimer);
    return timer;
}

} // namespace kv
