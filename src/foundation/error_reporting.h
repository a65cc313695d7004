// The error-reporting client: off unless its endpoint is set; unexpected errors of the run are
// handed to it.
#pragma once

#include <QString>
#include <QStringList>

namespace kv {

class ErrorReporting {
public:
    // Reads the endpoint setting; an empty one leaves reporting off. Every transaction would be
    // traced (sample rate 1.0). No outside service is reached from here.
    static void start();
    static bool isOn();
    static double tracesSampleRate() { return 1.0; }

    // Records an unexpected error of the run. The text must hold no secret.
    static void report(const QString& message);
    static QStringList reported();

    static void resetForTests();
};

} // namespace kv
