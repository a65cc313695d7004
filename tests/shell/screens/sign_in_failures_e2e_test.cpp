// A sign-in that cannot be made says why, on the real window: "Watch Demo" and the staff sign-in
// against a sign-in service that cannot be reached, never answers, closes the connection, cuts its
// answer short, answers with an HTML page or with 40 MB. The busy sign shows while the sign-in
// works, the page stays, and "Invalid Username or Password...!" is said only when the server
// refused the account.
#include "app_machine.h"

#include "foundation/connectivity_source.h"
#include "foundation/general_provider.h"
#include "foundation/screens/kit_fonts.h"
#include "shell/login_provider.h"
#include "shell/screens/sign_in_form.h"
#include "support/raw_http_server.h"

#include <QLabel>

using e2etest::t;
using Sending = kvtest::RawHttpServer::Sending;

namespace {

const QString CantReach =
    t("The server could not be reached. Check the internet connection and try again.");
const QString NoAnswer = t("The server did not answer. Please try again.");
const QString CantRead = t("The server's answer could not be read. Please try again later.");
const QString Refused = t("Invalid Username or Password...!");

enum class Scene { Unreachable, NeverAnswers, Closed, CutShort, HtmlPage, FortyMegabytes, Refused };

struct SignInCounter : e2etest::DemoCounter {
    kvtest::RawHttpServer signInService;
    bool sawBusy = false;

    bool startOnWelcome() {
        beforeRoot = [](kv::AppRegistry& objects) {
            objects.add<kv::GeneralProvider>(t("GeneralProvider"), [] {
                return std::make_unique<kv::GeneralProvider>(
                    std::make_unique<kv::ManualConnectivitySource>());
            });
        };
        if (!DemoCounter::startOnWelcome(kvtest::desktopWindow)) return false;
        auto& provider = kv::AppRegistry::get<kv::LoginProvider>();
        QObject::connect(&provider, &kv::LoginProvider::changed, &provider,
                         [this, &provider] { sawBusy = sawBusy || provider.isLoading(); });
        return QTest::qWaitFor([this] { return topName() == u"dashboardPage"; });
    }
    // The sign-in service (the second back end) as the scene has it.
    bool stage(Scene scene) {
        const QString second = QString::fromLatin1(kv::Settings::SecondBackendUrl);
        switch (scene) {
        case Scene::Unreachable:
            kv::Settings::setOverride(
                second, t("http://127.0.0.1:%1").arg(kvtest::LocalBackend::unusedPort()));
            return true;
        case Scene::Refused:
            return true; // the local back end checks the account
        case Scene::NeverAnswers:
            signInService.sending = Sending::Never;
            kv::Settings::setOverride(QString::fromLatin1(kv::Settings::RequestTimeoutMs),
                                      t("1500"));
            break;
        case Scene::Closed:
            signInService.sending = Sending::Close;
            break;
        case Scene::CutShort:
            signInService.sending = Sending::CutShort;
            signInService.body = QByteArrayLiteral("{\"message\":\"Success\",\"data\":[");
            break;
        case Scene::HtmlPage:
            signInService.contentType = QByteArrayLiteral("text/html");
            signInService.body =
                QByteArrayLiteral("<html><body><h1>502 Bad Gateway</h1></body></html>");
            break;
        case Scene::FortyMegabytes:
            signInService.body = QByteArrayLiteral("{\"message\":\"Success\",\"padding\":\"");
            signInService.size = 40 * 1024 * 1024;
            break;
        }
        if (!signInService.start()) return false;
        kv::Settings::setOverride(second, signInService.baseUrl());
        return true;
    }
    kv::LoginListeningPage* listeningPage() const {
        for (auto* page : window.findChildren<kv::LoginListeningPage*>())
            if (page->isVisible()) return page;
        return nullptr;
    }
    QString alertText() const {
        auto* message = shown<QLabel>("customAlertDialogMessage");
        return message ? message->text() : QString();
    }
    // The alert the sign-in showed, if any, read and closed; then the page beneath is on top.
    void closeAlert(const QString& expected) {
        QCOMPARE(alertText(), expected);
        if (!expected.isEmpty()) {
            click("customAlertDialogOk");
            QTRY_VERIFY(!shown("customAlertDialogMessage"));
        }
    }
};

} // namespace

