// The phone inventory frame: its app bar by sign-in, the drawer's entries with their outcomes
// against the local back end, and the tabs over the shared inventory state, which outlives the
// frame.
#include "inventory_m_fixture.h"

#include "foundation/screens/helper.h"
#include "local_backend/menu_endpoints.h"
#include "local_backend/order_endpoints.h"

using inventoryphonetest::InventoryPhoneRun;
using inventoryphonetest::Json;
using inventoryphonetest::t;
using kvtest::Answer;

// Works the phone inventory frame through its named buttons and fields, then compares the route
// names, the toasts, the requests the local back end received and the state objects behind the
// pages. The run in f holds the window, the back end and the stores, and each test function or
// data row starts with a new one from init().
class InventoryMFrameTest : public QObject {
    Q_OBJECT
    std::unique_ptr<InventoryPhoneRun> f;

    // Goes through f->frame(), which reads the first route, so the frame must be the bottom page.
    // A failed QVERIFY here returns from this helper only; the calling test goes on.
    void openDrawer() {
        f->click("drawerButton");
        QVERIFY(f->frame()->drawer()->isOpen());
    }
    // Requests received on that path so far. Nothing in this class clears the count, so the
    // expected figures add up over a whole test: 1 after the first read of a tab, 2 after the
    // next.
    int reads(const QString& path) const { return f->requestsTo(path); }

    // Gives the frame somewhere to go: placeholders stand for the pages it leaves to, and the
    // tests recognise them by route name. The phone flag picks the name, so "SignUpM" in the
    // routes also shows that the phone form was asked for. Tests that build their own run call
    // this again after it.
    static void installSignUp() {
        kv::SharedPages::set(kv::SharedPages::Page::SignUp, [](bool phone) -> QWidget* {
            return new kv::PlaceholderPage(phone ? t("SignUpM") : t("SignUpPage"), nullptr);
        });
        kv::SharedPages::set(kv::SharedPages::Page::CashierHome, [](bool phone) -> QWidget* {
            return new kv::PlaceholderPage(phone ? t("HomePageM") : t("HomePage"), nullptr);
        });
        // The owner panel for phones has one form, so the flag is ignored.
        kv::SharedPages::set(kv::SharedPages::Page::OwnerPanelPhone, [](bool) -> QWidget* {
            return new kv::PlaceholderPage(t("AdminPanelM"), nullptr);
        });
    }

private slots:
    void init() {
        f = std::make_unique<InventoryPhoneRun>();
        installSignUp();
    }
    // The run's destructor closes the window down, then drops the registry and the box store, so
    // no stored setting or provider reaches the next test.
    void cleanup() { f.reset(); }

    void appBar_data() {
        QTest::addColumn<bool>("staffSignIn"); // stores the user and "isDemoMode" false
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QString>("role");
        QTest::newRow("cashier") << true << t("1") << t("asha") << t("Cashier");
        QTest::newRow("waiter") << true << t("2") << t("asha") << t("Waiter");
        // With no user type stored the role label still reads "Waiter", while the name label is
        // hidden.
        QTest::newRow("owner's device, nobody signed in")
            << false << t("") << t("<hidden>") << t("Waiter");
    }
    void appBar() {
        QFETCH(bool, staffSignIn);
        QFETCH(QString, userType);
        QFETCH(QString, shownName);
        QFETCH(QString, role);
        if (!staffSignIn) {
            // The old run must be gone before the new one is built. Plain assignment would
            // construct the new run first and then destroy the old, whose destructor resets the
            // one shared BoxStore under the new run.
            f.reset();
            f = std::make_unique<InventoryPhoneRun>(false);
            installSignUp();
        }
        // The staff run has already stored type "1"; the row's value has to replace it before the
        // frame opens. An empty value leaves the setting as the run made it.
        if (!userType.isEmpty()) kv::AppPref::setUserType(userType);
        f->openFrame(1);
        // The shop name is stored in both kinds of run, so a hidden label comes from the missing
        // sign-in and not from a missing name.
        QCOMPARE(f->labelText("shopNameLabel"),
                 staffSignIn ? t("Kavrello Demo Kitchen") : t("<hidden>"));
        QCOMPARE(f->shown("freeSignUpButton") != nullptr, !staffSignIn);
        QCOMPARE(f->labelText("userNameLabel"), shownName);
        QCOMPARE(f->labelText("userRoleLabel"), role);
        if (!staffSignIn) {
            f->click("freeSignUpButton");
            // A single route means the sign-up page took the frame's place; a pushed page would
            // leave "InventoryHomePageM" in front of it.
            QCOMPARE(f->routes(), QStringList{t("SignUpM")});
        }
    }

