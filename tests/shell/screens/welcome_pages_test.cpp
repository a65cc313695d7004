// The welcome and role-choice pages: where each control leads in each layout, "Watch Demo"
// clearing the cart first, the phone pages' exit confirmation, and the busy animation.
#include "sign_in_fixture.h"

#include "foundation/app_pref.h"
#include "menu/menu_screen_provider.h"
#include "shell/screens/sign_in_form.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using kv::AppPref;
using signintest::SignInRun;
using signintest::t;

class WelcomePagesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    // Each control of the welcome, role-choice and sign-in pages, from a page alone on the
    // stack: the page it leads to and the stack's depth after (1 = in place, 2 = pushed above).
    void controlsLead_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("leadsTo");
        QTest::addColumn<int>("depth");
        const auto row = [](const char* page, const char* control, const char* to, int depth) {
            QTest::addRow("%s %s", page, control) << t(page) << t(control) << t(to) << depth;
        };
        row("dashboardPage", "loginButton", "LoginDashboardPage", 1);
        row("dashboardPage", "signUpButton", "SignUpPage", 1);
        row("DashBoardPageM", "loginButton", "LoginScreenM", 1);
        row("DashBoardPageM", "signUpButton", "SignUpM", 1);
        row("LoginDashboardPage", "adminTile", "AdminLoginPage", 1);
        row("LoginDashboardPage", "staffTile", "CashierLoginPage", 1);
        row("LoginDashboardPage", "backButton", "dashboardPage", 1);
        row("LoginScreenM", "adminTile", "AdminLoginScreenM", 2);
        row("LoginScreenM", "staffTile", "CashierLoginScreen", 2);
        row("LoginScreenM", "backButton", "DashBoardPageM", 1);
        row("AdminLoginPage", "backButton", "LoginDashboardPage", 1);
        row("AdminLoginPage", "forgotPassword", "ForgotPasswordPage", 1);
        row("AdminLoginScreenM", "backButton", "LoginScreenM", 1);
        row("AdminLoginScreenM", "forgotPassword", "ForgotPasswordPageM", 2);
        row("CashierLoginPage", "backButton", "LoginDashboardPage", 1);
        row("CashierLoginScreen", "backButton", "LoginScreenM", 1);
    }
    void controlsLead() {
        QFETCH(QString, page);
        QFETCH(QString, control);
        QFETCH(QString, leadsTo);
        QFETCH(int, depth);
        SignInRun run;
        const QSize size =
            signintest::isPhonePage(page) ? kvtest::phoneWindow : kvtest::desktopWindow;
        QPointer<QWidget> first = run.show(signintest::makePage(page), size);
        auto* button = run.findIn<QAbstractButton>(first, control.toLatin1().constData());
        QVERIFY(button);
        QVERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        run.settle();
        QCOMPARE(run.topClass(), leadsTo);
        QCOMPARE(run.page.navigator()->depth(), depth);
        // A page that replaced itself is gone; one that pushed stays beneath.
        QCOMPARE(first.isNull() || !first->isVisible(), true);
        if (depth == 2) QCOMPARE(run.page.navigator()->routes().first()->widget(), first.data());
    }

    // The welcome page within the start page: "Login" replaces the start page's route, and the
    // role choice's "Back" brings a new welcome page.
    void loginAndBackFromTheStartPage() {
        SignInRun run;
        auto* landing = new QWidget;
        auto* layout = new QVBoxLayout(landing);
        auto* welcome = new kv::dashboardPage(landing);
        layout->addWidget(welcome);
        run.show(landing);
        QTest::mouseClick(run.findIn<QPushButton>(welcome, "loginButton"), Qt::LeftButton);
        run.settle();
        QCOMPARE(run.topClass(), t("LoginDashboardPage"));
        QCOMPARE(run.page.navigator()->depth(), 1);
        QTest::mouseClick(run.find<QPushButton>("backButton"), Qt::LeftButton);
        run.settle();
        QCOMPARE(run.topClass(), t("dashboardPage"));
        QCOMPARE(run.page.navigator()->depth(), 1);
    }

    // What the pages say (fixed English in every language).
    void welcomeTexts_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("desktop") << t("dashboardPage");
        QTest::newRow("phone") << t("DashBoardPageM");
    }
    void welcomeTexts() {
        QFETCH(QString, page);
        SignInRun run;
        kv::AppLocalizations::setCurrentLocale(u"ar");
        const bool phone = signintest::isPhonePage(page);
        QWidget* shown = run.show(signintest::makePage(page),
                                  phone ? kvtest::phoneWindow : kvtest::desktopWindow);
        const QStringList texts = SignInRun::visibleTexts(shown);
        QVERIFY(texts.contains(t("Welcome to")));
        QVERIFY(texts.contains(t("Kavrello POS")));
        QCOMPARE(texts.contains(t("Manage your restaurant easily")), !phone);
        QCOMPARE(run.find<QPushButton>("signUpButton")->text(), t("Sign up"));
        QCOMPARE(run.find<QPushButton>("loginButton")->text(), t("Login"));
        QCOMPARE(run.find<QPushButton>("watchDemoButton")->text(), t("Watch Demo"));
    }

    // "Watch Demo" empties the cart and clears the open order and table before the
    // demonstration sign-in, and they stay cleared when that sign-in cannot run (no account is
    // configured here), the welcome page staying in place.
    void watchDemoClearsTheCart_data() { welcomeTexts_data(); }
    void watchDemoClearsTheCart() {
        QFETCH(QString, page);
        SignInRun run;
        auto& hub = kv::AppRegistry::get<kv::MenuScreenProvider>();
        hub.insertCartItems(kv::CartLine(nlohmann::ordered_json{{"ItemName", "Tea"}}));
        hub.updateSelectedTableNumber(t("7"));
        AppPref::setSelectedOrderId(t("1042"));
        AppPref::setSelectedOrderObj(t("{\"order_number\":\"1042\"}"));
        run.general().setVisibleScreen(t("PrinterSettingPage"));
        run.show(signintest::makePage(page),
                 signintest::isPhonePage(page) ? kvtest::phoneWindow : kvtest::desktopWindow);
        QTest::mouseClick(run.find<QPushButton>("watchDemoButton"), Qt::LeftButton);
        QVERIFY(hub.cartItemList().isEmpty());
        QCOMPARE(hub.selectedTableNumber(), QString());
        QCOMPARE(AppPref::getSelectedOrderId(), QString());
        QCOMPARE(AppPref::getSelectedOrderObj(), QString());
        QCOMPARE(run.general().visibleScreen(), t("OrderingPage"));
        QTRY_VERIFY(!run.provider().isSignInRunning());
        QCOMPARE(run.topClass(), page);
        QVERIFY(hub.cartItemList().isEmpty());
        QCOMPARE(AppPref::getIsUserLogin().value_or(false), false);
    }

    // The phone root pages ask before closing the application; "No", a tap beside the dialog and
    // a second back gesture keep the page; "Yes" ends with exit code 0.
    void phoneExitDialog_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("quits");
        for (const char* page : {"DashBoardPageM", "LoginScreenM"}) {
            QTest::addRow("%s No", page) << t(page) << t("no") << false;
            QTest::addRow("%s tap beside", page) << t(page) << t("outside") << false;
            QTest::addRow("%s back again", page) << t(page) << t("back") << false;
            QTest::addRow("%s Yes", page) << t(page) << t("yes") << true;
        }
    }
    void phoneExitDialog() {
        QFETCH(QString, page);
        QFETCH(QString, answer);
        QFETCH(bool, quits);
        SignInRun run;
        QPointer<QWidget> root = run.show(signintest::makePage(page), kvtest::phoneWindow);
        run.pressEscape();
        QCOMPARE(run.page.navigator()->depth(), 2);
        QCOMPARE(run.top()->objectName(), t("phoneExitDialog"));
        QCOMPARE(run.find<QLabel>("phoneExitTitle")->text(), t("Confirm Exit?"));
        QCOMPARE(run.find<QLabel>("phoneExitMessage")->text(), t("You want to close this app?"));
        QCOMPARE(run.find<QPushButton>("phoneExitNo")->text(), t("No"));
        QCOMPARE(run.find<QPushButton>("phoneExitYes")->text(), t("Yes"));

        if (answer == u"no")
            QTest::mouseClick(run.find<QPushButton>("phoneExitNo"), Qt::LeftButton);
        else if (answer == u"yes")
            QTest::mouseClick(run.find<QPushButton>("phoneExitYes"), Qt::LeftButton);
        else if (answer == u"outside")
            run.tapOutside();
        else
            run.pressEscape();
        run.settle();
        QCOMPARE(run.quitCodes, quits ? QList<int>{0} : QList<int>{});
        QVERIFY(root);
        if (quits) return; // the application ends with the dialog still up
        QCOMPARE(run.page.navigator()->depth(), 1);
        QCOMPARE(run.top(), root.data());
        // The page asks again at the next back gesture.
        run.pressEscape();
        QCOMPARE(run.top()->objectName(), t("phoneExitDialog"));
    }

    // The desktop pages have no back gesture of their own.
    void desktopPagesIgnoreBack_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("welcome") << t("dashboardPage");
        QTest::newRow("role choice") << t("LoginDashboardPage");
        QTest::newRow("owner sign-in") << t("AdminLoginPage");
        QTest::newRow("staff sign-in") << t("CashierLoginPage");
    }
    void desktopPagesIgnoreBack() {
        QFETCH(QString, page);
        SignInRun run;
        run.show(signintest::makePage(page));
        run.pressEscape();
        QCOMPARE(run.page.navigator()->depth(), 1);
        QCOMPARE(run.topClass(), page);
        QVERIFY(run.quitCodes.isEmpty());
    }

    // On a phone the back gesture on a sign-in page uncovers the role choice that pushed it.
    void phoneSignInBackUncoversRoleChoice_data() {
        QTest::addColumn<QString>("tile");
        QTest::newRow("owner") << t("adminTile");
        QTest::newRow("staff") << t("staffTile");
    }
    void phoneSignInBackUncoversRoleChoice() {
        QFETCH(QString, tile);
        SignInRun run;
        QPointer<QWidget> roleChoice = run.show(new kv::LoginScreenM, kvtest::phoneWindow);
        QTest::mouseClick(run.find<QAbstractButton>(tile.toLatin1().constData()), Qt::LeftButton);
        run.settle();
        QCOMPARE(run.page.navigator()->depth(), 2);
        run.pressEscape();
        QCOMPARE(run.page.navigator()->depth(), 1);
        QCOMPARE(run.top(), roleChoice.data());
        QVERIFY(run.quitCodes.isEmpty());
    }

    // While a staff sign-in runs, every page that follows the sign-in shows only the busy
    // animation (the phone role choice does not follow it); afterwards the form is back with
    // the typed texts.
    void busyWhileSigningIn() {
        SignInRun run;
        run.backend.setAnswer(t("/api/UserMaster/LoginPOSUser"),
                              kvtest::Answer::json({{"message", "Invalid"}}).delayed(400));
        auto* page = new kv::CashierLoginPage;
        run.show(page);
        QTest::keyClicks(run.find<QLineEdit>("userNameFieldEdit"), t("asha"));
        QTest::keyClicks(run.find<QLineEdit>("passwordFieldEdit"), t("4321"));
        QTest::mouseClick(run.find<QPushButton>("loginButton"), Qt::LeftButton);
        QVERIFY(run.provider().isLoading());
        QVERIFY(page->isShowingLoader());
        QVERIFY(run.find<QWidget>("commonLoader")->isVisible());
        QVERIFY(!run.find<QPushButton>("loginButton")->isVisible());

        std::unique_ptr<kv::LoginListeningPage> others[] = {
            std::unique_ptr<kv::LoginListeningPage>(new kv::dashboardPage),
            std::unique_ptr<kv::LoginListeningPage>(new kv::DashBoardPageM),
            std::unique_ptr<kv::LoginListeningPage>(new kv::LoginDashboardPage),
            std::unique_ptr<kv::LoginListeningPage>(new kv::AdminLoginScreenM)};
        for (const auto& other : others)
            QVERIFY2(other->isShowingLoader(), other->metaObject()->className());
        kv::LoginScreenM phoneRoleChoice;
        QVERIFY(!phoneRoleChoice.findChild<QWidget*>(t("commonLoader")));

        QTRY_VERIFY(!run.provider().isLoading());
        QVERIFY(!page->isShowingLoader());
        for (const auto& other : others)
            QVERIFY(!other->isShowingLoader());
        QCOMPARE(page->findChild<QLineEdit*>(t("userNameFieldEdit"))->text(), t("asha"));
        QCOMPARE(page->findChild<QLineEdit*>(t("passwordFieldEdit"))->text(), t("4321"));
    }
};

QTEST_MAIN(WelcomePagesTest)
#include "welcome_pages_test.moc"
