/*
 * Resolves the application's folders afresh on every call, so a changed override or environment
 * variable takes effect at the next one. Paths already handed out do not follow such a change.
 */
#include "foundation/app_folders.h"

#include <QStandardPaths>

namespace kv {
namespace {

QString g_documents;
QString g_appData;
QString g_config;

// Empty counts as unset at both levels, so passing an empty path to a setter withdraws that one
// override. The path is only named here, not created.
QString pick(const QString& override, const char* env, QStandardPaths::StandardLocation loc) {
    if (!override.isEmpty()) return override;
    QString fromEnv = qEnvironmentVariable(env);
    if (!fromEnv.isEmpty()) return fromEnv;
    return QStandardPaths::writableLocation(loc);
}

} // namespace

QString AppFolders::documents() {
    return pick(g_documents, "KAVRELLO_DOCUMENTS_DIR", QStandardPaths::DocumentsLocation);
}
QString AppFolders::appData() {
    return pick(g_appData, "KAVRELLO_APPDATA_DIR", QStandardPaths::GenericDataLocation);
}
QString AppFolders::config() {
    return pick(g_config, "KAVRELLO_CONFIG_DIR", QStandardPaths::GenericConfigLocation);
}

void AppFolders::setDocuments(const QString& path) { g_documents = path; }
void AppFolders::setAppData(const QString& path) { g_appData = path; }
void AppFolders::setConfig(const QString& path) { g_config = path; }
void AppFolders::reset() {
    g_documents.clear();
    g_appData.clear();
    g_config.clear();
}

} // namespace kv
