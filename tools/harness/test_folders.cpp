/*
 * Redirects the application's folders and settings to one test's temporary home, then puts them
 * back when the object goes.
 */
#include "harness/test_folders.h"

#include "foundation/app_folders.h"
#include "foundation/settings.h"

#include <QDir>

namespace kvtest {

// Settings reload last, once the folders point here.
TestFolders::TestFolders() {
    QDir(m_dir.path()).mkpath(QStringLiteral("Documents"));
    QDir(m_dir.path()).mkpath(QStringLiteral("AppData"));
    QDir(m_dir.path()).mkpath(QStringLiteral("Config"));
    kv::AppFolders::setDocuments(documents());
    kv::AppFolders::setAppData(appData());
    kv::AppFolders::setConfig(config());
    kv::Settings::reload();
}

// m_dir is destroyed after this body, so the folders still exist during the reset and reload.
TestFolders::~TestFolders() {
    kv::AppFolders::reset();
    kv::Settings::clearOverrides();
    kv::Settings::reload();
}

QString TestFolders::documents() const {
    return m_dir.path() + QStringLiteral("/Documents");
}
QString TestFolders::appData() const {
    return m_dir.path() + QStringLiteral("/AppData");
}
QString TestFolders::config() const {
    return m_dir.path() + QStringLiteral("/Config");
}

} // namespace kvtest
