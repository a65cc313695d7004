// A toast timer that moves only when the test says so: no real waiting for toast timings.
#pragma once

#include "foundation/toast_queue.h"

#include <functional>

namespace kvtest {

// Tests keep a plain pointer to it after handing it to a queue.
class ManualToastScheduler : public ToastScheduler {
public:
    void start(int durationMs, std::function<void()> expired) override {
        m_remainingMs = durationMs;
        m_expired = std::move(expired);
    }
    void stop() override { m_expired = {}; }

    bool isRunning() const { return static_cast<bool>(m_expired); }
    int remainingMs() const { return isRunning() ? m_remainingMs : 0; }

    // Moves time on; fires (and lets the queue start its next timer) as due, in order.
    void advance(int ms) {
        while (m_expired && ms >= m_remainingMs) {
            ms -= m_remainingMs;
            auto expired = std::move(m_expired);
            m_expired = {};
            expired();
        }
        if (m_expired) m_remainingMs -= ms;
    }

private:
    int m_remainingMs = 0;
    std::function<void()> m_expired;
};

} // namespace kvtest
