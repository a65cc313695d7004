// What the sign-up tests share: fresh folders and preferences, the local back end as the first
// back end, a second one as the place search, and a shown window whose route stack holds the
// page a request starts from, with its toasts and every diagnostic line recorded.
#pragma once

#include "foundation/app_pref.h"
#include "foundation/screens/placeholder_page.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/toast_overlay.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"
#include "signup/otp_verification_provider.h"
#include "signup/screens/signup_screen_hooks.h"
#include "signup/screens/snack_bar.h"
#include "signup/signup_provider.h"
#include "support/event_turns.h"
#include "support/log_capture.h"
#include "support/page_window.h"

#include <QFile>
#include <QStringList>
#include <QTest>

#include <memory>

namespace signuptest {

using Json = nlohmann::ordered_json;

using kvtest::t;

// 39 characters, as the place search's keys are.
inline QString placeKey() {
    return t("AIzaTestKey-0123456789abcdefghijklmnopq");
}

// The sign-up request and the set-up status read, as the first and the second back end serve them.
inline const QString signupPath = t("/api/KavrelloWD/SaveFreeRestaurantWebsiteWD");
inline const QString statusPath = t("/api/DashboardMaster/GetDashboardSetupStatus");

using kvtest::LogCapture;

struct Env {
    kvtest::TestFolders folders;
    kvtest::LocalBackend backend;
    kvtest::LocalBackend places; // the place search's host
    kvtest::PageWindow page;
    QStringList toasts; // as they show, read without letting the toast clock run
    int passwordPagesMade = 0;
    std::unique_ptr<kv::signupProvider> provider;

    Env() {
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init());
        QVERIFY(backend.start());
        backend.useAsBackends();
        QVERIFY(places.start());
        kv::Settings::setOverride(t(kv::Settings::PlaceSearchUrl), places.baseUrl());
        kv::Settings::setOverride(t(kv::Settings::PlaceSearchKey), placeKey());
        kv::installSignupScreens();
        kv::SharedPages::set(kv::SharedPages::Page::SetPassword, [this](bool) -> QWidget* {
            ++passwordPagesMade;
            return new kv::PlaceholderPage(t("SetPasswordPage"), nullptr);
        });
        provider = std::make_unique<kv::signupProvider>();
    }
    ~Env() {
        provider.reset();
        page.close();
        kv::SharedPages::reset();
        kv::Settings::clearOverrides();
        kv::AppPref::resetForTests();
    }

    // A shown window whose route stack holds the welcome page and the named page above it.
    QWidget* showPage(const QString& name) {
        kv::Navigator* navigator = page.build();
        page.widget()->resize(1280, 800);
        ToastOverlay* messenger = page.addToasts();
        QObject::connect(&messenger->queue(), &ToastQueue::shown, messenger,
                         [this](const ToastRequest& request) { toasts << request.message; });
        page.widget()->show();
        navigator->push(new kv::PlaceholderPage(t("WelcomePage"), nullptr));
        auto* named = new kv::PlaceholderPage(name, nullptr);
        navigator->push(named);
        return named;
    }

    // The messages of the snack bars on the window.
    QStringList snackBars() const {
        QStringList messages;
        if (page.widget())
            for (const kv::SnackBar* bar : page.widget()->findChildren<kv::SnackBar*>())
                messages << bar->message();
        return messages;
    }
    // The object names of the routes' widgets, bottom first.
    QStringList routeNames() const { return page.routeNames(); }

    QString preferencesFileText() const {
        QFile file(kv::AppPref::store().filePath());
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll());
    }
};

} // namespace signuptest
