// What the welcome, role-choice, sign-in and help page tests share: a run of the application's
// state objects and pages over fresh folders and a local back end, a hand-driven connection, a
// window with a route stack and a toast clock, and the quit and link hooks recorded.
#pragma once

#include "app/app_objects.h"
#include "app/app_pages.h"
#include "app/startup.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/connectivity_source.h"
#include "foundation/general_provider.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/settings.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"
#include "shell/login_provider.h"
#include "shell/screens/admin_login_page.h"
#include "shell/screens/admin_login_screen_m.h"
#include "shell/screens/cashier_login_page.h"
#include "shell/screens/cashier_login_screen.h"
#include "shell/screens/contact_info_card.h"
#include "shell/screens/dash_board_page_m.h"
#include "shell/screens/dashboard_page.h"
#include "shell/screens/exit_dialog_m.h"
#include "shell/screens/login_dashboard_page.h"
#include "shell/screens/login_navigation.h"
#include "shell/screens/login_screen_m.h"
#include "shell/screens/support_page.h"
#include "support/event_turns.h"
#include "support/page_window.h"
#include "support/snapshot/snapshot.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QUrl>

#include <memory>
#include <optional>

namespace signintest {

using kvtest::t;

// A new page of the welcome, role-choice, sign-in and help pages by its class name.
inline QWidget* makePage(const QString& name) {
    if (name == u"dashboardPage") return new kv::dashboardPage;
    if (name == u"DashBoardPageM") return new kv::DashBoardPageM;
    if (name == u"LoginDashboardPage") return new kv::LoginDashboardPage;
    if (name == u"LoginScreenM") return new kv::LoginScreenM;
    if (name == u"AdminLoginPage") return new kv::AdminLoginPage;
    if (name == u"AdminLoginScreenM") return new kv::AdminLoginScreenM;
    if (name == u"CashierLoginPage") return new kv::CashierLoginPage;
    if (name == u"CashierLoginScreen") return new kv::CashierLoginScreen;
    if (name == u"SupportPage") return new kv::SupportPage;
    // qFatal ends the process, so a mistyped name stops the test at once and the function needs no
    // return after it.
    qFatal("no page named %s", qPrintable(name));
}

// The trailing M marks most phone pages, as in AdminLoginScreenM. CashierLoginScreen is a phone
// page without that letter, so it is matched by its whole name; a new phone page without the M has
// to be added here too.
inline bool isPhonePage(const QString& name) {
    return name.endsWith(u'M') || name == u"CashierLoginScreen";
}

// One run per test, or per data row. `folders` is declared first, so it exists before the
// constructor opens the preferences and boxes, and it is destroyed after all the other members.
struct SignInRun {
    kvtest::TestFolders folders;
    kvtest::LocalBackend backend;
    // Optional so that the constructor can create it after the back end is in use, and the
    // destructor can drop it at a chosen point.
    std::optional<kv::AppRegistry> registry;
    // Not owned: it points into the source held by GeneralProvider, is set when the factory below
    // runs, and must not be used once the registry is gone.
    kv::ManualConnectivitySource* connectivity = nullptr;
    kvtest::PageWindow page;
    QList<int> quitCodes;
    QList<QUrl> opened;

