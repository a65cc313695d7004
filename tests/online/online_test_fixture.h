// The set-up of the online-order tests: own folders and preferences, the shop "12 & 3" signed
// in, and the local back end serving both back ends.
#pragma once

#include "foundation/app_pref.h"
#include "foundation/settings.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"

#include <QTest>

#include <memory>

namespace kvtest {

struct OnlineTestFixture {
    std::unique_ptr<TestFolders> folders;
    std::unique_ptr<LocalBackend> backend;

    // True when the back end listens; call it with QVERIFY.
    bool start() {
        folders = std::make_unique<TestFolders>();
        kv::AppPref::resetForTests();
        if (!kv::AppPref::init()) return false;
        kv::AppPref::setShopId(QStringLiteral("12 & 3"));
        backend = std::make_unique<LocalBackend>();
        if (!backend->start()) return false;
        backend->useAsBackends();
        return true;
    }
    void stop() {
        backend.reset();
        kv::Settings::clearOverrides();
        kv::AppPref::resetForTests();
        folders.reset();
    }
    // Points the first back end at a port nothing listens on.
    static void refuseFirstBackend() {
        kv::Settings::setOverride(
            QString::fromLatin1(kv::Settings::FirstBackendUrl),
            QStringLiteral("http://127.0.0.1:%1").arg(LocalBackend::unusedPort()));
    }
};

} // namespace kvtest
