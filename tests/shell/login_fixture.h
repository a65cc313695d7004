// What the sign-in tests share: fresh folders, preferences and boxes, the local back end with the
// demo shop, the registry objects a sign-in calls, and a window whose route stack holds the page
// a sign-in starts from, with its toasts and alerts recorded.
#pragma once

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/connectivity_source.h"
#include "foundation/general_provider.h"
#include "foundation/my_http_overrides.h"
#include "foundation/screens/placeholder_page.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/settings.h"
#include "harness/test_folders.h"
#include "local_backend/demo_shop.h"
#include "local_backend/local_backend.h"
#include "local_backend/login_endpoints.h"
#include "menu/menu_screen_provider.h"
#include "shell/login_provider.h"
#include "shell/login_requests.h"
#include "shell/screens/login_navigation.h"
#include "support/event_turns.h"
#include "support/page_window.h"
#include "tables/tables_provider.h"

#include <QApplication>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <utility>

namespace logintest {

using Json = nlohmann::ordered_json;

using kvtest::t;

// A preference flag as a table cell: -1 absent, 0 off, 1 on.
inline int flag(const std::optional<bool>& value) {
    return value ? int(*value) : -1;
}
// A text preference as a table cell: absent reads as "<absent>".
inline QString textPref(const std::optional<QString>& value) {
    return value ? *value : t("<absent>");
}

// How the back end answers the next sign-in.
enum class Script {
    Accounts,         // the sign-in service checks the demo shop's accounts
    LowerCaseSuccess, // "message": "success" with a full account
    StatusAsText,     // an enabled staff account whose "status" is the text "1"
    Status500,        // the sign-in endpoint answers 500 with a text body
    Unreachable,      // nothing listens at the second back end's address
    DetailsFail,      // sign-in accepted, the shop details answer 500
    MenuFail,         // sign-in accepted, the menu answers 500
    EmptyData,        // "Success" with an empty "data" list
};

// A staff account whose first and last names start in lower case.
inline kvtest::StaffLogin lowerCaseStaff() {
    return {"asha.k", "864209", kvtest::demoShopId(), 1, 2, "asha", "kumar"};
}

struct Env {
    kvtest::TestFolders folders;
    kvtest::LocalBackend backend;
    std::optional<kv::AppRegistry> registry;
    kv::ManualConnectivitySource* connectivity = nullptr;
    // Made again by each showSignInPage(), with a toast clock of its own.
    std::optional<kvtest::PageWindow> window;
    QStringList toasts; // from every window shown, until taken
    std::unique_ptr<kv::LoginProvider> provider;
    bool sawBusy = false;

    Env() {
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
        QVERIFY(kv::AppPref::init());
        kv::BoxStore::instance().reset();
        QVERIFY(kv::Boxes::openAll(dataFolder()));
        QVERIFY(backend.start());
        backend.useAsBackends();
        kvtest::installDemoShop(backend);
        // Replaces the demo shop's sign-in handlers with the same accounts and one more.
        auto* logins = new kvtest::LoginService(backend, &backend);
        logins->addOwner(kvtest::demoOwner());
        logins->addStaff(kvtest::demoCashier());
        logins->addStaff(kvtest::demoDisabledStaff());
        logins->addStaff(lowerCaseStaff());

        registry.emplace();
        registry->add<kv::MenuScreenProvider>(t("MenuScreenProvider"));
        registry->add<kv::TablesProvider>(t("TablesProvider"));
        registry->add<kv::GeneralProvider>(t("GeneralProvider"), [this] {
            auto source = std::make_unique<kv::ManualConnectivitySource>();
            connectivity = source.get();
            return std::make_unique<kv::GeneralProvider>(std::move(source));
        });
        kv::SharedPages::set(kv::SharedPages::Page::OwnerHome, [](bool) -> QWidget* {
            return new kv::PlaceholderPage(t("AdminDashboardPage"), nullptr);
        });
        kv::SharedPages::set(kv::SharedPages::Page::OwnerPanelPhone, [](bool) -> QWidget* {
            return new kv::PlaceholderPage(t("AdminPanelM"), nullptr);
        });
        kv::SharedPages::set(kv::SharedPages::Page::CashierHome, [](bool phone) -> QWidget* {
            return new kv::PlaceholderPage(phone ? t("HomePageM") : t("HomePage"), nullptr);
        });

        provider = std::make_unique<kv::LoginProvider>();
        provider->setViewFactory(&kv::makeLoginView);
        QObject::connect(provider.get(), &kv::LoginProvider::changed, provider.get(),
                         [this] { sawBusy = sawBusy || provider->isLoading(); });
    }
    ~Env() {
        provider.reset();
        window.reset();
        registry.reset();
        kv::SharedPages::reset();
        kv::Settings::clearOverrides();
        kv::BoxStore::instance().reset();
        kv::AppPref::resetForTests();
    }

