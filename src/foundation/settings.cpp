/*
 * Resolves installation settings by key through three layers: an override set in code, the process
 * environment, then a file snapshot shared by all callers. The first layer that holds the key
 * decides, even with an empty value; the fallback counts only when none does.
 */
#include "foundation/settings.h"

#include "foundation/app_folders.h"

#include <QHash>
#include <QSettings>

#include <optional>

namespace kv {
namespace {

QHash<QString, QString> g_overrides;
std::optional<QHash<QString, QString>> g_file;

// A missing file yields an empty hash that is cached as well, so a file created later shows up
// only after reload().
const QHash<QString, QString>& fileValues() {
    if (!g_file) {
        QHash<QString, QString> values;
        QSettings file(Settings::filePath(), QSettings::IniFormat);
        const auto keys = file.allKeys();
        for (const auto& key : keys) values.insert(key, file.value(key).toString());
        g_file = std::move(values);
    }
    return *g_file;
}

} // namespace

QString Settings::filePath() {
    return AppFolders::config() + QStringLiteral("/Kavrello/KavrelloPOS.conf");
}

QString Settings::environmentName(const QString& key) {
    QString name = QStringLiteral("KAVRELLO_");
    for (QChar c : key) name += c.isLetterOrNumber() ? c.toUpper() : QChar(u'_');
    return name;
}

QString Settings::value(const QString& key, const QString& fallback) {
    if (auto it = g_overrides.constFind(key); it != g_overrides.constEnd()) return *it;
    QByteArray envName = environmentName(key).toLatin1();
    if (qEnvironmentVariableIsSet(envName.constData())) return qEnvironmentVariable(envName.constData());
    const auto& file = fileValues();
    if (auto it = file.constFind(key); it != file.constEnd()) return *it;
    return fallback;
}

int Settings::intValue(const QString& key, int fallback) {
    bool ok = false;
    // An unset key arrives as empty text and, like "60s", fails the conversion, so both give the
    // fallback.
    int v = value(key).toInt(&ok);
    return ok ? v : fallback;
}

void Settings::setOverride(const QString& key, const QString& value) { g_overrides.insert(key, value); }
void Settings::clearOverrides() { g_overrides.clear(); }
void Settings::reload() { g_file.reset(); }

} // namespace kv