    void drawerEntries() {
        f->openFrame(1);
        openDrawer();
        auto* panel = f->frame()->drawer()->panel();
        QStringList labels;
        // findChildren gives the rows in the order of the object tree, so the comparison covers
        // the order of the entries as well as their texts, including the blanks around each.
        for (auto* row : panel->findChildren<kv::DrawerRow*>())
            labels << row->text();
        QCOMPARE(labels, (QStringList{t(" Home "), t(" Clear Cart "), t(" Printer Setting "),
                                      t(" Inventory "), t(" Sync Menu "), t(" Sync Orders "),
                                      t(" Logout ")}));
        // The first entry sits below the drawer's gap.
        QVERIFY(f->shown("drawerHome")->geometry().top() >= 70);
    }

    // sameFrame tells whether the frame opened first is still alive afterwards. The " Inventory "
    // row needs it: the route name is the same before and after, and only the lost pointer shows
    // that a new frame was made.
    void drawerPages_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<bool>("sameFrame");
        QTest::newRow("printer settings pushed")
            << t("drawerPrinterSetting")
            << QStringList{t("InventoryHomePageM"), t("PrinterHomePageM")} << true;
        QTest::newRow("a new frame in place")
            << t("drawerInventory") << QStringList{t("InventoryHomePageM")} << false;
        QTest::newRow("home: the cashier frame back in place")
            << t("drawerHome") << QStringList{t("HomePageM")} << false;
        QTest::newRow("log-out confirmation")
            << t("drawerLogout") << QStringList{t("InventoryHomePageM"), t("logOutAlertDialog")}
            << true;
    }
    void drawerPages() {
        QFETCH(QString, entry);
        QFETCH(QStringList, routes);
        QFETCH(bool, sameFrame);
        // A QPointer turns null when its widget is deleted, which lets the test ask about the
        // frame after it may have gone.
        QPointer<kv::InventoryHomePageM> first = f->openFrame(1);
        openDrawer();
        f->clickNamed(entry);
        f->answered();
        QCOMPARE(f->routes(), routes);
        // A page put in the frame's place takes it away.
        QCOMPARE(bool(first), sameFrame);
        // Only a frame that stayed can be asked; under the pushed page or dialog its drawer must
        // have closed.
        if (first) QVERIFY(!first->drawer()->isOpen());
    }

    // Opened from the owner's catalogue: the app bar names the shop and the owner (no sign-up
    // offer, no staff role), and " Home " or Escape lead back to the owner home, the one under
    // the page or a new one in its place.
    void ownersWayBack_data() {
        QTest::addColumn<bool>("overOwnerHome");
        QTest::addColumn<bool>("byEscape");
        // Four rows, each pairing a starting stack with a way out, such as "over the owner home,
        // Escape".
        for (bool over : {false, true})
            for (bool escape : {false, true})
                QTest::addRow("%s, %s", over ? "over the owner home" : "alone",
                              escape ? "Escape" : "Home")
                    << over << escape;
    }
    void ownersWayBack() {
        QFETCH(bool, overOwnerHome);
        QFETCH(bool, byEscape);
        // Reset first for the same reason as in appBar(): the old run's destructor would otherwise
        // clear the new run's store.
        f.reset();
        f = std::make_unique<InventoryPhoneRun>(false);
        installSignUp();
        // A staff name from an earlier sign-in is not the owner's.
        kv::AppPref::setUserName(t("asha"));
        // This setting makes the difference to the last row of appBar(), where the same kind of
        // run shows the sign-up offer and hides the shop name.
        kv::AppPref::setIsAdminLogin(true);
        // openFrame() has no way to put a page underneath, so its steps are done by hand: the tab
        // is chosen before the frame opens.
        f->reports().updateSelectedTab(1);
        QWidget* below =
            overOwnerHome ? new kv::PlaceholderPage(t("AdminPanelM"), nullptr) : nullptr;
        // The test keeps its own pointer because f->frame() looks at the first route. With the
        // owner home below, that is the placeholder, the cast gives null, and openDrawer() could
        // not be used.
        QPointer<kv::InventoryHomePageM> frame =
            f->open<kv::InventoryHomePageM>(inventoryphonetest::phoneSize, Qt::LeftToRight, below);
        f->answered();
        QCOMPARE(f->labelText("shopNameLabel"), t("Kavrello Demo Kitchen"));
        QVERIFY(!f->shown("freeSignUpButton"));
        QCOMPARE(f->labelText("userRoleLabel"), t("Admin"));
        QCOMPARE(f->labelText("userNameLabel"), t("<hidden>"));
        if (byEscape) {
            // The first Escape closes an open drawer, the next leaves the page.
            frame->drawer()->open();
            QTest::keyClick(f->window.widget(), Qt::Key_Escape);
            QVERIFY(!frame->drawer()->isOpen());
            // last() and not the whole list, since the owner home may lie below the frame.
            QCOMPARE(f->routes().last(), t("InventoryHomePageM"));
            QTest::keyClick(f->window.widget(), Qt::Key_Escape);
        } else {
            frame->drawer()->open();
            f->clickNamed(t("drawerHome"));
        }
        f->answered();
        // Both starts end in the same single route: the frame is taken off the owner home below
        // it, or a new owner home replaces it.
        QCOMPARE(f->routes(), QStringList{t("AdminPanelM")});
        QVERIFY(!frame);
    }

    // Every value starts away from what clearing should leave, so an entry that skipped one would
    // show: order "17", table "04", "Dine In", 3 items, 120 in total and another visible screen.
    void clearCartAsksNothing() {
        kv::AppPref::setSelectedOrderId(t("17"));
        kv::AppPref::setSelectedOrderObj(t("{\"order_id\":\"17\"}"));
        f->hub().updateSelectedTableNumber(t("04"));
        f->hub().updateSelectedOrderMethod(t("Dine In"));
        f->hub().updateCartItemTotal(3);
        f->hub().updateCartTotalAmount(120);
        f->general().setVisibleScreen(t("PrinterSettingPage"));
        f->openFrame(1);
        openDrawer();
        f->click("drawerClearCart");
        // No dialog has been pushed, so the cart was cleared without a question.
        QCOMPARE(f->routes(), QStringList{t("InventoryHomePageM")});
        QVERIFY(!f->frame()->drawer()->isOpen());
        QCOMPARE(kv::AppPref::getSelectedOrderId(), QString());
        QCOMPARE(kv::AppPref::getSelectedOrderObj(), QString());
        QCOMPARE(f->hub().cartItemCount(), 0);
        QCOMPARE(f->hub().cartTotalAmount(), 0.0);
        QCOMPARE(f->hub().selectedTableNumber(), QString());
        // The order method goes back to "Take Away" and not to an empty text, unlike the table
        // number.
        QCOMPARE(f->hub().selectedOrderMethod(), t("Take Away"));
        QCOMPARE(f->general().visibleScreen(), t("OrderingPage"));
    }

    // One order is stored, so the online row expects one upload; offline, the request must not be
    // sent at all.
    void syncOrders_data() {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<int>("uploads");
        QTest::newRow("offline") << true << QStringList{t("F:Check Internet Connection!")} << 0;
        QTest::newRow("online") << false << QStringList{t("S:All Orders Sync Successfully!")} << 1;
    }
    void syncOrders() {
        QFETCH(bool, offline);
        QFETCH(QStringList, toasts);
        QFETCH(int, uploads);
        const Json order = {{"order_id", "501"}, {"total_amount", "10.00"}};
        QVERIFY(f->hub().insertIntoPastOrderDatabase(t("501"), QString::fromStdString(order.dump()),
                                                     t("asha"), false));
        // Held back, so what the frame shows while the upload runs can be read.
        f->backend.queueAnswer(kvtest::placeOrderPath(),
                               kvtest::placeOrderAccepted(9000).delayed(100));
        // The connection is lost before the frame opens, so the frame never sees it online in this
        // row.
        if (offline) f->goOffline();
        f->openFrame(1);
        openDrawer();
        f->click("drawerSyncOrders");
        QVERIFY(!f->frame()->drawer()->isOpen());
        if (!offline) {
            QCOMPARE(f->routes().last(), t("syncOrdersProgressDialog"));
            // Nothing is told before the upload has ended.
            QCOMPARE(f->takeToasts(), QStringList());
        }
        f->answered();
        // The progress dialog must have left the stack by the time the outcome is told.
        QTRY_COMPARE(f->routes(), QStringList{t("InventoryHomePageM")});
        QTRY_COMPARE(f->shownToasts(), toasts);
        QCOMPARE(f->requestsTo(kvtest::placeOrderPath()), uploads);
    }

    void syncMenu_data() {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("downloads");
        QTest::newRow("offline") << true << t("F:Check Internet Connection!") << 0;
        QTest::newRow("online") << false << t("S:Menu Updated Successfully..!!") << 1;
    }
    void syncMenu() {
        QFETCH(bool, offline);
        QFETCH(QString, toast);
        QFETCH(int, downloads);
        // The answer is held back 100 ms so that the check straight after the click runs before
        // the menu arrives. Offline it stays unused, as no download is expected.
        f->backend.queueAnswer(kvtest::menuPath(),
                               kvtest::menuAnswer(kvtest::demoMenu()).delayed(100));
        if (offline) f->goOffline();
        QPointer<kv::InventoryHomePageM> frame = f->openFrame(1);
        openDrawer();
        f->click("drawerSyncMenu");
        if (!offline) QCOMPARE(f->takeToasts(), QStringList());
        f->answered();
        QTRY_COMPARE(f->shownToasts(), QStringList{toast});
        QCOMPARE(f->requestsTo(kvtest::menuPath()), downloads);
        // The frame stays where it is.
        QCOMPARE(f->frame(), frame.data());
        QCOMPARE(f->window.navigator()->depth(), 1);
    }

    // Changing to a tab builds it anew and reads its data; pressing the selected tab does neither.
    // The display path therefore goes 1, then 2 on the return to View Stock, and the listing path
    // 0, 1, still 1 after the repeated press, then 2.
    void tabsFetchOnChange() {
        f->openFrame(1);
        QCOMPARE(reads(inventoryphonetest::displayPath), 1);
        QCOMPARE(reads(inventoryphonetest::listingPath), 0);
        QVERIFY(f->viewStock());

        f->click("configureStockTab");
        f->answered();
        QCOMPARE(f->reports().selectedTab(), 2);
        QVERIFY(f->configureStock());
        QCOMPARE(reads(inventoryphonetest::variantPath), 1);
        QCOMPARE(reads(inventoryphonetest::listingPath), 1);
        QCOMPARE(f->namesShown("configureStockCategory", "configureStockCategoryName"),
                 (QStringList{t("Beverages"), t("Pizza"), t("Rice")}));

        // The button already selected leaves the tab as it is.
        QPointer<QWidget> placed = f->frame()->tabContent();
        // The typed text is a marker: a rebuilt tab would come back with an empty search field.
        f->typeInto("configureStockSearch", t("piz"));
        f->click("configureStockTab");
        f->answered();
        QCOMPARE(f->frame()->tabContent(), placed.data());
        QCOMPARE(f->fieldText("configureStockSearch"), t("piz"));
        QCOMPARE(reads(inventoryphonetest::listingPath), 1);

        f->click("viewStockTab");
        f->answered();
        QVERIFY(f->viewStock());
        QCOMPARE(reads(inventoryphonetest::displayPath), 2);
        f->click("configureStockTab");
        f->answered();
        QCOMPARE(reads(inventoryphonetest::listingPath), 2);
        // The new tab starts with an empty search.
        QCOMPARE(f->fieldText("configureStockSearch"), QString());
    }

    void sharedStateKeptAcrossVisits() {
        f->openFrame(1);
        f->click("configureStockTab");
        f->answered();
        // A new frame, as the drawer and the cashier frames open it, starts on the tab chosen
        // last and reads that tab's data again.
        openDrawer();
        f->click("drawerInventory");
        f->answered();
        QVERIFY(f->configureStock());
        QCOMPARE(f->frame()->placedTab(), 2);
        // The listing was read once by the first frame and once by the new one. The display path
        // stays at 1, so the new frame did not pass through View Stock on its way.
        QCOMPARE(reads(inventoryphonetest::listingPath), 2);
        QCOMPARE(reads(inventoryphonetest::displayPath), 1);
        auto* selected = f->shown<QPushButton>("configureStockTab");
        // The selected button is known by the primary colour in its style sheet; the semicolon
        // asks for the colour to end a declaration.
        QVERIFY(selected->styleSheet().contains(CustomColors().primaryColor.name() + t(";")));
    }

    // By the item page's arrow or by Escape, which is the same back action.
    void itemPageGoesBackToTheFrameAsItWas_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("arrow") << false;
        QTest::newRow("Escape") << true;
    }
    void itemPageGoesBackToTheFrameAsItWas() {
        QFETCH(bool, byEscape);
        f->openFrame(2);
        QPointer<QWidget> placed = f->frame()->tabContent();
        // "i" occurs in Pizza and Rice but not in Beverages, so the filter makes a line's number
        // differ from its place in the listing.
        f->typeInto("configureStockSearch", t("i"));
        QCOMPARE(f->namesShown("configureStockCategory", "configureStockCategoryName"),
                 (QStringList{t("Pizza"), t("Rice")}));
        QVERIFY(f->openCategory("Rice"));
        QCOMPARE(f->routes(), (QStringList{t("InventoryHomePageM"), t("ConfigureItemPage")}));
        // Rice is the second line shown but stands at index 2 of the listing. A page chosen by the
        // line's position, 2 - 1 = 1, would get the pizza category's id.
        QCOMPARE(f->itemPage()->id(),
                 QString::fromStdString(f->catalogue().stockListing()[2]["id"].dump()));
        // Sent to the window and not to a widget, so Qt itself passes the key to whatever has the
        // focus.
        if (byEscape)
            QTest::keyClick(f->window.widget()->windowHandle(), Qt::Key_Escape);
        else
            f->click("configureItemBack");
        f->answered();
        QCOMPARE(f->routes(), QStringList{t("InventoryHomePageM")});
        // The same widget is still placed, so the item page lay over the frame and the tab was not
        // rebuilt on return.
        QCOMPARE(f->frame()->tabContent(), placed.data());
        QCOMPARE(f->fieldText("configureStockSearch"), t("i"));
        QCOMPARE(f->namesShown("configureStockCategory", "configureStockCategoryName"),
                 (QStringList{t("Pizza"), t("Rice")}));
        QCOMPARE(reads(inventoryphonetest::listingPath), 3); // the tab's, the tap's, the page's
    }
};

// The class uses Q_OBJECT in a source file, so its moc file has to be included here, after the
// class, for the program to link.
QTEST_MAIN(InventoryMFrameTest)
#include "inventory_m_frame_test.moc"
