// The desktop cashier frame, the staff dashboard and the owner home driven as a cashier and an
// owner would: what the body shows, what each control and drawer entry leads to, and log-out.
#include "frames_fixture.h"

#include "foundation/screens/cashier_drawer.h"
#include "shell/screens/admin_dashboard_page.h"
#include "shell/screens/home_page.h"
#include "shell/screens/home_page_m.h"
#include "shell/screens/ordering_page.h"
#include "shell/screens/user_dashboard_page.h"

#include <QLabel>

using framestest::className;
using framestest::Frames;
using framestest::t;

namespace {

// An ordering page is a wrapper, so the class of the view inside it is reported. With the order
// screen up the result is "MenuScreen", not "OrderingPage"; a body of another kind, such as the
// printer page, is named by its own class.
QString bodyClass(const kv::HomePage* frame) {
    if (auto* ordering = qobject_cast<kv::OrderingPage*>(frame->body()))
        return className(ordering->child());
    return className(frame->body());
}

// Unset is a state of its own, not a synonym for Off: with no stored preference the dashboard
// shows neither the log-out tile nor the back button, while Off shows the tile and On shows the
// back button.
enum class Demo { Unset, Off, On };

// Unset writes nothing, so that case relies on the fresh fixture having left the preference
// absent. On goes straight to the store under the literal key, which must stay the same as the one
// the application reads.
void setDemo(Demo demo) {
    if (demo == Demo::Off) kv::AppPref::setIsDemoMode();
    if (demo == Demo::On) kv::AppPref::store().setBool(t("isDemoMode"), true);
}

} // namespace

// Needed so that a Demo can travel through addColumn and QFETCH, which keep their values as
// metatypes. The macro has to stand at global scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(Demo)

class FramesDesktopTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Frames> f;

    // Presence on the top route is the whole test here: what counts as shown is decided by
    // findOnTop, and a widget on a covered page is not what is asked for.
    bool shown(const QString& name) const {
        auto* widget = f->findOnTop(name);
        return widget != nullptr;
    }

