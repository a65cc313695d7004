// What the tax page tests share: shop 101 on the local back end with its tax service, the
// registration holder registered as the application registers it, a fixed clock, the owner homes
// as named stand-ins, and a window with a route stack and a captured toast queue.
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
#include "support/local_backend/catalogue_endpoints.h"
#include "support/local_backend/local_backend.h"
#include "support/local_backend/task_wait.h"
#include "support/local_backend/tax_endpoints.h"
#include "support/manual_toast_scheduler.h"
#include "support/snapshot/snapshot.h"
#include "support/test_folders.h"
#include "tax/bulk_edit_provider.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

namespace taxtest {

using Json = nlohmann::ordered_json;

inline QString t(const char* text) {
    return QString::fromUtf8(text);
}

inline const QString shopId = t("101");
inline const QString readPath = kvtest::TaxService::pathOf(t("GetTaxRegistrationNo"));
inline const QString savePath = kvtest::TaxService::pathOf(t("SaveTaxRegistrationNoWithName"));

inline constexpr QSize phoneSize{400, 800};
inline constexpr QSize desktopSize{1280, 800};

inline QDateTime fixedNow() {
    return QDateTime(QDate(2025, 3, 14), QTime(9, 30, 0));
}

// The shop's menu has no items: these pages never list them.
inline Json noItems() {
    return Json::array();
}

struct TaxRun {
    kvtest::TestFolders folders;
    kvtest::LocalBackend backend;
    kvtest::TaxService taxes{backend, Json(101), kvtest::TaxService::ItemListing(noItems)};
    std::optional<kv::AppRegistry> registry;
    std::unique_ptr<QWidget> window;
    kv::Navigator* navigator = nullptr;
    kvtest::ManualToastScheduler* toastClock = new kvtest::ManualToastScheduler;
    bool clockHanded = false;
    QStringList toasts; // "S:text" for the success style, "F:text" for failures

    TaxRun() {
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
        QVERIFY(kv::AppPref::init());
        kv::AppPref::setShopId(shopId);
        kv::AppClock::setSource(fixedNow);
        QVERIFY(backend.start());
        backend.useAsBackends();
        registry.emplace();
        registry->add<kv::BulkEditProvider>(t("BulkEditProvider"), [] {
            auto registration = std::make_unique<kv::BulkEditProvider>();
            registration->setFollowsStoredShopId(true);
            return registration;
        });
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
    ~TaxRun() {
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 10000);
        if (!clockHanded) delete toastClock;
        window.reset();
        registry.reset();
        kv::SharedPages::reset();
        kv::AppClock::setSource({});
        kv::AppPref::resetForTests();
        QApplication::setLayoutDirection(Qt::LeftToRight);
        kv::AppLocalizations::setCurrentLocale(u"en");
    }

    kv::BulkEditProvider& registered() { return kv::AppRegistry::get<kv::BulkEditProvider>(); }

    // The shop's registration on the back end and, read once, in the registered holder, as the
    // home page leaves it.
    void registerShop(const char* label, const char* number) {
        taxes.setRegistration(shopId, label, number);
        QVERIFY(kvtest::waitForTask(registered().GetTaxRegistrationNo()));
    }

    // A window with a route stack, in the language of the direction; the page is made after.
    template <typename W>
    W* open(QSize size = desktopSize, Qt::LayoutDirection direction = Qt::LeftToRight,
            QWidget* below = nullptr) {
        kv::AppLocalizations::setCurrentLocale(direction == Qt::RightToLeft ? u"ar" : u"en");
        QApplication::setLayoutDirection(direction);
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
    // The name of each route's widget, bottom first.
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

} // namespace taxtest
