// Work too long for the event loop, done on a thread of its own while the loop turns.
#pragma once

#include "foundation/async_task.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

namespace kv {

// Starts `work` on a thread of its own and finishes `done` once it has run. When the system
// gives no thread, the work runs here before this returns, so it is done either way. The work
// reports its own failures: an exception that leaves it is dropped. The caller keeps `done` alive
// and joins the thread given back (which may be empty).
std::thread startWorker(QPromise<void>& done, std::function<void()> work);

// Runs `work` on a worker thread and gives its result back on this one. `work` must own what it
// reads (capture by value or by move): the caller's frame may be resumed for other things only
// after it finishes, but nothing else of this thread may be touched from it. An exception it
// throws is thrown again here.
template <typename F> QCoro::Task<std::invoke_result_t<F>> onWorkerThread(F work) {
    using T = std::invoke_result_t<F>;
    struct Run {
        QPromise<void> done;
        std::optional<T> result;
        std::exception_ptr failure;
        std::thread thread;
    };
    auto run = std::make_shared<Run>();
    std::function<void()> job = [run, work = std::move(work)]() mutable {
        try {
            run->result.emplace(work());
        } catch (...) {
            run->failure = std::current_exception();
        }
    };
    run->thread = startWorker(run->done, std::move(job));
    QFuture<void> finished = run->done.future();
    co_await finished;
    if (run->thread.joinable()) run->thread.join();
    if (run->failure) std::rethrow_exception(run->failure);
    co_return std::move(*run->result);
}

// What decodes in less than a frame stays on this thread: answers below this size.
inline constexpr std::size_t kWorkerThreadBytes = 256 * 1024;

// Runs `work` (as onWorkerThread takes it) on a worker thread when what it reads is `bytes` long or
// longer, else right here: a small answer is decoded at once, as a large one would stop the loop.
template <typename F>
QCoro::Task<std::invoke_result_t<F>> onWorkerThreadWhenLarge(std::size_t bytes, F work) {
    if (bytes < kWorkerThreadBytes) co_return work();
    auto running = onWorkerThread(std::move(work));
    co_return co_await std::move(running);
}

// Decodes an answer (anything with its bytes in `body`) with `decode`, on a worker when it is
// large. The worker reads its own copy of the answer, whose bytes are shared, not copied.
template <typename Answer, typename Decode>
QCoro::Task<std::invoke_result_t<Decode, const Answer&>> decodedOffLoop(const Answer& answer,
                                                                        Decode decode) {
    using T = std::invoke_result_t<Decode, const Answer&>;
    std::function<T()> work = [answer, decode] { return decode(answer); };
    auto running =
        onWorkerThreadWhenLarge(static_cast<std::size_t>(answer.body.size()), std::move(work));
    co_return co_await std::move(running);
}

} // namespace kv