Q_DECLARE_METATYPE(Scene)

class SignInFailuresE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    void scenes_data() {
        QTest::addColumn<Scene>("scene");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("alert");
        QTest::newRow("unreachable") << Scene::Unreachable << CantReach << QString();
        QTest::newRow("never answers") << Scene::NeverAnswers << NoAnswer << QString();
        QTest::newRow("connection closed") << Scene::Closed << NoAnswer << QString();
        QTest::newRow("answer cut short") << Scene::CutShort << NoAnswer << QString();
        QTest::newRow("an HTML page") << Scene::HtmlPage << CantRead << QString();
        QTest::newRow("40 MB answer") << Scene::FortyMegabytes << CantRead << QString();
        QTest::newRow("the server refuses") << Scene::Refused << QString() << Refused;
    }

    // "Watch Demo" from the welcome page: the demonstration account is refused only by the
    // server (the scene "the server refuses" configures a PIN it does not know).
    void watchDemo_data() { scenes_data(); }
    void watchDemo() {
        QFETCH(Scene, scene);
        QFETCH(QString, toast);
        QFETCH(QString, alert);
        SignInCounter counter;
        QVERIFY(counter.startOnWelcome());
        QVERIFY(counter.stage(scene));
        if (scene == Scene::Refused)
            kv::Settings::setOverride(t(kv::Settings::DemoUserPassword), t("0000"));

        counter.tapAt("watchDemoButton");
        if (scene == Scene::NeverAnswers) {
            // The page shows the busy sign, in place of its buttons, while the request waits.
            QTRY_VERIFY(counter.listeningPage() && counter.listeningPage()->isShowingLoader());
            QVERIFY(!counter.shown("watchDemoButton"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!kv::AppRegistry::get<kv::LoginProvider>().isSignInRunning(),
                                 20000);
        QVERIFY(counter.sawBusy);
        QCOMPARE(counter.shownToasts(), toast.isEmpty() ? QStringList() : QStringList{toast});
        counter.closeAlert(alert);
        QTRY_COMPARE(counter.topName(), t("dashboardPage"));
        QTRY_VERIFY(counter.shown("watchDemoButton")); // usable again
        QCOMPARE(kv::AppPref::getIsUserLogin().value_or(false), false);
        if (scene == Scene::FortyMegabytes) {
            // The transfer was stopped long before the 40 MB were sent.
            QTRY_VERIFY(counter.signInService.clientLeftEarly);
            QVERIFY(counter.signInService.sent < counter.signInService.total() / 4);
        }
    }

    // The staff sign-in through the role choice, the device reporting a connection and nobody
    // having signed in on it before, so the offline fallback cannot help.
    void staffSignIn_data() { scenes_data(); }
    void staffSignIn() {
        QFETCH(Scene, scene);
        QFETCH(QString, toast);
        QFETCH(QString, alert);
        SignInCounter counter;
        QVERIFY(counter.startOnWelcome());
        QVERIFY(counter.stage(scene));
        counter.tap("loginButton");
        QTRY_COMPARE(counter.topName(), t("LoginDashboardPage"));
        counter.tap("staffTile");
        QTRY_COMPARE(counter.topName(), t("CashierLoginPage"));
        counter.typeInto("userNameFieldEdit", t("democashier"));
        counter.typeInto("passwordFieldEdit", scene == Scene::Refused ? t("0000") : t("2468"));
        counter.tapAt("loginButton");

        QTRY_VERIFY_WITH_TIMEOUT(!kv::AppRegistry::get<kv::LoginProvider>().isSignInRunning(),
                                 20000);
        QVERIFY(counter.sawBusy);
        QCOMPARE(counter.shownToasts(), toast.isEmpty() ? QStringList() : QStringList{toast});
        counter.closeAlert(alert);
        QTRY_COMPARE(counter.topName(), t("CashierLoginPage"));
    }
};

QTEST_MAIN(SignInFailuresE2eTest)
#include "sign_in_failures_e2e_test.moc"
