// Answers a test scripts for a service's endpoints in place of the service's own: the next
// request (Times::Next) or every request (Times::Always) to the path gets the scripted answer,
// or the service's own answer late. Scripts are used in the order given; an Always script stays
// first until clear.
#pragma once

#include "local_backend/local_backend.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace kvtest {

class ScriptedAnswers {
public:
    enum class Times { Next, Always };

    // Serves the path on the back end: a scripted answer when one waits, else `own`.
    void install(LocalBackend& backend, const QString& path, Handler own);
    void script(const QString& path, Answer answer, Times times);
    void delay(const QString& path, int ms, Times times);
    // The service's own answer (its change made at once), sent when the hold is released.
    void hold(const QString& path, AnswerHold* hold, Times times);
    void clear() { m_scripts.clear(); }

private:
    struct Scripted {
        Answer answer;
        Times times = Times::Next;
        std::optional<int> delayMs; // set: the service's own answer, late
        QPointer<AnswerHold> hold;  // set: the service's own answer, held
    };
    Answer answer(const QString& path, const RecordedRequest& request, const Handler& own);

    QHash<QString, QList<Scripted>> m_scripts; // by path
};

} // namespace kvtest
