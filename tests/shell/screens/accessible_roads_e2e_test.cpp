// Two roads through the application on the real window, driven only as an assistive tool drives
// it: every control found by walking the window's accessibility tree and worked with its
// default accessible action (text typed with the keyboard into the field the tool focused).
// A cashier's dine-in order from "Watch Demo" to a settled order paid by card; the owner turning
// an item off on "Manage Menu" and back on.
#include "app_machine.h"

#include "foundation/screens/kit_fonts.h"
#include "foundation/settings.h"
#include "local_backend/order_endpoints.h"
#include "support/accessible_action.h"

using e2etest::t;
using Json = nlohmann::ordered_json;

namespace {

// The machine, worked through its window's accessibility tree.
struct Tool {
    e2etest::Machine& machine;

    QAccessibleInterface* window() const { return kvtest::accessibleOf(&machine.window); }
    // The shown control of that id, under `within` when given (a dialog over the page).
    QAccessibleInterface* control(const QString& id, QAccessibleInterface* within = nullptr) const {
        return kvtest::accessibleWithId(within ? within : window(), id);
    }
    // Waits until the tree shows the control, checks a reader can name it, and runs its
    // default action.
    void press(const QString& id, QAccessibleInterface* within = nullptr) const {
        QTRY_VERIFY2_WITH_TIMEOUT(control(id, within), qPrintable(id), 15000);
        act(control(id, within), id);
    }
    void act(QAccessibleInterface* access, const QString& what) const {
        QVERIFY2(access, qPrintable(what));
        QVERIFY2(!access->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(what));
        QVERIFY2(kvtest::doFirstAccessibleAction(access), qPrintable(what));
    }
    // Focuses the field through its interface and types into it, as a person using a screen
    // reader types.
    void type(const QString& id, const QString& text) const {
        QTRY_VERIFY2(control(id), qPrintable(id));
        QAccessibleActionInterface* actions = control(id)->actionInterface();
        QVERIFY2(actions &&
                     actions->actionNames().contains(QAccessibleActionInterface::setFocusAction()),
                 qPrintable(id));
        actions->doAction(QAccessibleActionInterface::setFocusAction());
        QTRY_VERIFY2(control(id)->state().focused, qPrintable(id));
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
};

} // namespace

class AccessibleRoadsE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    void cashierSettlesADineInOrderByCard() {
        e2etest::Machine counter;
        kv::Settings::setOverride(t(kv::Settings::DemoUserName), t("democashier"));
        kv::Settings::setOverride(t(kv::Settings::DemoUserPassword), t("2468"));
        QVERIFY(counter.start(kvtest::desktopWindow));
        counter.window.activateWindow();
        const Tool tool{counter};
        auto& hub = kv::AppRegistry::get<kv::MenuScreenProvider>();
        hub.setUploadPause(0);

        tool.press(t("watchDemoButton"));
        QTRY_COMPARE_WITH_TIMEOUT(counter.topName(), t("HomePage"), 30000);
        QTRY_VERIFY(counter.orderScreen());

        // The table's order: Dine In, the table's card, an item tile found by its name.
        const QString table = kvtest::demoTables().at(0);
        const QString card = t("tableCard_") + table;
        tool.press(t("orderTypeDineIn"));
        tool.press(card);
        QTRY_VERIFY(counter.orderScreen());
        QTRY_VERIFY(kvtest::accessibleNamed(tool.window(), QAccessible::Button, t("Masala Tea")));
        tool.act(kvtest::accessibleNamed(tool.window(), QAccessible::Button, t("Masala Tea")),
                 t("Masala Tea"));
        QTRY_COMPARE(hub.cartItemCount(), 1);
        tool.press(t("placeOrderButton"));
        QTRY_VERIFY(tool.control(t("placeOrderDialog")));
        tool.press(t("placeOrderButton"), tool.control(t("placeOrderDialog")));
        QTRY_COMPARE(hub.cartItemCount(), 0);
        if (QTest::currentTestFailed()) return;

