// Waiting on the requests a test's pages sent: until none is in flight, and until the steps after
// each answer have run.
#pragma once

#include "foundation/my_http_overrides.h"
#include "support/event_turns.h"

#include <QTest>

namespace kvtest {

// True once no request is in flight; false if one still is when the time is up.
inline bool noRequestInFlight(int timeoutMs = 10000) {
    return QTest::qWaitFor([] { return kv::httpRequestsInFlight() == 0; }, timeoutMs);
}

// Until the back end has answered everything sent and the steps after it have run. A request a
// page starts from a queued call is not in flight yet when the wait begins, so the events run
// first, and the wait is taken again until nothing new went out.
inline void answered() {
    for (int round = 0; round < 10; ++round) {
        settle(3);
        QVERIFY2(noRequestInFlight(), "a request is still in flight");
        settle(3);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle(3);
        if (kv::httpRequestsInFlight() == 0) return;
    }
}

} // namespace kvtest
