#include "foundation/error_reporting.h"

#include "foundation/settings.h"

#include <QDebug>

namespace kv {
namespace {
bool g_on = false;
QStringList g_reported;
} // namespace

void ErrorReporting::start() {
    // The endpoint carries the project's key, so it is never written out.
    g_on = !Settings::value(Settings::ErrorReportingEndpoint).trimmed().isEmpty();
    qDebug() << (g_on ? "Error reporting is on" : "Error reporting is off (no endpoint set)");
}

bool ErrorReporting::isOn() {
    return g_on;
}

void ErrorReporting::report(const QString& message) {
    if (!g_on) return;
    g_reported << message;
    qDebug() << "Reported error:" << message;
}

QStringList ErrorReporting::reported() {
    return g_reported;
}

void ErrorReporting::resetForTests() {
    g_on = false;
    g_reported.clear();
}

} // namespace kv
