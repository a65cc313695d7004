// What the catalogue list tests share: the demo shop on the local back end (shop 101: categories
// 1 Beverages, 2 Pizza, 3 Rice; items 101 Masala Tea, 102 Filter Coffee, 201 Farmhouse Pizza with
// two variants, 301 Veg Biryani), the catalogue state registered as the application registers
// it, and a window with a route stack, a captured toast queue and an owner home to go back to.
#pragma once

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "catalogue/manage_menu_provider.h"
#include "catalogue/screens/list_pane.h"
#include "catalogue/service.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/connectivity_source.h"
#include "foundation/general_provider.h"
#include "foundation/my_http_overrides.h"
#include "foundation/screens/custom_switch.h"
#include "foundation/screens/network_image.h"
#include "foundation/screens/shared_pages.h"
#include "harness/task_wait.h"
#include "harness/test_folders.h"
#include "local_backend/catalogue_endpoints.h"
#include "local_backend/demo_shop.h"
#include "local_backend/local_backend.h"
#include "support/event_turns.h"
#include "support/page_window.h"
#include "support/requests_answered.h"
#include "support/snapshot/snapshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

namespace prodlists {

using Json = nlohmann::ordered_json;
using Times = kvtest::CatalogueService::Times;

using kvtest::t;

struct ListsRun {
    kvtest::TestFolders folders;
    kvtest::LocalBackend backend;
    kvtest::CatalogueService* catalogue = nullptr;
    std::optional<kv::AppRegistry> registry;
    kvtest::PageWindow pageWindow; // its toasts are the page's own success and failure toasts
    QStringList serviceToasts;     // the request layer's short toasts

    ListsRun() {
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
        QVERIFY(kv::AppPref::init());
        kv::AppPref::setShopId(t("101"));
        kvtest::installDemoShop(backend);
        QVERIFY(backend.start());
        backend.useAsBackends();
        catalogue = backend.findChild<kvtest::CatalogueService*>();
        QVERIFY(catalogue);
        kv::Service::setToastSink([this](const QString& message) { serviceToasts << message; });
        registry.emplace();
        registry->add<kv::GeneralHelper>(t("GeneralHelper"));
        registry->add<kv::ManageMenuProvider>(t("ManageMenuProvider"));
        // The owner footer's clock and server status, fixed so snapshots stay alike.
        registry->add<kv::GeneralProvider>(t("GeneralProvider"), [] {
            return std::make_unique<kv::GeneralProvider>(
                std::make_unique<kv::ManualConnectivitySource>(),
                [] { return QDateTime(QDate(2025, 3, 14), QTime(9, 30, 0)); });
        });
        kv::SharedPages::set(kv::SharedPages::Page::OwnerHome, [](bool) -> QWidget* {
            auto* home = new QWidget;
            home->setObjectName(t("AdminDashboardPage"));
            return home;
        });
    }
    ~ListsRun() {
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        pageWindow.close();
        registry.reset();
        kv::SharedPages::reset();
        kv::Service::setToastSink({});
        kv::AppPref::resetForTests();
        QApplication::setLayoutDirection(Qt::LeftToRight);
        kv::AppLocalizations::setCurrentLocale(u"en");
    }

    kv::GeneralHelper& helper() { return kv::AppRegistry::get<kv::GeneralHelper>(); }

    // Arabic, right to left, as the application sets it: before the pages are made.
    static void useDirection(Qt::LayoutDirection direction) {
        kv::AppLocalizations::setCurrentLocale(direction == Qt::RightToLeft ? u"ar" : u"en");
        QApplication::setLayoutDirection(direction);
    }
    // A window with a route stack whose first page is the widget.
    template <typename W>
    W* open(W* page, QSize size = kvtest::desktopWindow,
            Qt::LayoutDirection direction = Qt::LeftToRight) {
        useDirection(direction);
        pageWindow.build()->push(page);
        pageWindow.stage(size, direction);
        pageWindow.addToasts();
        settle();
        return page;
    }
    QWidget* window() const { return pageWindow.widget(); }
    kv::Navigator* navigator() const { return pageWindow.navigator(); }
    // A list pane as the home page holds it: made after the run has its window.
    template <typename W> W* openPane(QSize size = kvtest::desktopWindow) {
        return open(new W, size);
    }

    void settle() { kvtest::settle(3); }
    // Until the back end has answered everything sent and the steps after it have run.
    void answered() { kvtest::answered(); }
    // Until every item picture shown has loaded or failed, so snapshots show them.
    void picturesSettled() {
        const auto loading = [this] {
            for (NetworkImage* image : window()->findChildren<NetworkImage*>())
                if (image->isVisible() && image->state() == NetworkImage::State::Loading)
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!loading(), 10000);
        settle();
    }
    QStringList takeBanners() { return pageWindow.takeMessages(); }

    template <typename T = QWidget> T* shown(const QString& name) const {
        return pageWindow.shown<T>(name);
    }
    template <typename T = QWidget> T* shown(const char* name) const { return shown<T>(t(name)); }
    template <typename T = QWidget> QList<T*> allShown(const QString& prefix) const {
        QList<T*> out;
        for (T* widget : window()->findChildren<T*>())
            if (widget->isVisible() && widget->objectName().startsWith(prefix)) out << widget;
        return out;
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
    // Types into a list's search box (named "<pane>Search"), replacing what it held.
    void search(const char* pane, const QString& text) {
        auto* box = shown<QLineEdit>(t(pane) + t("Search"));
        QVERIFY2(box, pane);
        box->setFocus();
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
        settle();
    }
    QString searchText(const char* pane) const {
        auto* box = shown<QLineEdit>(t(pane) + t("Search"));
        return box ? box->text() : t("<hidden>");
    }
    QString labelIn(QWidget* parent, const char* name) const {
        if (!parent) return t("<none>");
        auto* label = parent->findChild<QLabel*>(t(name));
        if (!label) return t("<none>");
        return label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
    }
    // The ids of the item rows shown, top to bottom, from their object names "<prefix><id>".
    QStringList shownIds(const QString& prefix) const {
        QList<QWidget*> rows = allShown(prefix);
        std::sort(rows.begin(), rows.end(), [this](QWidget* a, QWidget* b) {
            return a->mapTo(window(), QPoint()).y() < b->mapTo(window(), QPoint()).y();
        });
        QStringList ids;
        for (QWidget* row : rows)
            ids << row->objectName().mid(prefix.size());
        return ids;
    }
    QStringList pathsSent() const {
        QStringList out;
        for (const kvtest::RecordedRequest& request : backend.requests())
            if (request.path.startsWith(u"/api/")) out << request.path.section(u'/', -1);
        return out;
    }
    // "endpoint?query" of each catalogue request, in order.
    QStringList queriesSent() const {
        QStringList out;
        for (const kvtest::RecordedRequest& request : backend.requests())
            if (request.path.startsWith(u"/api/"))
                out << request.path.section(u'/', -1) + u'?' + QString::fromUtf8(request.rawQuery);
        return out;
    }
    // The status the demo shop keeps for an item now.
    int storedStatus(qint64 itemId) const {
        for (const Json& group : catalogue->itemListing())
            for (const Json& item : group["item_list"])
                if (item["item_Id"] == itemId) return item["status"].get<int>();
        return -1;
    }
};

} // namespace prodlists
