#include "foundation/usage_analytics.h"

#include "foundation/settings.h"

#include <QDebug>

namespace kv {
namespace {
bool g_on = false;
int g_starts = 0;
} // namespace

void UsageAnalytics::start() {
    ++g_starts;
    const bool wasOn = g_on;
    g_on = !Settings::value(Settings::AnalyticsToken).trimmed().isEmpty();
    // The token is a key: only whether analytics runs is written out, and only when that changes.
    if (g_on != wasOn || g_starts == 1)
        qDebug() << (g_on ? "Usage analytics is on" : "Usage analytics is off (no token set)");
}

bool UsageAnalytics::isOn() {
    return g_on;
}
int UsageAnalytics::startCount() {
    return g_starts;
}

void UsageAnalytics::resetForTests() {
    g_on = false;
    g_starts = 0;
}

} // namespace kv
