/*
 * Puts a queue of scripted answers for each path in front of a service's own handlers. Installed
 * handlers look at the queue on each request and fall back to the service when it is empty. They
 * keep a pointer to this object, so it must outlive their use.
 */
#include "local_backend/scripted_answers.h"

namespace kvtest {

void ScriptedAnswers::install(LocalBackend& backend, const QString& path, Handler own) {
    backend.setHandler(path, [this, path, own = std::move(own)](const RecordedRequest& request) {
        return answer(path, request, own);
    });
}

Answer ScriptedAnswers::answer(const QString& path, const RecordedRequest& request,
                               const Handler& own) {
    auto found = m_scripts.find(path);
    if (found == m_scripts.end() || found->isEmpty()) return own(request);
    // The entry is copied first because removeFirst destroys the one in the list.
    const Scripted script = found->first();
    if (script.times == Times::Next) found->removeFirst();
    // Held and delayed entries still run the service's handler now; a plain scripted answer skips
    // it, so the service's state stays unchanged.
    if (script.hold) return own(request).heldBy(script.hold);
    if (!script.delayMs) return script.answer;
    return own(request).delayed(*script.delayMs);
}

void ScriptedAnswers::script(const QString& path, Answer answer, Times times) {
    m_scripts[path].append({std::move(answer), times, std::nullopt, nullptr});
}

void ScriptedAnswers::delay(const QString& path, int ms, Times times) {
    m_scripts[path].append({Answer(), times, ms, nullptr});
}

void ScriptedAnswers::hold(const QString& path, AnswerHold* by, Times times) {
    m_scripts[path].append({Answer(), times, std::nullopt, by});
}

} // namespace kvtest
