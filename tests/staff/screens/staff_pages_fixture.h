// What the staff page and add-dialog tests share: shop 101 on the local back end with its staff
// service scripted per test, AdminProvider registered as the application registers it, a fixed
// clock, the owner homes as named stand-ins, and a window with a route stack and a captured toast
// queue.
#pragma once

#include "foundation/app_clock.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/connectivity_source.h"
#include "foundation/general_provider.h"
#include "foundation/my_http_overrides.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/placeholder_page.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/toast_overlay.h"
#include "staff/admin_provider.h"
#include "staff/staff_helper.h"
#include "support/local_backend/local_backend.h"
#include "support/manual_toast_scheduler.h"
#include "support/snapshot/snapshot.h"
#include "support/test_folders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

namespace stafftest {

using Json = nlohmann::ordered_json;

inline QString t(const char* text) {
    return QString::fromUtf8(text);
}

inline const QString listPath = t("/api/UserMaster/GetAllPOSUserforShop");
inline const QString rolesPath = t("/api/UserMaster/GetAllPOSUserType");
inline const QString insertPath = t("/api/UserMaster/InsertPOSUser");
inline const QString checkPath = t("/api/UserMaster/CheckPOSUsername");

inline constexpr QSize phoneSize{390, 844};
inline constexpr QSize desktopSize{1280, 800};

inline QDateTime fixedNow() {
    return QDateTime(QDate(2025, 3, 14), QTime(9, 30, 0));
}

// A staff-list entry as the service sends it; a null type leaves "user_type" out.
inline Json member(int id, const char* userName, const char* first, const char* last,
                   const Json& type) {
    Json entry = {{"id", id},
                  {"user_name", userName},
                  {"first_name", first},
                  {"last_name", last},
                  {"email_id", ""},
                  {"password", "1234"},
                  {"user_mobile_no", "9876543210"}};
    if (!type.is_null()) entry["user_type"] = type;
    return entry;
}

inline Json roles(std::initializer_list<std::pair<int, const char*>> entries) {
    Json list = Json::array();
    for (const auto& [id, name] : entries)
        list.push_back({{"id", id}, {"type_name", name}});
    return list;
}

inline kvtest::Answer staffList(const Json& list) {
    return kvtest::Answer::json(kvtest::newApiEnvelope(list));
}

struct StaffRun {
    kvtest::TestFolders folders;
    kvtest::LocalBackend backend;
    std::optional<kv::AppRegistry> registry;
    std::unique_ptr<QWidget> window;
    kv::Navigator* navigator = nullptr;
    kvtest::ManualToastScheduler* toastClock = new kvtest::ManualToastScheduler;
    bool clockHanded = false;
    QStringList toasts; // "S:text" for the success style, "F:text" for failures
    QStringList opened; // the name of each route on top after a change of the stack

    StaffRun() {
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
        QVERIFY(kv::AppPref::init());
        kv::AppPref::setShopId(t("101"));
        kv::AppClock::setSource(fixedNow);
        kv::staff::selectedRole().clear();
        QVERIFY(backend.start());
        backend.useAsBackends();
        backend.setAnswer(listPath, staffList(Json::array()));
        backend.setAnswer(rolesPath, staffList(roles({{1, "Cashier"}, {2, "Waiter"}})));
        backend.setAnswer(checkPath, kvtest::Answer::json(
                                         kvtest::apiEnvelope(nullptr, "Username is available...")));
        backend.setAnswer(insertPath,
                          kvtest::Answer::json(kvtest::apiEnvelope(nullptr, "Inserted")));
        registry.emplace();
        registry->add<kv::AdminProvider>(t("AdminProvider"));
        registry->add<kv::GeneralProvider>(t("GeneralProvider"), [] {
            return std::make_unique<kv::GeneralProvider>(
                std::make_unique<kv::ManualConnectivitySource>(), [] { return fixedNow(); });
        });
        using Page = kv::SharedPages::Page;
        for (auto [page, name] : {std::pair{Page::OwnerPanelPhone, "AdminPanelM"},
                                  std::pair{Page::OwnerHome, "AdminDashboardPage"}}) {
            kv::SharedPages::set(page, [name](bool) -> QWidget* {
                return new kv::PlaceholderPage(t(name), nullptr);
            });
        }
    }
    ~StaffRun() {
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 10000);
        if (!clockHanded) delete toastClock;
        window.reset();
        registry.reset();
        kv::SharedPages::reset();
        kv::staff::selectedRole().clear();
        kv::AppClock::setSource({});
        kv::AppPref::resetForTests();
        QApplication::setLayoutDirection(Qt::LeftToRight);
        kv::AppLocalizations::setCurrentLocale(u"en");
    }

