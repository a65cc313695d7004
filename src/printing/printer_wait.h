// A bounded wait for the first of several signals, for the printer transports' connects and writes.
#pragma once

#include "foundation/async_task.h"

#include <QObject>

#include <chrono>

namespace kv {

// Connect every signal that should end a wait to wake(); the waiting coroutine resumes on the
// first of them or at the time-out, and then reads the state it was waiting for.
class PrinterWait : public QObject {
    Q_OBJECT
public:
    void wake() { emit woken(); }

signals:
    void woken();
};

// A negative time-out waits without a bound.
QCoro::Task<void> waitForWake(PrinterWait* wait, std::chrono::milliseconds timeout);

} // namespace kv
