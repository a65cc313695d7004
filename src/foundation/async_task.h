// The one include for coroutine tasks, and the rule every co_await in this project follows.
//
// GCC 12 (Debian 12's compiler) destroys some temporaries of an awaited expression twice: a
// lambda (its captures: a QPointer, a QString, a shared pointer) or a braced list built inside
// `co_await f(...)` is destroyed once when the full expression ends and once more when the frame
// is torn down. The second run of a destructor corrupts reference counts and the heap, and only an
// optimised build crashes on it; the sanitizers see nothing. So:
//
//   Inside an awaited expression pass only named values (locals, members, parameters) and plain
//   numbers, enums and pointers. Build a lambda, a std::function, a braced list or any other
//   temporary with a destructor in a statement of its own first; for a callback, create the task
//   in its own statement too, then `co_await std::move(task)`.
//
//       std::function<void()> done = [guard] { ... };
//       auto run = hub.syncPosPastOrders(std::move(done));
//       const auto outcome = co_await std::move(run);
//
// coroutine_rules_test checks src for lambdas and braced lists inside awaited expressions.
#pragma once

#include <QCoro/QCoroTask>

#include <utility>

namespace kv {

// Runs a callback when the scope ends, whichever way it ends (a coroutine's co_return included).
template <typename F> class OnExit {
public:
    explicit OnExit(F f) : m_f(std::move(f)) {}
    ~OnExit() { m_f(); }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    F m_f;
};

} // namespace kv