    QString dataFolder() const { return folders.documents() + t("/KavrelloPOS"); }
    kv::GeneralProvider& general() { return kv::AppRegistry::get<kv::GeneralProvider>(); }

    void goOffline() {
        general().checkNetwork();
        connectivity->deliver(t("none"));
    }

    // A shown window whose route stack holds the sign-in page; on a phone the role choice lies
    // beneath it, as when the page was pushed above it.
    QWidget* showSignInPage(bool phone) {
        window.emplace();
        kv::Navigator* navigator = window->build();
        window->widget()->resize(phone ? QSize(400, 800) : QSize(1280, 800));
        ToastOverlay* messenger = window->addToasts();
        QObject::connect(&messenger->queue(), &ToastQueue::shown, messenger,
                         [this](const ToastRequest& request) { toasts << request.message; });
        window->widget()->show();
        if (phone) navigator->push(new kv::PlaceholderPage(t("LoginScreenM"), nullptr));
        auto* page = new kv::PlaceholderPage(t("SignInPage"), nullptr);
        navigator->push(page);
        settle();
        return page;
    }

    // Makes the next sign-in on `path` meet the script.
    void apply(Script script, const QString& path) {
        using kvtest::Answer;
        switch (script) {
        case Script::Accounts:
            break;
        case Script::LowerCaseSuccess:
            backend.queueAnswer(
                path,
                Answer::json({{"message", "success"},
                              {"data", Json::array({kvtest::ownerEntry(kvtest::demoOwner())})}}));
            break;
        case Script::StatusAsText: {
            Json entry = kvtest::staffEntry(kvtest::demoCashier());
            entry["status"] = "1";
            backend.queueAnswer(path, kvtest::loginAccepted(entry));
            break;
        }
        case Script::Status500:
            backend.queueAnswer(path, Answer::withStatus(500, "Server Error"));
            break;
        case Script::Unreachable:
            kv::Settings::setOverride(
                QString::fromLatin1(kv::Settings::SecondBackendUrl),
                t("http://127.0.0.1:%1").arg(kvtest::LocalBackend::unusedPort()));
            break;
        case Script::DetailsFail:
            backend.queueAnswer(t("/api/KavrelloWD/GetShopDetailsWDRMS"),
                                Answer::withStatus(500, "Server Error"));
            break;
        case Script::MenuFail:
            backend.queueAnswer(t("/api/KavrelloWD/GetRestaurantMenuForPOS"),
                                Answer::withStatus(500, "Server Error"));
            break;
        case Script::EmptyData:
            backend.queueAnswer(path,
                                Answer::json({{"message", "Success"}, {"data", Json::array()}}));
            break;
        }
    }

    // The page under any dialogs on top.
    QString topPage() const {
        const auto routes = window->navigator()->routes();
        for (auto it = routes.crbegin(); it != routes.crend(); ++it)
            if ((*it)->kind() == kv::RouteKind::Page && (*it)->widget())
                return (*it)->widget()->objectName();
        return t("<none>");
    }
    int pageCount() const {
        int pages = 0;
        for (const kv::Route* route : window->navigator()->routes())
            pages += route->kind() == kv::RouteKind::Page;
        return pages;
    }
    // The message of the alert showing, or empty.
    QString alertMessage() const {
        auto* message = window->widget()->findChild<QLabel*>(t("customAlertDialogMessage"));
        return message ? message->text() : QString();
    }
    QString alertTitle() const {
        auto* title = window->widget()->findChild<QLabel*>(t("customAlertDialogTitle"));
        return title ? title->text() : QString();
    }
    // Lets every toast asked for so far show, in order, and gives their messages.
    QStringList takeToasts() {
        window->toastClock().advance(60000);
        return std::exchange(toasts, {});
    }

    // Runs a sign-in to its end, and then what it started without waiting (the table fetch),
    // so nothing is still in the air when the test looks or ends.
    void run(QCoro::Task<void> task) {
        QCoro::waitFor(std::move(task));
        settle();
        waitForIdleNetwork();
    }
    static void waitForIdleNetwork() {
        QNetworkAccessManager* client = kv::MyHttpOverrides::createHttpClient();
        QTRY_VERIFY_WITH_TIMEOUT((settle(), client->findChildren<QNetworkReply*>().isEmpty()),
                                 30000);
    }

    static void settle() { kvtest::settle(3, kvtest::Deletes::BeforeEach); }
};

} // namespace logintest

Q_DECLARE_METATYPE(logintest::Script)
