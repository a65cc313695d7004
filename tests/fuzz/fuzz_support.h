// What every fuzz target shares: silenced diagnostics, a temporary home and a hard check.
#pragma once

#include "foundation/app_folders.h"

#include <QDir>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace kv::fuzz {

// Decoders report damaged input on the diagnostic channel; at millions of runs that is noise.
inline void quietMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

// Nothing a decoder does may reach the real user's folders (a login record looks for its key).
inline void prepare() {
    qInstallMessageHandler(quietMessages);
    const QString home = QDir::tempPath() + QStringLiteral("/kv-fuzz-home");
    QDir().mkpath(home);
    AppFolders::setAppData(home);
    AppFolders::setDocuments(home);
    AppFolders::setConfig(home);
}

// The input as the answer text the network layer hands a reader (decoded as UTF-8).
inline QString answerText(const std::uint8_t* data, std::size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A broken invariant is a finding like a sanitizer report: stop with the reason.
[[noreturn]] inline void broken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", file, line, what);
    std::abort();
}

} // namespace kv::fuzz

#define KV_FUZZ_CHECK(condition)                                                                   \
    do {                                                                                           \
        if (!(condition)) ::kv::fuzz::broken(#condition, __FILE__, __LINE__);                      \
    } while (false)

#define KV_FUZZ_INIT                                                                               \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                           \
        ::kv::fuzz::prepare();                                                                     \
        return 0;                                                                                  \
    }
