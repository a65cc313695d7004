// Escape, the desktop's back action, over the route table, on the real window as main starts it:
// for each kind of route (dialog, sheet, drop-down list, page) one that has a back action is
// opened as a person opens it, Escape is pressed in the window, and the route must be gone with
// the outcome its page gives going back. A busy dialog, which nothing but its work may close,
// must stay.
#include "app_machine.h"

#include "catalogue/screens/manage_menu_m.h"
#include "foundation/app_pref.h"
#include "foundation/screens/kit_fonts.h"
#include "local_backend/demo_shop.h"
#include "local_backend/online_order_endpoints.h"
#include "local_backend/order_endpoints.h"
#include "menu/menu_screen_provider.h"
#include "online/online_order.h"
#include "online/screens/order_list_card.h"
#include "signup/screens/delete_account_m.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using e2etest::t;

namespace {

using e2etest::rms;

// The machine a row starts: the owner or the demo cashier signed in, desktop or phone.
enum class Start { DesktopOwner, PhoneOwner, DesktopCounter };

struct Run : e2etest::DemoCounter {
    bool startAs(Start start) {
        if (start == Start::DesktopCounter)
            return startSignedIn(kvtest::desktopWindow, t("HomePage"), [] {
                kv::AppRegistry::get<kv::MenuScreenProvider>().setUploadPause(0);
            });
        if (!this->start(start == Start::PhoneOwner ? kvtest::phoneWindow : kvtest::desktopWindow))
            return false;
        toastClock = new kvtest::ManualToastScheduler;
        auto* messenger =
            ToastOverlay::install(&window, std::unique_ptr<ToastScheduler>(toastClock));
        QObject::connect(&messenger->queue(), &ToastQueue::shown, messenger,
                         [this](const ToastRequest& request) { toasts << request.message; });
        if (start == Start::PhoneOwner)
            signInAsDemoOwner(t("AdminPanelM"), t("DashBoardPageM"), t("LoginScreenM"));
        else
            signInAsDemoOwner(t("AdminDashboardPage"));
        takeToasts();
        return !QTest::currentTestFailed();
    }
    kvtest::OnlineOrderService* webOrders() const {
        return backend.findChild<kvtest::OnlineOrderService*>();
    }
    // The top route's widget and its object name, whatever kind of route it is.
    QString topRouteName() const { return top() ? top()->objectName() : t("<none>"); }
    // The key a person presses: to the window, through the window system's entry, so it reaches
    // whatever the window gives it to (the focused field, a shortcut).
    void pressEscape() const {
        QApplication::processEvents();
        QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
        QApplication::processEvents();
    }
};

// One row of the table: how a person opens the route, the object name of the route's widget,
// whether Escape closes it, and what must hold once Escape has been pressed.
struct BackCase {
    const char* name;
    Start start;
    const char* route;
    bool closes;
    std::function<void(Run&)> open;
    std::function<void(Run&)> outcome;
};

const QList<BackCase>& backCases() {
    static const QList<BackCase> cases = {
        // Going back from the log-out question is "Cancel": the owner stays signed in.
        {"dialog: log-out confirmation", Start::DesktopOwner, "logOutAlertDialog", true,
         [](Run& run) { run.tapAt("logoutTile"); },
         [](Run& run) {
             QCOMPARE(run.topName(), t("AdminDashboardPage"));
             QCOMPARE(kv::AppPref::getIsAdminLogin(), std::optional<bool>(true));
         }},

        // The sheet is dismissed the usual way: nothing is sent and the typed group is lost.
        {"sheet: phone add-choices sheet", Start::PhoneOwner, "phoneAddChoicesSheet", true,
         [](Run& run) {
             run.tapAt("manageMenuTile");
             QTRY_COMPARE(run.topName(), t("ManageMenuM"));
             auto* frame = qobject_cast<kv::ManageMenuM*>(run.top());
             QVERIFY(frame);
             QTRY_VERIFY(run.shown("AllProducts"));
             run.settle();
             QTest::mouseClick(frame->tab(4), Qt::LeftButton);
             QTRY_VERIFY(run.shown("AllChoicesM"));
             run.settle();
             run.takeToasts();
             run.tapAt(frame->addButton());
             run.typeInto("phoneAddChoicesName", t("Sauce"));
             run.backend.clearRequests();
         },
         [](Run& run) {
             QCOMPARE(run.topName(), t("ManageMenuM"));
             run.settle();
             QCOMPARE(e2etest::catalogueRequests(run.backend), QStringList());
             auto* frame = qobject_cast<kv::ManageMenuM*>(run.top());
             run.takeToasts();
             run.tapAt(frame->addButton());
             QTRY_VERIFY(run.shown<QLineEdit>("phoneAddChoicesName"));
             QCOMPARE(run.shown<QLineEdit>("phoneAddChoicesName")->text(), QString());
         }},

        // Going back from the list of stages answers "Order Preparing": nothing is sent and the
        // control shows what it showed.
        {"drop-down: order-status list", Start::DesktopCounter, "orderStatusOptions", true,
         [](Run& run) {
             kvtest::OnlineOrderService* web = run.webOrders();
             QVERIFY(web);
             nlohmann::ordered_json order = kvtest::demoWebOrder(5020);
             order["Delivery_method"] = "Take Away";
             web->addAcceptedOrder(order);
             QTRY_VERIFY(run.orderScreen());
             run.tapAt("onlineOrdersButton");
             QTRY_COMPARE(run.topName(), t("PosListScreen"));
             run.tapAt("inProgressTab");
             QTRY_VERIFY_WITH_TIMEOUT(run.shown("customDropDownButtonLabel"), 15000);
             run.settle();
             QCOMPARE(run.shown<QLabel>("customDropDownButtonLabel")->text(), t("Order Preparing"));
             run.backend.clearRequests();
             run.tapAt("customDropDownButtonLabel");
         },
         [](Run& run) {
             QCOMPARE(run.topName(), t("PosListScreen"));
             run.settle();
             QVERIFY(!run.shown("customProgressBar"));
             QVERIFY(!run.shown("customAlertDialogMessage"));
             for (const char* change :
                  {"ChangeOrderStatusForDriver", "Order_DispatchWD", "Order_DeliverWD"})
                 QCOMPARE(run.backend.requestsTo(rms + t(change)).size(), 0);
             QCOMPARE(run.shown<QLabel>("customDropDownButtonLabel")->text(), t("Order Preparing"));
         }},

        // The account-deletion page lies over the confirmation that opened it, which shows again.
        {"page: account-deletion page", Start::DesktopOwner, "DeleteAccountM", true,
         [](Run& run) {
             run.tapAt("deleteAccountTile");
             run.tapAt("deleteAccountYes");
             QTRY_COMPARE(run.topName(), t("DeleteAccountM"));
             QTRY_VERIFY(run.shown("deleteAccountVerify"));
         },
         [](Run& run) {
             QCOMPARE(run.topRouteName(), t("deleteAccountDialog"));
             QVERIFY(!run.shown("DeleteAccountM"));
             QCOMPARE(run.root->navigator()->depth(), 2);
         }},

        // "Sync Orders" waits behind its busy dialog, which only the end of the upload closes.
        {"busy dialog: Sync Orders", Start::DesktopCounter, "syncOrdersProgressDialog", false,
         [](Run& run) {
             QTRY_VERIFY(run.orderScreen());
             const nlohmann::ordered_json order = {{"order_id", "9001"}, {"total_amount", "10.00"}};
             QVERIFY(kv::AppRegistry::get<kv::MenuScreenProvider>().insertIntoPastOrderDatabase(
                 t("9001"), QString::fromStdString(order.dump()), t("democashier"), false));
             run.backend.queueAnswer(kvtest::placeOrderPath(),
                                     kvtest::placeOrderAccepted(9001).delayed(1500));
             run.takeToasts();
             run.tapAt("syncOrdersButton");
         },
         [](Run& run) {
             QVERIFY(run.shown("syncOrdersProgressDialog"));
             QTRY_VERIFY_WITH_TIMEOUT(!run.shown("syncOrdersProgressDialog"), 15000);
             QTRY_COMPARE(run.shownToasts(), QStringList{t("All Orders Sync Successfully!")});
             QCOMPARE(run.topName(), t("HomePage"));
         }},
    };
    return cases;
}

} // namespace

