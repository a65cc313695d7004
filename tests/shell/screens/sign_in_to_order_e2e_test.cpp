// From a fresh machine to the cashier frame and back: the root shows the welcome page, the staff
// signs in against the demo shop through the role choice, the order-taking frame opens, and the
// log-out confirmation brings the role choice of the layout back. On the desktop the cashier then
// serves a table of the demo shop from the table view to the settled order the back end receives.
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
#include "menu/menu_screen_provider.h"
#include "menu/screens/item_card.h"
#include "ordering/screens/menu_screen.h"
#include "ordering/screens/menu_screen_widgets.h"
#include "shell/screens/home_page.h"
#include "shell/screens/ordering_page.h"
#include "support/local_backend/demo_shop.h"
#include "support/local_backend/local_backend.h"
#include "support/local_backend/order_endpoints.h"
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
    // A shown widget of that name anywhere in the window, dialogs over the frame included.
    template <typename T = QWidget> T* shown(const char* name) const {
        for (T* widget : window.findChildren<T*>(t(name)))
            if (widget->isVisible()) return widget;
        return nullptr;
    }
    void click(const char* name) const {
        QTRY_VERIFY2(shown<QAbstractButton>(name), name);
        QTest::mouseClick(shown<QAbstractButton>(name), Qt::LeftButton);
    }
    // Welcome, role choice and the staff sign-in as the demo cashier, up to the frame.
    void signInAsDemoCashier(const QString& welcome, const QString& roleChoice,
                             const QString& signIn, const QString& frame) const {
        QTRY_COMPARE(topName(), welcome);
        tap("loginButton");
        QTRY_COMPARE(topName(), roleChoice);
        tap("staffTile");
        QTRY_COMPARE(topName(), signIn);

        auto* userName = find<QLineEdit>("userNameFieldEdit");
        auto* pin = find<QLineEdit>("passwordFieldEdit");
        QVERIFY(userName && pin);
        QTest::keyClicks(userName, t("democashier"));
        QTest::keyClicks(pin, t("2468"));
        tap("loginButton");
        QTRY_COMPARE_WITH_TIMEOUT(topName(), frame, 15000);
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

        machine.signInAsDemoCashier(welcome, roleChoice, signIn, frame);
        if (QTest::currentTestFailed()) return;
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

    void cashierServesATableAndTheBackEndReceivesIt() {
        Machine machine;
        QVERIFY(machine.start(kvtest::desktopWindow));
        machine.signInAsDemoCashier(t("dashboardPage"), t("LoginDashboardPage"),
                                    t("CashierLoginPage"), t("HomePage"));
        if (QTest::currentTestFailed()) return;
        auto& tables = kv::AppRegistry::get<kv::TablesProvider>();
        QTRY_COMPARE(tables.tableBox().length(), kvtest::demoTables().size());
        const QString table = kvtest::demoTables().at(0);

        // "Dine In" with no table opens the table view; a free table's card opens the menu.
        auto* menu = machine.shown<kv::MenuScreen>("MenuScreen");
        QTRY_VERIFY((menu = machine.shown<kv::MenuScreen>("MenuScreen")) &&
                    !menu->isScreenLoading());
        machine.click("orderTypeDineIn");
        QTRY_VERIFY(machine.shown("Tables"));
        QTest::mouseClick(machine.shown(("tableCard_" + table.toStdString()).c_str()),
                          Qt::LeftButton);
        QTRY_VERIFY((menu = machine.shown<kv::MenuScreen>("MenuScreen")) &&
                    !menu->isScreenLoading());
        auto& hub = kv::AppRegistry::get<kv::MenuScreenProvider>();
        QCOMPARE(hub.selectedOrderMethod(), t("Dine In"));
        QCOMPARE(hub.selectedTableNumber(), table);

        // Two plain items from the demo menu, placed as the table's KOT.
        QTRY_VERIFY(
            !menu->findChild<kv::MenuScreenItemGrid*>(t("itemGridTiles"))->tiles().isEmpty());
        int tapped = 0;
        for (QWidget* tile :
             menu->findChild<kv::MenuScreenItemGrid*>(t("itemGridTiles"))->tiles()) {
            const QString name = static_cast<kv::ItemCard*>(tile)->nameText();
            if (name != u"Masala Tea" && name != u"Filter Coffee") continue;
            QTest::mouseClick(tile, Qt::LeftButton);
            ++tapped;
        }
        QCOMPARE(tapped, 2);
        QTRY_COMPARE(hub.cartItemCount(), 2);
        machine.click("placeOrderButton");
        QTRY_VERIFY(machine.shown("placeOrderDialog"));
        auto* place = machine.shown("placeOrderDialog")
                          ->findChild<QAbstractButton*>(
                              t("placeOrderButton")); // the dialog's own, not the cart's under it
        QVERIFY(place);
        QTest::mouseClick(place, Qt::LeftButton);
        QTRY_COMPARE(tables.getTableStatus(table), std::optional<QString>(t("Cooking")));
        QTRY_COMPARE(hub.cartItemCount(), 0);

        // Back on the table: settle it by the settle dialog, the keypad and the change.
        machine.click("orderTypeDineIn");
        QTRY_VERIFY(machine.shown(("tableCard_" + table.toStdString()).c_str()));
        QTest::mouseClick(machine.shown(("tableCard_" + table.toStdString()).c_str()),
                          Qt::LeftButton);
        machine.click("settleOrderButton");
        machine.click("settleOrderProceed");
        machine.click("settleKeypadSettle");
        machine.click("amountToPaySettleOrder");
        QTRY_VERIFY(machine.shown("orderCompletedAlertDialog"));

        QTRY_COMPARE(tables.getTableStatus(table), std::optional<QString>(t("Available")));
        QTRY_COMPARE(machine.backend.requestsTo(kvtest::placeOrderPath()).size(), 1);
        const auto body = nlohmann::ordered_json::parse(
            machine.backend.requestsTo(kvtest::placeOrderPath()).at(0).body.toStdString(), nullptr,
            false);
        QVERIFY(body.is_object());
        QCOMPARE(QString::fromStdString(body.value("pos_user_name", std::string())),
                 t("democashier"));
        const auto& orderText = body["pos_order_object"];
        QVERIFY(orderText.is_string());
        const auto order =
            nlohmann::ordered_json::parse(orderText.get<std::string>(), nullptr, false);
        QCOMPARE(QString::fromStdString(order.value("table_no", std::string())), table);
        QCOMPARE(order.value("items", nlohmann::ordered_json::array()).size(), std::size_t(2));
        // The back end's answer marks the settled order synced.
        QCOMPARE(hub.pastOrderBox().length(), 1);
        const kv::BoxKey settled = hub.pastOrderBox().keys().at(0);
        QTRY_VERIFY(hub.pastOrderBox().get(settled)->isSynced);
        machine.click("orderCompletedDone");
    }
};

QTEST_MAIN(SignInToOrderE2eTest)
#include "sign_in_to_order_e2e_test.moc"
