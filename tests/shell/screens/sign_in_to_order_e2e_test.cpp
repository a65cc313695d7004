// From a fresh machine to the cashier frame and back: the root shows the welcome page, the staff
// signs in against the demo shop through the role choice, the order-taking frame opens, and the
// log-out confirmation brings the role choice of the layout back. On the desktop the cashier then
// serves a table of the demo shop from the table view to the settled order the back end receives.
#include "app_machine.h"

#include "foundation/screens/kit_fonts.h"
#include "local_backend/order_endpoints.h"
#include "shell/screens/home_page.h"
#include "shell/screens/ordering_page.h"
#include "tables/tables_provider.h"

#include <QApplication>

using e2etest::Machine;
using e2etest::pageName;
using e2etest::t;
using kv::AppPref;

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
        machine.openTable(table);
        if (QTest::currentTestFailed()) return;
        auto& hub = kv::AppRegistry::get<kv::MenuScreenProvider>();
        QCOMPARE(hub.selectedOrderMethod(), t("Dine In"));
        QCOMPARE(hub.selectedTableNumber(), table);

        // Two plain items from the demo menu, placed as the table's KOT.
        QCOMPARE(machine.tapItems({t("Masala Tea"), t("Filter Coffee")}), 2);
        QTRY_COMPARE(hub.cartItemCount(), 2);
        machine.placeOrder();
        if (QTest::currentTestFailed()) return;
        QTRY_COMPARE(tables.getTableStatus(table), std::optional<QString>(t("Cooking")));
        QTRY_COMPARE(hub.cartItemCount(), 0);

        // Back on the table: settle it by the settle dialog, the keypad and the change.
        machine.openTable(table);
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
