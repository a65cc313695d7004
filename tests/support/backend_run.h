// One test's own folders and preferences with a local back end playing both back ends; at its end
// the back end stops first, then the setting overrides, the preferences and the folders go.
#pragma once

#include "foundation/app_pref.h"
#include "foundation/settings.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"

#include <functional>
#include <memory>

namespace kvtest {

class BackendRun {
public:
    // `prepare` scripts the back end before it starts listening (a demo shop, say).
    explicit BackendRun(const std::function<void(LocalBackend&)>& prepare = {}) {
        kv::AppPref::resetForTests();
        if (prepare) prepare(*m_backend);
        m_ready = kv::AppPref::init().ok() && m_backend->start();
        if (m_ready) m_backend->useAsBackends();
    }
    ~BackendRun() {
        m_backend.reset();
        kv::Settings::clearOverrides();
        kv::AppPref::resetForTests();
    }
    BackendRun(const BackendRun&) = delete;
    BackendRun& operator=(const BackendRun&) = delete;

    // Whether the preferences opened and the back end listens.
    bool ready() const { return m_ready; }
    LocalBackend& backend() { return *m_backend; }
    const TestFolders& folders() const { return m_folders; }

private:
    TestFolders m_folders;
    std::unique_ptr<LocalBackend> m_backend = std::make_unique<LocalBackend>();
    bool m_ready = false;
};

} // namespace kvtest