    // Preferences, shared pages, settings and language are static, so they are reset first;
    // otherwise an earlier row in the same process would show through.
    SignInRun() {
        kv::AppPref::resetForTests();
        kv::SharedPages::reset();
        kv::Settings::clearOverrides();
        kv::AppLocalizations::setCurrentLocale(u"en");
        QVERIFY(kv::AppPref::init());
        QVERIFY(kv::Boxes::openAll(kv::dataFolderPath()));
        QVERIFY(backend.start());
        backend.useAsBackends();
        registry.emplace();
        kv::registerApplicationObjects(*registry);
        // Added after the application's own objects, so that the run's GeneralProvider gets a
        // connection source the test drives by hand. The raw pointer is taken before the move
        // because `source` is null afterwards.
        registry->add<kv::GeneralProvider>(QStringLiteral("GeneralProvider"), [this] {
            auto source = std::make_unique<kv::ManualConnectivitySource>();
            connectivity = source.get();
            return std::make_unique<kv::GeneralProvider>(std::move(source));
        });
        kv::installAppPages();
        kv::installLoginNavigation();
        // Quit codes and links are recorded instead of acted on. Both hooks capture `this`, so the
        // run must stay at one address and the destructor must take them out again.
        kv::ExitDialogM::setQuitHook([this](int code) { quitCodes << code; });
        kv::SupportLinks::setOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    // Set-up is undone roughly backwards: the window closes while the state objects still exist,
    // and these go before the box store is reset.
    ~SignInRun() {
        page.close();
        registry.reset();
        kv::BoxStore::instance().reset();
        kv::AppPref::resetForTests();
        kv::SharedPages::reset();
        kv::Settings::clearOverrides();
        kv::ExitDialogM::resetQuitHook();
        kv::SupportLinks::resetOpener();
        kv::AppLocalizations::setCurrentLocale(u"en");
        // The layout direction belongs to the whole application, so a right-to-left test would
        // otherwise mirror the next one.
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    kv::LoginProvider& provider() { return kv::AppRegistry::get<kv::LoginProvider>(); }
    kv::GeneralProvider& general() { return kv::AppRegistry::get<kv::GeneralProvider>(); }

    // A shown window whose route stack holds `first` as its only page.
    QWidget* show(QWidget* first, QSize size = kvtest::desktopWindow,
                  Qt::LayoutDirection direction = Qt::LeftToRight) {
        // The window gets its size and direction before the page is pushed, so the page is first
        // laid out as the test wants it. Activation lets its fields take the keyboard focus.
        kv::Navigator* navigator = page.build();
        page.stage(size, direction);
        navigator->push(first);
        page.addToasts();
        page.widget()->activateWindow();
        settle();
        return first;
    }

    // Only the topmost route counts here. While a sheet or dialog is open, `find` searches that
    // and not the page beneath, so widgets of the page must be fetched before it opens.
    QWidget* top() const { return page.navigator()->topRoute()->widget(); }
    QString topClass() const {
        // The class name carries its namespace: "kv::AdminLoginPage" is cut at the colons and the
        // last section, "AdminLoginPage", is kept.
        return QString::fromLatin1(top()->metaObject()->className()).section(u':', -1);
    }
    template <typename T> T* find(const char* name) const {
        // Null when the top page has no such widget of that type, which tests also use to show
        // that something is absent.
        return top()->findChild<T*>(QString::fromLatin1(name));
    }
    template <typename T> T* findIn(QWidget* root, const char* name) const {
        return root->findChild<T*>(QString::fromLatin1(name));
    }

    // The device reports that it has no connection.
    void goOffline() {
        // Getting the provider comes first, because creating it is what sets `connectivity` for
        // the next line.
        general().checkNetwork();
        connectivity->deliver(QStringLiteral("none"));
        QVERIFY(!general().isOnline());
    }

    // Lets every toast asked for so far show, in order, and gives their messages.
    QStringList takeToasts() {
        settle();
        return page.takeMessages();
    }

    void pressEscape() {
        QTest::keyClick(page.widget(), Qt::Key_Escape);
        settle();
    }
    void tapOutside() {
        // The point (5, 5) is in the navigator's top left corner, away from a dialog in the
        // middle. The click goes to whichever child lies there, so the point is mapped into that
        // child's coordinates.
        kv::Navigator* navigator = page.navigator();
        QWidget* barrier = navigator->childAt(QPoint(5, 5));
        QVERIFY(barrier);
        QTest::mouseClick(barrier, Qt::LeftButton, {}, barrier->mapFrom(navigator, QPoint(5, 5)));
        settle();
    }
    void settle() { kvtest::settle(3); }

    // Texts of every visible label under the widget.
    static QStringList visibleTexts(const QWidget* root) {
        QStringList out;
        // isVisibleTo asks whether the label would show if `root` did, so labels hidden within the
        // page are left out whatever the state of the window.
        for (const QLabel* label : root->findChildren<QLabel*>())
            if (label->isVisibleTo(root)) out << label->text();
        return out;
    }
};

} // namespace signintest
