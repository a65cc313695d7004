// Text from a literal and turns of the event loop, the two small steps nearly every test takes.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QString>

namespace kvtest {

// The QString of a UTF-8 literal; the build forbids the implicit conversion.
inline QString t(const char* text) {
    return QString::fromUtf8(text);
}

// When the objects handed to deleteLater() are destroyed, relative to each turn: a page that
// replaces its children only lets go of the old ones through them.
enum class Deletes {
    Kept,       // left to a later turn that processes them
    AfterEach,  // after every turn
    BeforeEach, // before every turn
    AfterLast,  // once, after the last turn
};

// Runs the posted events and timers that are due, `turns` times: a queued call that queues
// another needs a turn for each.
inline void settle(int turns = 1, Deletes deletes = Deletes::Kept) {
    for (int turn = 0; turn < turns; ++turn) {
        if (deletes == Deletes::BeforeEach)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (deletes == Deletes::AfterEach)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (deletes == Deletes::AfterLast)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace kvtest
