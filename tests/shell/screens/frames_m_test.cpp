// The phone cashier frame: its tabs, the "View Cart" bar and its highlight, the menu layout
// choice and the app bar in and out of demonstration mode.
#include "frames_fixture.h"

#include "menu/tab_controller_model.h"
#include "shell/screens/home_page_m.h"
#include "shell/screens/ordering_page_m.h"

#include <QCheckBox>
#include <QLabel>

using framestest::Frames;
using framestest::t;

// Drives the phone home page through its visible widgets and compares what they show with the hub
// and the stored preferences. Qt Test runs init() and cleanup() around each data row, so each row
// starts from a fresh Frames and no state carries over. What a test sets on the hub or in the
// preferences before showFrame() is what the page is built from; later changes need a notification
// and a settle before they can be read. Taps go through Frames::click, which looks for the button
// on the top route and settles the events itself.
class FramesMTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Frames> f;

    // A hidden child, a missing one and one on a route below the top all read as false.
    bool shown(const QString& name) const { return f->findOnTop(name) != nullptr; }
    kv::HomePageM* showFrame() { return f->show<kv::HomePageM>(kvtest::phoneWindow); }

private slots:
    void init() { f = std::make_unique<Frames>(); }
    // Destroying the fixture here, not at the next init(), resets the global preferences and boxes
    // before another Frames sets them up again.
    void cleanup() { f.reset(); }

    void startTabFollowsView_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("tab");
        QTest::newRow("menu") << 1 << 0;
        QTest::newRow("orders") << 2 << 1;
        QTest::newRow("tables") << 3 << 2;
        // Views 1 to 3 open the tab one below their number; 0 and 4 would give -1 and 3 that way,
        // and must fall back to tab 0.
        QTest::newRow("0 is the menu") << 0 << 0;
        QTest::newRow("4 is the menu") << 4 << 0;
    }
    void startTabFollowsView() {
        QFETCH(int, view);
        QFETCH(int, tab);
        // The view is chosen before the page exists, because the test is about the tab the page
        // starts on, not about a later switch.
        f->hub().updateSelectedOption(view);
        kv::HomePageM* frame = showFrame();
        QCOMPARE(frame->body()->currentTab(), tab);
        QVERIFY(f->hub().tabBarController());
        QCOMPARE(f->hub().tabBarController()->index(), tab);
        QCOMPARE(frame->body()->tabText(0), t("Main Menu"));
        // The trailing space belongs to the expected text; the comparison is exact.
        QCOMPARE(frame->body()->tabText(1), t("Orders "));
        QCOMPARE(frame->body()->tabText(2), t("Tables"));
    }

    // Tapping a tab leaves the ordering view alone; a table card switches through the hub.
    void tabsSwitchWithoutTouchingTheView() {
        kv::HomePageM* frame = showFrame();
        f->click(t("tabTables"));
        QCOMPARE(frame->body()->currentTab(), 2);
        // The third tab matches view 3 in the start rows, so a tap that wrote the view would leave
        // 3 here instead of the 1 a fresh hub has.
        QCOMPARE(f->hub().selectedOption(), 1);
        f->click(t("tabOrders"));
        QCOMPARE(frame->body()->currentTab(), 1);
        f->hub().selectTab(0);
        // selectTab() is called directly, without the settling that click() does, so the events
        // are run here before the tab is read.
        f->settle();
        QCOMPARE(frame->body()->currentTab(), 0);
        QCOMPARE(f->hub().selectedOption(), 1);
    }

    void viewCartBar_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("oldKots");
        QTest::addColumn<QString>("text"); // empty: no bar
        QTest::newRow("empty cart") << 0.0 << false << QString();
        // A total of zero still shows the bar when an earlier KOT exists, so the total alone does
        // not decide it.
        QTest::newRow("earlier KOTs only") << 0.0 << true << t("Total: Rs. 0.00");
        // The double nearest to 104.475 lies just below it, so rounding to two decimals gives
        // 104.47 and not 104.48.
        QTest::newRow("new cart") << 104.475 << false << t("Total: Rs. 104.47");
    }
    void viewCartBar() {
        QFETCH(double, total);
        QFETCH(bool, oldKots);
        QFETCH(QString, text);
        showFrame();
        f->hub().updateCartTotalAmount(total);
        f->hub().getCartItemTaxList();
        if (oldKots) f->hub().oldKotList().append(kv::OldKot{t("AS-1"), {}});
        // The KOT list is changed in place through the reference the hub gives out, so the
        // listeners are told by hand once all the cart state is set.
        f->hub().notifyListeners();
        f->settle();
        QCOMPARE(shown(t("viewCartBar")), !text.isEmpty());
        // Without a bar there is no total label; going on would read the text of a null pointer.
        if (text.isEmpty()) return;
        QCOMPARE(f->findOnTop<QLabel>(t("viewCartTotal"))->text(), text);
        f->click(t("viewCartButton"));
        QCOMPARE(f->topClass(), t("ViewOrderM"));
        // Depth 2 shows that the order page was pushed over the frame and did not replace it.
        QCOMPARE(f->page->navigator()->depth(), 2);
    }

    void highlight_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("orderId");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("oldKots");
        QTest::addColumn<bool>("on");
        QTest::newRow("new take-away")
            << t("Take Away") << QString() << QString() << false << false;
        // For take-away the order id decides: 4711 turns the highlight on with no KOT in the list,
        // while the row above, without an id, stays off.
        QTest::newRow("open take-away, no KOTs loaded")
            << t("Take Away") << t("4711") << QString() << false << true;
        // For dine-in a table number is not enough; the next row adds one KOT and the highlight
        // comes on.
        QTest::newRow("table without KOTs")
            << t("Dine In") << QString() << t("T2") << false << false;
        QTest::newRow("table with KOTs") << t("Dine In") << QString() << t("T2") << true << true;
        // Order id, table and KOT are all set here, so only the method can keep the highlight off.
        QTest::newRow("delivery never")
            << t("Home Delivery") << t("4711") << t("T2") << true << false;
    }
    void highlight() {
        QFETCH(QString, method);
        QFETCH(QString, orderId);
        QFETCH(QString, table);
        QFETCH(bool, oldKots);
        QFETCH(bool, on);
        // The order id lives in the preferences, the method and table in the hub. All are set
        // before showFrame(), whose result is asked at once.
        kv::AppPref::setSelectedOrderId(orderId);
        f->hub().updateSelectedOrderMethod(method);
        f->hub().updateSelectedTableNumber(table);
        if (oldKots) f->hub().oldKotList().append(kv::OldKot{t("AS-1"), {}});
        QCOMPARE(showFrame()->isHighlighted(), on);
    }

    void menuLayout() {
        kv::HomePageM* frame = showFrame();
        QVERIFY(!frame->layoutOneTicked()); // unset ticks layout two
        f->click(t("drawerButton"));
        f->click(t("drawerMenuLayout"));
        QVERIFY(!f->findOnTop<QCheckBox>(t("layoutOneCheck"))->isChecked());
        QVERIFY(f->findOnTop<QCheckBox>(t("layoutTwoCheck"))->isChecked());
        f->click(t("layoutOneCheck"));
        // Layout one is stored as "h" and layout two as "v". Comparing with an optional also fails
        // when nothing was stored.
        QCOMPARE(kv::AppPref::getMenuType(), std::optional<QString>(t("h")));
        QCOMPARE(f->page->navigator()->depth(), 1);
        auto* next = qobject_cast<kv::HomePageM*>(f->topWidget());
        // The choice puts a new page in place of the old one, so depth is 1 but the widget
        // differs. Only the address of the old frame is used from here on.
        QVERIFY(next && next != frame);
        QVERIFY(next->layoutOneTicked());
        // Unticking the ticked box still chooses its layout.
        next->showMenuLayoutDialog();
        f->settle();
        QVERIFY(f->findOnTop<QCheckBox>(t("layoutOneCheck"))->isChecked());
        f->click(t("layoutOneCheck"));
        QCOMPARE(kv::AppPref::getMenuType(), std::optional<QString>(t("h")));
        QVERIFY(qobject_cast<kv::HomePageM*>(f->topWidget())->layoutOneTicked());
        f->click(t("drawerButton"));
        f->click(t("drawerMenuLayout"));
        f->click(t("layoutTwoCheck"));
        QCOMPARE(kv::AppPref::getMenuType(), std::optional<QString>(t("v")));
        QVERIFY(!qobject_cast<kv::HomePageM*>(f->topWidget())->layoutOneTicked());
    }

    void appBarAndDemoMode_data() {
        QTest::addColumn<int>("demo"); // -1 unset, 0 false, 1 true
        QTest::addColumn<QString>("userType");
        QTest::addColumn<bool>("shopName");
        QTest::addColumn<bool>("userBlock");
        QTest::addColumn<bool>("logout");
        QTest::addColumn<QString>("role");
        QTest::newRow("signed in") << 0 << t("1") << true << true << true << t("Cashier");
        // Unset differs from demo: both offer sign-up in place of the shop name, but unset keeps
        // the user block and the logout entry.
        QTest::newRow("unset offers sign-up")
            << -1 << t("2") << false << true << true << t("Waiter");
        QTest::newRow("demo") << 1 << t("1") << false << false << false << t("Cashier");
    }
    void appBarAndDemoMode() {
        QFETCH(int, demo);
        QFETCH(QString, userType);
        QFETCH(bool, shopName);
        QFETCH(bool, userBlock);
        QFETCH(bool, logout);
        QFETCH(QString, role);
        // Called without an argument this stores false. For -1 neither line runs and the key stays
        // unset, as the fixture left it.
        if (demo == 0) kv::AppPref::setIsDemoMode();
        if (demo == 1) kv::AppPref::store().setBool(t("isDemoMode"), true);
        kv::AppPref::setUserType(userType);
        kv::AppPref::setStoreVersion(t("2.4.1"));
        showFrame();
        QCOMPARE(shown(t("shopNameLabel")), shopName);
        QCOMPARE(shown(t("freeSignUpButton")), !shopName);
        QCOMPARE(shown(t("userBlock")), userBlock);
        QCOMPARE(shown(t("demoModeLabel")), demo == 1);
        if (shopName)
            QCOMPARE(f->findOnTop<QLabel>(t("shopNameLabel"))->text(), t("Spice Route Kitchen"));
        if (userBlock) QCOMPARE(f->findOnTop<QLabel>(t("userRoleLabel"))->text(), role);
        f->click(t("drawerButton"));
        QCOMPARE(shown(t("drawerLogout")), logout);
        QCOMPARE(f->findOnTop<QLabel>(t("drawerVersion"))->text(), t("KavrelloPOS : 2.4.1"));
    }

    // A name longer than the bar has room for ends in an ellipsis before the user block, at the
    // narrowest phones too, instead of being cut off mid-letter under it.
    void longShopNameEndsInAnEllipsis_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("412 wide") << 412;
        QTest::newRow("360 wide") << 360;
        QTest::newRow("320 wide") << 320;
    }
    void longShopNameEndsInAnEllipsis() {
        QFETCH(int, width);
        // Demo mode must be stored as false: while it is unset the bar shows the sign-up button
        // and there is no shop name label to measure.
        kv::AppPref::setIsDemoMode();
        const QString name = t("Kavrello Demo Kitchen and Family Restaurant");
        kv::AppPref::setShopName(name);
        f->show<kv::HomePageM>(QSize(width, 915));
        auto* label = f->findOnTop<QLabel>(t("shopNameLabel"));
        QWidget* user = f->findOnTop(t("userBlock"));
        QVERIFY(label && user);
        // U+2026 is the single ellipsis character, so three separate dots would not pass.
        QVERIFY2(label->text().endsWith(QChar(0x2026)), qPrintable(label->text()));
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        QVERIFY(label->geometry().right() < user->geometry().left());
        // The label may take at most half the window: 160 pixels at a width of 320.
        QVERIFY(label->width() <= width / 2);
        QCOMPARE(label->toolTip(), name);
    }

    void freeSignUpReplacesTheFrame() {
        showFrame();
        f->click(t("freeSignUpButton"));
        QCOMPARE(f->topClass(), t("SignUpM"));
        // The fixture leaves demo mode unset, which is why the button is there without setup.
        // Depth 1 means sign-up took the frame's place, with nothing under it to go back to.
        QCOMPARE(f->page->navigator()->depth(), 1);
    }
};

QTEST_MAIN(FramesMTest)
#include "frames_m_test.moc"
