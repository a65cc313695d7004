#include "foundation/worker_thread.h"

#include <system_error>

namespace kv {

std::thread startWorker(QPromise<void>& done, std::function<void()> work) {
    done.start();
    auto body = [&done, work = std::move(work)] {
        // Finished whichever way the work ends, so nobody waits for it forever.
        OnExit finish([&done] { done.finish(); });
        try {
            work();
        } catch (...) {
        }
    };
    try {
        return std::thread(body);
    } catch (const std::system_error&) {
        body();
        return {};
    }
}

} // namespace kv
