// From a fresh machine to the cashier frame and back: the root shows the welcome page, the staff
// signs in against the demo shop through the role choice, the order-taking frame opens, and the
// log-out confirmation brings the role choice of the layout back.
#include "app/app_objects.h"
#include "app/app_pages.h"
#include "app/landing_page.h"
#include "app/my_app.h"
#include "app/startup.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/settings.h"
#include "shell/screens/home_page.h"
#include "shell/screens/ordering_page.h"
#include "support/local_backend/demo_shop.h"
#include "support/local_backend/local_backend.h"
#include "support/snapshot/snapshot.h"
#include "support/test_folders.h"
#include "tables/tables_provider.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

using kv::AppPref;

namespace {

QString t(const char* text) {
    return QString::fromUtf8(text);
}

// The class a page was made as; a landing or a stand-in goes by the page it holds or stands for.
QString pageName(const QObject* page) {
    if (!page) return t("<none>");
    if (auto* landing = qobject_cast<const kv::LandingComponent*>(page)) page = landing->page();
    const QString name = QString::fromLatin1(page->metaObject()->className()).section(u':', -1);
    return name == u"PlaceholderPage" ? page->objectName() : name;
}

// The application as main starts it, over fresh folders and the demo shop on a local back end.
struct Machine {
    kvtest::TestFolders folders;
    kvtest::LocalBackend backend;
    std::optional<kv::AppRegistry> registry;
    QWidget window;
    kv::MyApp* root = nullptr;

    Machine() {
        AppPref::resetForTests();
        kv::SharedPages::reset();
        kv::Settings::clearOverrides();
        kv::AppLocalizations::setCurrentLocale(u"en");
    }
    ~Machine() {
        delete root; // pages go before the state objects they use
        registry.reset();
        kv::BoxStore::instance().reset();
        AppPref::resetForTests();
        kv::SharedPages::reset();
        kv::Settings::clearOverrides();
        kv::AppLocalizations::setCurrentLocale(u"en");
    }
    bool start(QSize size) {
        if (!AppPref::init()) return false;
        if (!kv::Boxes::openAll(kv::dataFolderPath())) return false;
        kvtest::installDemoShop(backend);
        if (!backend.start()) return false;
        backend.useAsBackends();
        registry.emplace();
        kv::registerApplicationObjects(*registry);
        kv::installAppPages();
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        root = new kv::MyApp;
        layout->addWidget(root);
        kvtest::stage(&window, size, Qt::LeftToRight);
        window.activateWindow();
        return true;
    }
    QWidget* top() const { return root->navigator()->topRoute()->widget(); }
    // The class of the page on top; a landing goes by the page it holds.
    QString topName() const { return pageName(top()); }
    template <typename T> T* find(const char* name) const { return top()->findChild<T*>(t(name)); }
    void tap(const char* name) const {
        auto* button = find<QAbstractButton>(name);
        QVERIFY2(button, name);
        button->click();
    }
};

} // namespace

class SignInToOrderE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        KitFonts::install();
        QCoreApplication::setApplicationVersion(kv::buildVersion());
    }

    void cashierSignsInAndOut_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("welcome");
        QTest::addColumn<QString>("roleChoice");
        QTest::addColumn<QString>("signIn");
        QTest::addColumn<QString>("frame");
        QTest::newRow("desktop") << kvtest::desktopWindow << t("dashboardPage")
                                 << t("LoginDashboardPage") << t("CashierLoginPage")
                                 << t("HomePage");
        QTest::newRow("phone") << kvtest::phoneWindow << t("DashBoardPageM") << t("LoginScreenM")
                               << t("CashierLoginScreen") << t("HomePageM");
    }
    void cashierSignsInAndOut() {
        QFETCH(QSize, size);
        QFETCH(QString, welcome);
        QFETCH(QString, roleChoice);
        QFETCH(QString, signIn);
        QFETCH(QString, frame);
        Machine machine;
        QVERIFY(machine.start(size));
        QCOMPARE(AppPref::getIsUserLogin().value_or(false), false);

        QTRY_COMPARE(machine.topName(), welcome);
        machine.tap("loginButton");
        QTRY_COMPARE(machine.topName(), roleChoice);
        machine.tap("staffTile");
        QTRY_COMPARE(machine.topName(), signIn);

        auto* userName = machine.find<QLineEdit>("userNameFieldEdit");
        auto* pin = machine.find<QLineEdit>("passwordFieldEdit");
        QVERIFY(userName && pin);
        QTest::keyClicks(userName, t("democashier"));
        QTest::keyClicks(pin, t("2468"));
        machine.tap("loginButton");

        QTRY_COMPARE_WITH_TIMEOUT(machine.topName(), frame, 15000);
        QCOMPARE(AppPref::getIsUserLogin(), std::optional<bool>(true));
        QCOMPARE(AppPref::getShopId(), std::optional<QString>(t("101")));
        // The sign-in fetches the shop's tables after opening the frame; they arrive from the shop.
        QTRY_COMPARE(kv::AppRegistry::get<kv::TablesProvider>().tableList().size(),
                     std::size_t(kvtest::demoTables().size()));
        if (auto* home = qobject_cast<kv::HomePage*>(machine.top())) {
            auto* ordering = qobject_cast<kv::OrderingPage*>(home->body());
            QVERIFY(ordering);
            QCOMPARE(pageName(ordering->child()), t("MenuScreen"));
        }

        machine.tap("drawerButton");
        machine.tap("drawerLogout");
        QTRY_VERIFY(machine.find<QAbstractButton>("logOutYes"));
        machine.tap("logOutYes");

        QTRY_COMPARE(machine.topName(), roleChoice);
        QCOMPARE(AppPref::getIsUserLogin(), std::optional<bool>(false));
    }
};

QTEST_MAIN(SignInToOrderE2eTest)
#include "sign_in_to_order_e2e_test.moc"