    kv::AdminProvider& provider() { return kv::AppRegistry::get<kv::AdminProvider>(); }

    // Arabic, right to left, as the application sets it: before the pages are made.
    static void useDirection(Qt::LayoutDirection direction) {
        kv::AppLocalizations::setCurrentLocale(direction == Qt::RightToLeft ? u"ar" : u"en");
        QApplication::setLayoutDirection(direction);
    }
    // A window with a route stack; the page is made by `make` once the language is set.
    template <typename W>
    W* open(QSize size = desktopSize, Qt::LayoutDirection direction = Qt::LeftToRight,
            QWidget* below = nullptr) {
        useDirection(direction);
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new kv::Navigator;
        layout->addWidget(navigator);
        if (below) navigator->push(below);
        kvtest::stage(window.get(), size, direction);
        auto* overlay =
            ToastOverlay::install(window.get(), std::unique_ptr<ToastScheduler>(toastClock));
        clockHanded = true;
        QObject::connect(&overlay->queue(), &ToastQueue::shown, overlay,
                         [this](const ToastRequest& request) {
                             toasts << (request.kind == ToastKind::Success ? t("S:") : t("F:")) +
                                           request.message;
                         });
        QObject::connect(navigator, &kv::Navigator::routesChanged, navigator, [this] {
            kv::Route* top = navigator->topRoute();
            if (top && top->widget()) opened << top->widget()->objectName();
        });
        auto* page = new W;
        navigator->push(page);
        settle();
        return page;
    }

    void settle() {
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
    }
    // Until the back end has answered everything sent and the steps after it have run.
    void answered() {
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 10000);
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }
    QStringList takeToasts() {
        toastClock->advance(60000);
        const QStringList out = toasts;
        toasts.clear();
        return out;
    }

    template <typename T = QWidget> T* shown(const QString& name) const {
        for (T* widget : window->findChildren<T*>(name))
            if (widget->isVisible()) return widget;
        return nullptr;
    }
    template <typename T = QWidget> T* shown(const char* name) const { return shown<T>(t(name)); }
    QString labelText(const char* name) const {
        auto* label = shown<QLabel>(name);
        return label ? label->text() : t("<hidden>");
    }
    void click(QWidget* target) {
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        settle();
    }
    void click(const char* name) {
        QWidget* target = shown(name);
        QVERIFY2(target, name);
        click(target);
    }
    void typeInto(const char* field, const QString& text) {
        auto* edit = shown<QLineEdit>(field);
        QVERIFY2(edit, field);
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
        settle();
    }
    QString fieldText(const char* field) const {
        auto* edit = shown<QLineEdit>(field);
        return edit ? edit->text() : t("<hidden>");
    }
    int requestsTo(const QString& path) const { return int(backend.requestsTo(path).size()); }
    // The class of each route's widget, bottom first; a stand-in or named page by its name.
    QStringList routes() const {
        QStringList names;
        for (kv::Route* route : navigator->routes()) {
            QWidget* widget = route->widget();
            names << (widget ? widget->objectName() : t("<gone>"));
        }
        return names;
    }
    void snapshot(const QString& name, QSize size, Qt::LayoutDirection direction) {
        settle();
        const auto saved =
            kvtest::saveSnapshot(window.get(), kvtest::snapshotName(name, size, direction));
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
    }
};

} // namespace stafftest
