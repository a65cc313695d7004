// Runs a coroutine to its end from test code, whatever its result type.
#pragma once

#include <QCoro/QCoroTask>

#include <optional>

namespace kvtest {

// QCoro::waitFor needs a default-constructible result, which kv::Result is not.
template <typename T> T waitForTask(QCoro::Task<T>&& task) {
    auto wrap = [](QCoro::Task<T> inner) -> QCoro::Task<std::optional<T>> {
        co_return co_await std::move(inner);
    };
    return *QCoro::waitFor(wrap(std::move(task)));
}

} // namespace kvtest
