// Where the application keeps its files; every folder can be pointed elsewhere (tests, portable runs).
#pragma once

#include <QString>

namespace kv {

// Each folder comes from, in this order: an override set in code, the environment variable
// named beside it, then the platform's standard location.
class AppFolders {
public:
    // The user's documents folder (KAVRELLO_DOCUMENTS_DIR); the box store's data folder lies in it.
    static QString documents();
    // The per-user application-data folder (KAVRELLO_APPDATA_DIR); the preferences file lies in
    // "<appData>/<company>/<product>".
    static QString appData();
    // The per-user configuration folder (KAVRELLO_CONFIG_DIR); the settings file lies in it.
    static QString config();

    static void setDocuments(const QString& path);
    static void setAppData(const QString& path);
    static void setConfig(const QString& path);
    // Forgets every override set in code.
    static void reset();

    static QString companyName() { return QStringLiteral("Kavrello"); }
    static QString productName() { return QStringLiteral("KavrelloPOS"); }
};

} // namespace kv
