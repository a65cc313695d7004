/*
 * Shares one job at a time between the calling thread and waiting helpers. run() publishes the job
 * under the mutex, raises the round number and wakes the helpers, then waits until the count of
 * running ones falls to 0. Rounds must not overlap, so run() is for one caller at a time.
 */
#include "foundation/box_thread_crew.h"

#include <system_error>

namespace kv {

BoxThreadCrew::BoxThreadCrew(int threads) {
    // Starts at 1 because index 0 is the caller; a crew of 4 starts 3 threads.
    for (int i = 1; i < threads; ++i) {
        try {
            m_threads.emplace_back(&BoxThreadCrew::work, this, i);
        } catch (const std::system_error&) {
            break; // the ones started share the work
        }
    }
}

BoxThreadCrew::~BoxThreadCrew() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_start.notify_all();
    for (auto& thread : m_threads)
        thread.join();
}

void BoxThreadCrew::run(const std::function<void(int)>& job) {
    {
        std::lock_guard lock(m_mutex);
        // Only the address is kept, which is enough because run() outlasts every use of the job.
        m_job = &job;
        m_running = static_cast<int>(m_threads.size());
        ++m_round;
    }
    m_start.notify_all();
    std::exception_ptr own;
    try {
        job(0);
    } catch (...) {
        own = std::current_exception();
    }
    // The others work on what the caller owns: wait for them even when job(0) failed.
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return m_running == 0; });
    m_job = nullptr;
    // The caller's own exception wins over one from a helper.
    std::exception_ptr failure = own ? own : m_failure;
    m_failure = nullptr;
    lock.unlock();
    if (failure) std::rethrow_exception(failure);
}

void BoxThreadCrew::work(int index) {
    std::uint64_t seen = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Comparing rounds keeps a helper from taking the same job twice or missing one published
        // before it began waiting.
        m_start.wait(lock, [&] { return m_stop || m_round != seen; });
        if (m_stop) return;
        seen = m_round;
        const auto* job = m_job;
        lock.unlock();
        std::exception_ptr failure;
        try {
            (*job)(index);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        if (failure && !m_failure) m_failure = failure;
        if (--m_running == 0) m_done.notify_one();
    }
}

} // namespace kv
