#include "foundation/web_engine_setup.h"

#include <QCoreApplication>
#include <QDebug>

#include <unistd.h>

namespace kv {
namespace {

constexpr const char* sandboxVariable = "QTWEBENGINE_DISABLE_SANDBOX";

} // namespace

WebEngineSandbox applyWebEngineSandboxRule(uid_t effectiveUser) {
    if (effectiveUser == 0) {
        qputenv(sandboxVariable, QByteArrayLiteral("1"));
        qDebug().noquote() << "Running as root: the web engine's sandbox is off";
        return WebEngineSandbox::OffForRoot;
    }
    // The sandbox is what keeps a report page's scripts away from the shop's files; only the
    // engine's refusal to run as root justifies going without it.
    if (qEnvironmentVariableIsSet(sandboxVariable)) {
        qunsetenv(sandboxVariable);
        qDebug().noquote() << "The web engine's sandbox stays on: it is only turned off for root";
        return WebEngineSandbox::KeptOnForUser;
    }
    return WebEngineSandbox::On;
}

WebEngineSandbox prepareWebEngine() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return applyWebEngineSandboxRule(geteuid());
}

} // namespace kv