class BackActionE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    void escapeOverTheRouteTable_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < backCases().size(); ++row)
            QTest::newRow(backCases()[row].name) << row;
    }
    void escapeOverTheRouteTable() {
        QFETCH(int, row);
        const BackCase& backCase = backCases()[row];
        Run run;
        QVERIFY(run.startAs(backCase.start));
        backCase.open(run);
        if (QTest::currentTestFailed()) return;
        const QString route = t(backCase.route);
        QTRY_COMPARE(run.topRouteName(), route);
        const int depth = run.root->navigator()->depth();

        run.pressEscape();

        if (backCase.closes) {
            QTRY_VERIFY(run.topRouteName() != route);
            QCOMPARE(run.root->navigator()->depth(), depth - 1);
        } else {
            QTest::qWait(200);
            QCOMPARE(run.topRouteName(), route);
            QCOMPARE(run.root->navigator()->depth(), depth);
        }
        backCase.outcome(run);
    }

    // The owner home's "Delete Account", "Yes, Delete", and a shop-details request that the
    // back end answers 500: the page says so at once, runs no countdown, and its back arrow
    // leads to the confirmation under it, whose "Cancel" leads home.
    void accountDeletionThatCannotLoad() {
        Run run;
        QVERIFY(run.startAs(Start::DesktopOwner));
        run.backend.queueAnswer(t("/api/KavrelloWD/GetShopDetailsWDRMS"),
                                kvtest::Answer::withStatus(500));
        run.takeToasts();
        run.tapAt("deleteAccountTile");
        run.tapAt("deleteAccountYes");
        QTRY_COMPARE(run.topName(), t("DeleteAccountM"));
        run.settle();
        QTRY_COMPARE(run.shownToasts(),
                     QStringList{t("Could not read the shop's details. Please try again later.")});
        auto* page = qobject_cast<kv::DeleteAccountM*>(run.top());
        QVERIFY(page);
        QVERIFY(!page->countdown().isRunning());
        QVERIFY(!run.shown("deleteAccountVerify"));
        QVERIFY(!run.shown("deleteAccountCountdown"));
        QCOMPARE(run.shown<QLabel>("deleteAccountWait")->text(),
                 kv::DeleteAccountM::loadFailedText());

        run.tapAt("deleteAccountBack");
        QTRY_COMPARE(run.topRouteName(), t("deleteAccountDialog"));
        run.tapAt("deleteAccountCancel");
        QTRY_COMPARE(run.topName(), t("AdminDashboardPage"));
        QCOMPARE(run.root->navigator()->depth(), 1);
    }
};

QTEST_MAIN(BackActionE2eTest)
#include "back_action_e2e_test.moc"
