// Ends a helper program a test started: politely first, then for certain.
#pragma once

#include <QProcess>

namespace kvtest {

inline void endProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(2000);
    }
}

} // namespace kvtest
