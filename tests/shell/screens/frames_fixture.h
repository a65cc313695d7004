// What the frame tests share: fresh folders, preferences and boxes, the application's state
// objects with a connectivity source the test drives, the real page makers, a window with a route
// stack and a toast clock, and the local back end as both back ends.
#pragma once

#include "app/app_objects.h"
#include "app/app_pages.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/connectivity_source.h"
#include "foundation/general_provider.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/toast_overlay.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"
#include "menu/menu_screen_provider.h"
#include "support/event_turns.h"
#include "support/page_window.h"
#include "support/snapshot/snapshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <memory>
#include <optional>

namespace framestest {

using Json = nlohmann::ordered_json;

using kvtest::t;

// The class a widget was made as, without the namespace ("HomePage", "ReportsPage").
// A stand-in page goes by the name of the page it stands for.
inline QString className(const QObject* object) {
    if (!object) return t("<none>");
    QString name = QString::fromLatin1(object->metaObject()->className());
    name = name.mid(name.lastIndexOf(u':') + 1);
    return name == u"PlaceholderPage" ? object->objectName() : name;
}

struct Frames {
    kvtest::TestFolders folders;
    kvtest::LocalBackend backend;
    std::optional<kv::AppRegistry> registry;
    kv::ManualConnectivitySource* connectivity = nullptr;
    // Made again by each show(), with a toast clock of its own.
    std::optional<kvtest::PageWindow> page;

    Frames() {
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
        QVERIFY(kv::AppPref::init());
        QVERIFY(kv::Boxes::openAll(folders.documents() + t("/KavrelloPOS")));
        QVERIFY(backend.start());
        backend.useAsBackends();
        // Every frame checks the version; by default the installed one is current.
        backend.setAnswer(t("/api/KavrelloWD/GetPOSVersion"), versionAnswer("1.13", 0));
        kv::AppPref::setWindowsVersion();
        kv::AppPref::setShopId(t("42"));
        kv::AppPref::setShopName(t("Spice Route Kitchen"));
        kv::AppPref::setShopCurrency(t("Rs."));
        kv::AppPref::setUserName(t("asha"));
        kv::AppPref::setUserType(t("1"));
        kv::AppPref::setIsUserLogin(true);

        registry.emplace();
        kv::registerApplicationObjects(*registry);
        registry->add<kv::GeneralProvider>(t("GeneralProvider"), [this] {
            auto source = std::make_unique<kv::ManualConnectivitySource>();
            connectivity = source.get();
            return std::make_unique<kv::GeneralProvider>(std::move(source));
        });
        kv::installAppPages();
        hub().setUploadPause(0);
    }
    ~Frames() {
        page.reset();
        // Lets the version checks the pages started get their answers, so no request is still
        // waiting when the test ends.
        QTest::qWait(150);
        registry.reset();
        kv::SharedPages::reset();
        kv::BoxStore::instance().reset();
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
    }

    static kvtest::Answer versionAnswer(const char* version, int type) {
        const Json list = Json::array({{{"w_desktop_version", version}, {"update_type", type}}});
        return kvtest::Answer::json(kvtest::apiEnvelope(list.dump()));
    }

    kv::MenuScreenProvider& hub() { return kv::AppRegistry::get<kv::MenuScreenProvider>(); }
    kv::GeneralProvider& general() { return kv::AppRegistry::get<kv::GeneralProvider>(); }

    void goOffline() {
        general().checkNetwork();
        connectivity->deliver(t("none"));
    }

    // A shown window whose route stack holds the page as its only route.
    template <typename Page>
    Page* show(QSize size = kvtest::desktopWindow,
               Qt::LayoutDirection direction = Qt::LeftToRight) {
        page.emplace();
        kv::Navigator* navigator = page->build();
        page->stage(size, direction);
        page->addToasts();
        auto* shown = new Page;
        navigator->push(shown);
        settle();
        return shown;
    }

    QWidget* topWidget() const {
        kv::Route* route = page->navigator()->topRoute();
        return route ? route->widget() : nullptr;
    }
    QString topClass() const { return className(topWidget()); }
    // The class of the page under the dialogs and sheets on top.
    QString topPageClass() const {
        const auto routes = page->navigator()->routes();
        for (auto it = routes.crbegin(); it != routes.crend(); ++it)
            if ((*it)->kind() == kv::RouteKind::Page) return className((*it)->widget());
        return t("<none>");
    }

    template <typename T = QWidget> T* find(const QString& name) const {
        return page->widget()->findChild<T*>(name);
    }
    // The visible widget of that name on the top route.
    template <typename T = QWidget> T* findOnTop(const QString& name) const {
        QWidget* top = topWidget();
        if (!top) return nullptr;
        if (top->objectName() == name) return qobject_cast<T*>(top);
        for (T* widget : top->findChildren<T*>(name))
            if (widget->isVisibleTo(top)) return widget;
        return nullptr;
    }
    void click(const QString& name) {
        auto* button = findOnTop<QAbstractButton>(name);
        QVERIFY2(button, qPrintable(t("no button ") + name + t(" on ") + topClass()));
        button->click();
        settle();
    }

    // Lets every toast asked for so far show, in order, and gives the messages shown since the
    // page was shown (safe to evaluate again, as QTRY_COMPARE does).
    QStringList shownToasts() {
        page->toastClock().advance(60000);
        return page->shownMessages();
    }
    // The same, forgetting them.
    QStringList takeToasts() { return page->takeMessages(); }

    static void settle() { kvtest::settle(3, kvtest::Deletes::BeforeEach); }
};

} // namespace framestest