private slots:
    // Qt Test runs this before each data row as well as before each plain test, so no row sees the
    // preferences, cart or route stack another row left in its fixture.
    void init() { f = std::make_unique<Frames>(); }
    // The reset matters for order: without it the assignment in init would build the new fixture
    // while the old one was still alive, and two sets of pages and state would overlap.
    void cleanup() { f.reset(); }

    void bodyFollowsScreenAndView_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("body");
        QTest::newRow("order screen") << t("OrderingPage") << 1 << t("MenuScreen");
        QTest::newRow("order history") << t("OrderingPage") << 2 << t("OrderDetails");
        QTest::newRow("tables") << t("OrderingPage") << 3 << t("Tables");
        // Views 1, 2 and 3 have their own rows above; 0 and 4 probe both sides of that range, and
        // both fall back to the tables.
        QTest::newRow("view 0 shows tables") << t("OrderingPage") << 0 << t("Tables");
        QTest::newRow("view 4 shows tables") << t("OrderingPage") << 4 << t("Tables");
        // View 2 would mean the order history on the ordering page. Here it must have no effect,
        // because the visible screen is decided before the view.
        QTest::newRow("printer page") << t("PrinterSettingPage") << 2 << t("PrinterHomePage");
    }
    void bodyFollowsScreenAndView() {
        QFETCH(QString, screen);
        QFETCH(int, view);
        QFETCH(QString, body);
        // Both values are set before the frame exists, so this covers the first build of the body.
        // Changes under a live frame are covered by bodyFollowsChangesInPlace.
        f->general().setVisibleScreen(screen);
        f->hub().updateSelectedOption(view);
        auto* frame = f->show<kv::HomePage>();
        QCOMPARE(bodyClass(frame), body);
        const bool ordering = screen == u"OrderingPage";
        // The two buttons exclude each other: clearing the cart belongs to the ordering page, the
        // way home to the other screens.
        QCOMPARE(shown(t("clearCartButton")), ordering);
        QCOMPARE(shown(t("statusHomeButton")), !ordering);
    }

    // The body follows changes while the frame is up, and keeps its page across other changes.
    void bodyFollowsChangesInPlace() {
        auto* frame = f->show<kv::HomePage>();
        auto* ordering = qobject_cast<kv::OrderingPage*>(frame->body());
        QVERIFY(ordering);
        // The widget itself is remembered rather than its class, since a needlessly rebuilt order
        // screen would have the same class and go unnoticed.
        QWidget* orderScreen = ordering->child();
        // Two notifications that change neither screen nor view: a bare one from the hub and a
        // clock update. The body must survive both, or a cashier's page would be replaced while in
        // use.
        f->hub().notifyListeners();
        f->general().getCurrentTime();
        f->settle();
        QCOMPARE(frame->body(), ordering);
        QCOMPARE(ordering->child(), orderScreen);

        // From here on the changes are real, first the view and then the screen, and the same
        // frame must swap its body without being shown again.
        f->hub().updateSelectedOption(2);
        f->settle();
        QCOMPARE(bodyClass(frame), t("OrderDetails"));
        f->general().setVisibleScreen(t("PrinterSettingPage"));
        f->settle();
        QCOMPARE(bodyClass(frame), t("PrinterHomePage"));
        QVERIFY(!shown(t("clearCartButton")));
        QVERIFY(shown(t("statusHomeButton")));
    }

    void appBarFollowsPreferences_data() {
        QTest::addColumn<Demo>("demo");
        QTest::addColumn<QString>("softwareUpdate"); // empty: unset
        QTest::addColumn<QString>("userType");       // empty: unset
        QTest::addColumn<bool>("syncOrders");
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("role");
        QTest::newRow("demo unset")
            << Demo::Unset << QString() << t("1") << false << false << t("Cashier");
        // Demo off is the row where order syncing is offered; with the preference unset the button
        // stays hidden. The stored "true" brings up the update button and user type "2" reads as
        // Waiter.
        QTest::newRow("demo off, update later")
            << Demo::Off << t("true") << t("2") << true << true << t("Waiter");
        // "yes" is stored but is not "true", so no update button appears. The missing user type
        // still gives the role Waiter, the same as type "2".
        QTest::newRow("demo on") << Demo::On << t("yes") << QString() << false << false
                                 << t("Waiter");
    }
    void appBarFollowsPreferences() {
        QFETCH(Demo, demo);
        QFETCH(QString, softwareUpdate);
        QFETCH(QString, userType);
        QFETCH(bool, syncOrders);
        QFETCH(bool, update);
        QFETCH(QString, role);
        setDemo(demo);
        if (!softwareUpdate.isEmpty())
            kv::AppPref::store().setString(t("softwareUpdate"), softwareUpdate);
        // An empty column stands for a missing key, so the key is removed outright instead of
        // being stored as an empty string; this also clears a type the fixture may have set.
        if (userType.isEmpty())
            kv::AppPref::store().remove(t("userType"));
        else
            kv::AppPref::setUserType(userType);

        // Both pages run against the same fixture and preferences, so the name and role must agree
        // between them. The frame goes first, and the dashboard is then shown after the logo has
        // been clicked.
        for (const bool dashboard : {false, true}) {
            if (dashboard)
                f->show<kv::UserDashboardPage>();
            else
                f->show<kv::HomePage>();
            const QString where = dashboard ? t("dashboard") : t("frame");
            QCOMPARE(f->findOnTop<QLabel>(t("userNameLabel"))->text(), t("asha"));
            QCOMPARE(f->findOnTop<QLabel>(t("userRoleLabel"))->text(), role);
            if (!dashboard) {
                QCOMPARE(shown(t("syncOrdersButton")), syncOrders);
                QCOMPARE(shown(t("softwareUpdateButton")), update);
                QCOMPARE(shown(t("freeSignUpButton")), demo == Demo::On);
                QCOMPARE(shown(t("demoModeLabel")), demo == Demo::On);
            } else {
                // Both checks are needed to tell three states apart: Off gives tile and no back
                // button, On gives back button and no tile, Unset gives neither.
                QCOMPARE(shown(t("logoutTile")), demo == Demo::Off);
                QCOMPARE(shown(t("dashboardBackButton")), demo == Demo::On);
            }
            // The logo leads to the welcome page in demonstration mode only.
            f->click(t("frameLogo"));
            // Outside demonstration mode the click must leave the same kind of page on top, which
            // is why the expected class depends on the page being tested.
            QCOMPARE(f->topClass(), demo == Demo::On
                                        ? t("dashboardPage")
                                        : (dashboard ? t("UserDashboardPage") : t("HomePage")));
        }
    }

    void drawerEntries_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("top");    // the class on top of the stack afterwards
        QTest::addColumn<int>("depth");      // routes on the stack afterwards
        QTest::addColumn<QString>("screen"); // the visible cashier screen afterwards
        const QString printer = t("PrinterSettingPage");
        const QString ordering = t("OrderingPage");
        // Every row starts on the printer page, so a change of the screen shows.
        QTest::newRow("frame: printer setting")
            << t("HomePage") << t("drawerPrinterSetting") << t("HomePage") << 1 << printer;
        // Reports are pushed over the frame, giving depth 2, whereas inventory in the next row
        // takes the frame's place and leaves depth 1.
        QTest::newRow("frame: reports")
            << t("HomePage") << t("drawerReports") << t("ReportsPage") << 2 << printer;
        QTest::newRow("frame: inventory")
            << t("HomePage") << t("drawerInventory") << t("InventoryHomePage") << 1 << printer;
        QTest::newRow("frame: logout")
            << t("HomePage") << t("drawerLogout") << t("AlertDialogPanel") << 2 << printer;
        // Home resets the visible screen to the ordering page; start order in the next row opens
        // the same frame but leaves the printer page selected. These two rows pin down that
        // difference.
        QTest::newRow("dashboard: home")
            << t("UserDashboardPage") << t("drawerHome") << t("HomePage") << 1 << ordering;
        QTest::newRow("dashboard: start order keeps the screen")
            << t("UserDashboardPage") << t("drawerStartOrder") << t("HomePage") << 1 << printer;
        QTest::newRow("dashboard: reports")
            << t("UserDashboardPage") << t("drawerReports") << t("ReportsPage") << 2 << printer;
        QTest::newRow("dashboard: printer setting")
            << t("UserDashboardPage") << t("drawerPrinterSetting") << t("HomePage") << 1 << printer;
        QTest::newRow("dashboard: inventory") << t("UserDashboardPage") << t("drawerInventory")
                                              << t("InventoryHomePage") << 1 << printer;
        QTest::newRow("dashboard: logout")
            << t("UserDashboardPage") << t("drawerLogout") << t("AlertDialogPanel") << 2 << printer;
        QTest::newRow("phone: clear cart")
            << t("HomePageM") << t("drawerClearCart") << t("AlertDialogPanel") << 2 << printer;
        // On the phone the printer settings are a page of their own pushed over the frame, so the
        // depth is 2; the desktop entry shows them as a frame body at depth 1.
        QTest::newRow("phone: printer setting")
            << t("HomePageM") << t("drawerPrinterSetting") << t("PrinterHomePageM") << 2 << printer;
        QTest::newRow("phone: menu layout")
            << t("HomePageM") << t("drawerMenuLayout") << t("AlertDialogPanel") << 2 << printer;
        QTest::newRow("phone: reports")
            << t("HomePageM") << t("drawerReports") << t("ReportsPageM") << 2 << printer;
        QTest::newRow("phone: inventory")
            << t("HomePageM") << t("drawerInventory") << t("InventoryHomePageM") << 1 << printer;
        QTest::newRow("phone: help")
            << t("HomePageM") << t("drawerNeedHelp") << t("SupportPage") << 2 << printer;
        QTest::newRow("phone: logout")
            << t("HomePageM") << t("drawerLogout") << t("AlertDialogPanel") << 2 << printer;
    }
    void drawerEntries() {
        QFETCH(QString, page);
        QFETCH(QString, entry);
        QFETCH(QString, top);
        QFETCH(int, depth);
        QFETCH(QString, screen);
        // Has to precede the building of the page, so that the frame starts on the printer screen
        // the rows expect.
        f->general().setVisibleScreen(t("PrinterSettingPage"));
        kv::CashierDrawer* drawer = nullptr;
        // The three pages are unrelated to this test except for their drawer, so the branch ends
        // in a plain CashierDrawer pointer. The last branch takes the phone rows and shows the
        // page at phone size.
        if (page == u"HomePage")
            drawer = f->show<kv::HomePage>()->drawer();
        else if (page == u"UserDashboardPage")
            drawer = f->show<kv::UserDashboardPage>()->drawer();
        else
            drawer = f->show<kv::HomePageM>(kvtest::phoneWindow)->drawer();
        // An entry may replace the page and destroy its drawer. The QPointer then turns null,
        // where the raw pointer would dangle; the raw one is therefore used just up to the click
        // on the entry.
        QPointer<kv::CashierDrawer> guard(drawer);
        QVERIFY(!drawer->isOpen());
        // The entries are reached through the open drawer, so it is checked as closed before this
        // click and open after it.
        f->click(t("drawerButton"));
        QVERIFY(drawer->isOpen());
        f->click(entry);
        QCOMPARE(f->topClass(), top);
        QCOMPARE(f->page->navigator()->depth(), depth);
        QCOMPARE(f->general().visibleScreen(), screen);
        // An entry that opens a dialog over the page closes the drawer first.
        if (top == u"AlertDialogPanel") QVERIFY(guard && !guard->isOpen());
        // The cast rests on the comparison of topClass above, which ends the test on a mismatch.
        // For "dashboard: home" the body must be the menu, for the rows that stay on the printer
        // screen the printer page.
        if (top == u"HomePage")
            QCOMPARE(bodyClass(static_cast<kv::HomePage*>(f->topWidget())),
                     screen == u"OrderingPage" ? t("MenuScreen") : t("PrinterHomePage"));
    }

    void statusBar() {
        // One saved printer is enough for "Connected"; the list is stored before the frame is
        // built, so the first text already has to take it into account.
        kv::AppPref::store().setStringList(t("savedPrinterList"),
                                           {t(R"({"printerName":"Counter"})")});
        f->general().setVisibleScreen(t("PrinterSettingPage"));
        auto* frame = f->show<kv::HomePage>();
        // Saved printers count before any printer page has loaded them.
        QCOMPARE(f->findOnTop<QLabel>(t("printerStatusText"))->text(), t("Connected"));
        QVERIFY(f->findOnTop<QLabel>(t("serverStatusText"))->text().endsWith(t("Online")));
        // The clock is blank until getCurrentTime has run once, which the test does itself below
        // instead of waiting for a timer.
        QVERIFY(f->findOnTop<QLabel>(t("clockText"))->text().isEmpty());
        // The connectivity change and the clock update are both delivered first and then settled
        // together, so the labels are read after the frame has taken in the two.
        f->connectivity->deliver(t("none"));
        f->general().getCurrentTime();
        f->settle();
        QVERIFY(f->findOnTop<QLabel>(t("serverStatusText"))->text().endsWith(t("Offline")));
        QCOMPARE(f->findOnTop<QLabel>(t("clockText"))->text(), f->general().currentTime());
        // Without this the comparison above would also pass with both texts empty.
        QVERIFY(!f->general().currentTime().isEmpty());

        // Removing the list has to come before the home button: the click makes a new frame, and
        // that one must read "Disconnected".
        kv::AppPref::store().remove(t("savedPrinterList"));
        f->click(t("statusHomeButton"));
        // Just the address of the old frame is compared. It may be gone by now, so it must not be
        // dereferenced after the click.
        QVERIFY(f->topWidget() != frame);
        QCOMPARE(f->general().visibleScreen(), t("OrderingPage"));
        QCOMPARE(bodyClass(static_cast<kv::HomePage*>(f->topWidget())), t("MenuScreen"));
        QCOMPARE(f->findOnTop<QLabel>(t("printerStatusText"))->text(), t("Disconnected"));
        f->click(t("printerStatusBlock"));
        QCOMPARE(f->general().visibleScreen(), t("PrinterSettingPage"));
        QCOMPARE(bodyClass(static_cast<kv::HomePage*>(f->topWidget())), t("PrinterHomePage"));
        // Two changes of frame later the stack still holds one route, so frames take each other's
        // place and do not pile up.
        QCOMPARE(f->page->navigator()->depth(), 1);
    }

    void clearCart() {
        // View 2 differs from the order screen on purpose: it lets the end of the test show that
        // clearing the cart leaves the view alone.
        f->hub().updateSelectedOption(2);
        f->hub().updateSelectedOrderMethod(t("Dine In"));
        f->hub().updateSelectedTableNumber(t("T4"));
        f->hub().updateCartItemTotal(3);
        kv::AppPref::setSelectedOrderId(t("4711"));
        kv::AppPref::setSelectedOrderObj(t(R"({"order_id":"4711"})"));
        auto* frame = f->show<kv::HomePage>();

        f->click(t("clearCartButton"));
        QCOMPARE(f->findOnTop<QLabel>(t("clearCartQuestion"))->text(),
                 t("Are you sure you want to clear cart?"));
        // "No" must close the dialog and touch nothing; the table and the three items are checked
        // as samples of the state "Yes" would wipe.
        f->click(t("clearCartNo"));
        QCOMPARE(f->page->navigator()->depth(), 1);
        QCOMPARE(f->hub().selectedTableNumber(), t("T4"));
        QCOMPARE(f->hub().cartItemCount(), 3);

        f->click(t("clearCartButton"));
        f->click(t("clearCartYes"));
        QCOMPARE(f->page->navigator()->depth(), 1);
        // Depth 1 alone would also fit a replaced frame, so the widget is compared to show that
        // the same frame stays up.
        QCOMPARE(f->topWidget(), frame);
        QCOMPARE(kv::AppPref::getSelectedOrderId(), QString());
        QCOMPARE(kv::AppPref::getSelectedOrderObj(), QString());
        QCOMPARE(f->hub().selectedTableNumber(), QString());
        // The order method returns to "Take Away" instead of becoming empty like the table number
        // and the stored order.
        QCOMPARE(f->hub().selectedOrderMethod(), t("Take Away"));
        QCOMPARE(f->hub().cartItemCount(), 0);
        QCOMPARE(f->general().visibleScreen(), t("OrderingPage"));
        // The ordering view stays: the order history is still in the body.
        QCOMPARE(f->hub().selectedOption(), 2);
        QCOMPARE(bodyClass(frame), t("OrderDetails"));
    }

    // Every way out signs the staff or owner out and ends on the role choice of the layout.
    void logOutReturnsToRoleChoice_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("opener"); // drawer entry (frames) or tile
        QTest::addColumn<QString>("roleChoice");
        QTest::newRow("frame") << t("HomePage") << t("drawerLogout") << t("LoginDashboardPage");
        QTest::newRow("dashboard tile")
            << t("UserDashboardPage") << t("logoutTile") << t("LoginDashboardPage");
        QTest::newRow("owner home")
            << t("AdminDashboardPage") << t("logoutTile") << t("LoginDashboardPage");
        QTest::newRow("phone frame") << t("HomePageM") << t("drawerLogout") << t("LoginScreenM");
    }
    void logOutReturnsToRoleChoice() {
        QFETCH(QString, page);
        QFETCH(QString, opener);
        QFETCH(QString, roleChoice);
        // Stores demonstration mode as off. The dashboard shows its log-out tile in that state
        // alone, so the tile row could not be clicked without it.
        kv::AppPref::setIsDemoMode();
        // Admin login and the two cart items are set so that the final checks see a change: false
        // and 0 could otherwise have been there from the start.
        kv::AppPref::setIsAdminLogin(true);
        f->hub().updateCartItemTotal(2);
        if (page == u"HomePage")
            f->show<kv::HomePage>();
        else if (page == u"UserDashboardPage")
            f->show<kv::UserDashboardPage>();
        else if (page == u"AdminDashboardPage")
            f->show<kv::AdminDashboardPage>();
        else
            f->show<kv::HomePageM>(kvtest::phoneWindow);
        // Drawer entries need the drawer open first, while tiles lie on the page itself. The
        // prefix of the opener's name decides which path is taken.
        if (opener.startsWith(u"drawer")) f->click(t("drawerButton"));
        f->click(opener);
        f->click(t("logOutYes"));
        QCOMPARE(f->topClass(), roleChoice);
        // Comparing with an optional holding false asks for a stored false; a missing key would
        // give an empty optional and fail. The same goes for the admin flag.
        QCOMPARE(kv::AppPref::getIsUserLogin(), std::optional<bool>(false));
        QCOMPARE(kv::AppPref::getIsAdminLogin(), std::optional<bool>(false));
        QCOMPARE(f->hub().cartItemCount(), 0);
    }

    void dashboardTiles_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("body");
        // Starts on the tables of the printer page's frame.
        QTest::newRow("start order")
            << t("startOrderTile") << 2 << t("OrderingPage") << 1 << t("MenuScreen");
        // This tile replaces the dashboard, and the view stays at 3 although the printer page
        // makes no use of it.
        QTest::newRow("printer setting")
            << t("printerSettingTile") << 1 << t("PrinterSettingPage") << 3 << t("PrinterHomePage");
    }
    void dashboardTiles() {
        QFETCH(QString, tile);
        QFETCH(int, depth);
        QFETCH(QString, screen);
        QFETCH(int, view);
        QFETCH(QString, body);
        kv::AppPref::store().setString(t("windowsVersion"), QString());
        // The frame the tile opens checks the version: no prompt for the empty one.
        f->backend.setAnswer(t("/api/KavrelloWD/GetPOSVersion"), Frames::versionAnswer("", 0));
        // Screen and view start at values the "start order" row must change, from the printer page
        // to the ordering page and from 3 to 1.
        f->general().setVisibleScreen(t("PrinterSettingPage"));
        f->hub().updateSelectedOption(3);
        f->show<kv::UserDashboardPage>();
        QCOMPARE(f->findOnTop<QLabel>(t("dashboardGreeting"))->text(), t("Welcome Back - asha"));
        QCOMPARE(f->findOnTop<QLabel>(t("dashboardShopName"))->text(), t("Spice Route Kitchen"));
        QCOMPARE(f->findOnTop<QLabel>(t("dashboardVersion"))->text(),
                 t("Kavrello POS Version : 00"));
        f->click(tile);
        QCOMPARE(f->topClass(), t("HomePage"));
        QCOMPARE(f->page->navigator()->depth(), depth);
        QCOMPARE(f->general().visibleScreen(), screen);
        QCOMPARE(f->hub().selectedOption(), view);
        QCOMPARE(bodyClass(static_cast<kv::HomePage*>(f->topWidget())), body);
    }

    void ownerTiles_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("top");
        QTest::addColumn<int>("depth");
        // The management and tax pages take the owner home's place, depth 1; reports and the two
        // dialogs are pushed over it, depth 2, so going back returns to it.
        QTest::newRow("manage menu") << t("manageMenuTile") << t("ManageMenu") << 1;
        QTest::newRow("manage staff") << t("manageStaffTile") << t("ManageStaff") << 1;
        QTest::newRow("tax setting") << t("taxSettingTile") << t("TaxHomePage") << 1;
        QTest::newRow("reports") << t("reportsTile") << t("ReportsPage") << 2;
        QTest::newRow("delete account") << t("deleteAccountTile") << t("AlertDialogPanel") << 2;
        QTest::newRow("logout") << t("logoutTile") << t("AlertDialogPanel") << 2;
    }
    void ownerTiles() {
        QFETCH(QString, tile);
        QFETCH(QString, top);
        QFETCH(int, depth);
        f->show<kv::AdminDashboardPage>();
        f->click(tile);
        QCOMPARE(f->topClass(), top);
        QCOMPARE(f->page->navigator()->depth(), depth);
    }

    void ownerHomeHeaderAndDeletion() {
        kv::AppPref::store().setString(t("windowsVersion"), QString());
        // No prompt over the page: the offered version is the (empty) installed one.
        f->backend.setAnswer(t("/api/KavrelloWD/GetPOSVersion"), Frames::versionAnswer("", 0));
        auto* home = f->show<kv::AdminDashboardPage>();
        QCOMPARE(f->findOnTop<QLabel>(t("adminVersion"))->text(), t("Kavrello POS Version : 00"));
        // Checked before the preference is stored, so that the later appearance of the button can
        // be put down to the preference and the redraw.
        QVERIFY(!shown(t("softwareUpdateButton")));
        // "Later" stored before: the button shows from the next redraw on.
        kv::AppPref::setSoftwareUpdate();
        // The event may live on the stack because sendEvent delivers it at once and does not take
        // ownership; postEvent would need one allocated on the heap.
        QEvent languageChange(QEvent::LanguageChange); // a change of the page's surroundings
        QApplication::sendEvent(home, &languageChange);
        f->settle();
        QVERIFY(shown(t("softwareUpdateButton")));

        f->click(t("deleteAccountTile"));
        QCOMPARE(f->findOnTop<QLabel>(t("deleteAccountTitle"))->text(), t("Confirm Deletion?"));
        // "Yes" opens the deletion page over the dialog without closing it, so the stack is home,
        // dialog, deletion page. One pop therefore uncovers the dialog, and cancelling that
        // uncovers the same home.
        f->click(t("deleteAccountYes"));
        QCOMPARE(f->topClass(), t("DeleteAccountM"));
        // Leaving the deletion page shows the still open confirmation again.
        QVERIFY(f->page->navigator()->pop());
        f->settle();
        QCOMPARE(f->topWidget()->objectName(), t("deleteAccountDialog"));
        f->click(t("deleteAccountCancel"));
        QCOMPARE(f->topWidget(), home);
    }

    // Each new frame and owner home asks for the version and opens the prompt over itself.
    void pagesCheckTheVersionWhenMade_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("dialog");
        // The type in the answer picks the dialog: 0 gives the prompt for an optional update, 3
        // the one for a required update.
        QTest::newRow("frame, optional") << t("HomePage") << 0 << t("softUpdateAlertDialog");
        QTest::newRow("owner home, required")
            << t("AdminDashboardPage") << 3 << t("forceUpdateAlertDialog");
    }
    void pagesCheckTheVersionWhenMade() {
        QFETCH(QString, page);
        QFETCH(int, type);
        QFETCH(QString, dialog);
        // The answer must be in place before the page is shown, because the page sends its request
        // when it is made.
        f->backend.setAnswer(t("/api/KavrelloWD/GetPOSVersion"),
                             Frames::versionAnswer("1.20", type));
        if (page == u"HomePage") {
            auto* frame = f->show<kv::HomePage>();
            // The reply comes in through the event loop, so the check is repeated until the dialog
            // is up or the time runs out. The version is then compared without waiting: it must be
            // stored by the time the prompt shows.
            QTRY_COMPARE(f->topWidget()->objectName(), dialog);
            QCOMPARE(frame->latestVersion(), t("1.20"));
        } else {
            auto* home = f->show<kv::AdminDashboardPage>();
            QTRY_COMPARE(f->topWidget()->objectName(), dialog);
            QCOMPARE(home->latestVersion(), t("1.20"));
        }
    }

    // Before any check has answered, "Software Update" offers the empty version.
    void softwareUpdateBeforeAnyCheck() {
        // The delay of 300 ms keeps the reply back long enough for the button to be clicked first,
        // which is the situation under test.
        f->backend.setAnswer(t("/api/KavrelloWD/GetPOSVersion"),
                             Frames::versionAnswer("1.13", 0).delayed(300));
        // Stored before the frame is built, so the update button is there from the start and no
        // redraw is needed as on the owner home.
        kv::AppPref::setSoftwareUpdate();
        auto* frame = f->show<kv::HomePage>();
        QVERIFY(frame->latestVersion().isEmpty());
        f->click(t("softwareUpdateButton"));
        QCOMPARE(f->topWidget()->objectName(), t("softUpdateAlertDialog"));
        // The late answer keeps its version and opens nothing more.
        QTRY_COMPARE(frame->latestVersion(), t("1.13"));
        // Depth 2 is the frame plus the dialog opened by the click; a second prompt from the late
        // answer would make it 3.
        QCOMPARE(f->page->navigator()->depth(), 2);
    }
};

// Supplies main with an application object, which widgets need before they can be created. The moc
// file included after it is required because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(FramesDesktopTest)
#include "frames_desktop_test.moc"