        // Settled by card: the tile reports that it is the chosen one.
        tool.press(t("orderTypeDineIn"));
        tool.press(card);
        QTRY_VERIFY(counter.orderScreen());
        tool.press(t("settleOrderButton"));
        QTRY_VERIFY(tool.control(t("paymentTileCard")));
        QVERIFY(!tool.control(t("paymentTileCard"))->state().checked);
        tool.press(t("paymentTileCard"));
        QTRY_VERIFY(tool.control(t("paymentTileCard"))->state().checked);
        QVERIFY(!tool.control(t("paymentTileCash"))->state().checked);
        tool.press(t("settleOrderProceed"));
        tool.press(t("settleKeypadSettle"));
        tool.press(t("amountToPaySettleOrder"));
        tool.press(t("orderCompletedDone"));
        if (QTest::currentTestFailed()) return;

        const auto uploads = [&] { return counter.backend.requestsTo(kvtest::placeOrderPath()); };
        QTRY_COMPARE_WITH_TIMEOUT(uploads().size(), 1, 15000);
        const Json body = Json::parse(uploads().at(0).body.toStdString(), nullptr, false);
        const Json order =
            Json::parse(body.value("pos_order_object", std::string()), nullptr, false);
        QCOMPARE(QString::fromStdString(order.value("payment_method", std::string())), t("Card"));
        QCOMPARE(QString::fromStdString(order.value("delivery_method", std::string())),
                 t("Dine In"));
        QCOMPARE(QString::fromStdString(order.value("table_no", std::string())), table);
        QTRY_COMPARE(counter.root->navigator()->depth(), 1);
        QCOMPARE(hub.pastOrderBox().length(), 1);
    }

    void ownerTurnsAnItemOffAndOn() {
        e2etest::Machine owner;
        QVERIFY(owner.start(kvtest::desktopWindow));
        owner.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&owner.window));
        const Tool tool{owner};

        QTRY_COMPARE(owner.topName(), t("dashboardPage"));
        tool.press(t("loginButton"));
        QTRY_COMPARE(owner.topName(), t("LoginDashboardPage"));
        tool.press(t("adminTile"));
        tool.type(t("emailFieldEdit"), t("owner@example.com"));
        tool.type(t("passwordFieldEdit"), t("DemoOwner#2024"));
        tool.press(t("loginButton"));
        QTRY_COMPARE_WITH_TIMEOUT(owner.topName(), t("AdminDashboardPage"), 15000);
        if (QTest::currentTestFailed()) return;

        tool.press(t("manageMenuTile"));
        QTRY_COMPARE(owner.topName(), t("ManageMenu"));
        owner.settle();
        tool.press(t("productsTabItems"));
        QTRY_VERIFY(tool.control(t("productsTabItems"))->state().selected);
        QVERIFY(!tool.control(t("productsTabAll"))->state().selected);
        owner.settle();

        // The item's switch, found by its role and the item's name, reports it on; its action
        // turns it off, and on again, each change sent and the row redrawn from the listing.
        const QString item = t("Masala Tea");
        const auto toggle = [&] {
            return kvtest::accessibleNamed(tool.window(), QAccessible::CheckBox, item);
        };
        const auto statusSent = [&] {
            const auto sent = owner.backend.requestsTo(t("/api/MenuMaster/ChangeStoreItemStatus"));
            return sent.isEmpty() ? t("<none>") : sent.last().queryValue(t("status"));
        };
        QTRY_VERIFY(toggle());
        QVERIFY(toggle()->state().checkable && toggle()->state().checked);
        tool.act(toggle(), item);
        owner.settle();
        QTRY_COMPARE(statusSent(), t("0"));
        QTRY_VERIFY(toggle() && !toggle()->state().checked);
        tool.act(toggle(), item);
        owner.settle();
        QTRY_COMPARE(statusSent(), t("1"));
        QTRY_VERIFY(toggle() && toggle()->state().checked);
        QCOMPARE(owner.backend.requestsTo(t("/api/MenuMaster/ChangeStoreItemStatus")).size(), 2);
    }
};

QTEST_MAIN(AccessibleRoadsE2eTest)
#include "accessible_roads_e2e_test.moc"
