// A few threads kept for the length of one box opening, so that each window of its file does
// not pay for starting threads again. They run only the decoding jobs given to run().
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kv {

class BoxThreadCrew {
public:
    // `threads` counts the calling thread; fewer are used when the system refuses to start one.
    explicit BoxThreadCrew(int threads);
    ~BoxThreadCrew();
    BoxThreadCrew(const BoxThreadCrew&) = delete;
    BoxThreadCrew& operator=(const BoxThreadCrew&) = delete;

    // The threads that share a job, the calling one included.
    int size() const { return static_cast<int>(m_threads.size()) + 1; }
    // Runs job(0) on the calling thread and job(1) to job(size() - 1) on the others, and returns
    // once every one of them has returned; then throws the first exception a job threw, if any.
    void run(const std::function<void(int)>& job);

private:
    void work(int index);

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_start;
    std::condition_variable m_done;
    const std::function<void(int)>* m_job = nullptr;
    std::uint64_t m_round = 0;
    int m_running = 0;
    std::exception_ptr m_failure;
    bool m_stop = false;
};

} // namespace kv
