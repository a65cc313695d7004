// The desktop online-orders screen on a real window against the local order service: the tabs
// with their lists and requests, the New tab's refresh, the date of the Delivered tab, the tab
// kept across showings, the frame's entries and pictures of the screen.
#include "pos_list_fixture.h"

#include "foundation/screens/cashier_drawer.h"
#include "foundation/screens/date_time_pickers.h"
#include "foundation/screens/not_found.h"
#include "local_backend/menu_endpoints.h"
#include "printing/screens/cashier_status_bar.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>

using postest::DeliveredPath;
using postest::Json;
using postest::NewOrdersPath;
using postest::PendingPath;
using postest::PosListRun;
using postest::t;
using postest::webOrders;

namespace {

// Today as the delivered request writes an empty date: no leading zeros.
QString todayQuery() {
    const QDate today = QDate::currentDate();
    // The date is read once and then split, so the three parts belong to the same day. 3 March
    // 2024 gives "2024-3-3".
    return QStringLiteral("%1-%2-%3").arg(today.year()).arg(today.month()).arg(today.day());
}

// The class name without its namespace, for comparing pages by type: "kv::NewOrderPage" gives
// "NewOrderPage". A null object gives an empty string, so a missing tab fails the comparison and
// does not crash.
QString className(const QObject* object) {
    return object ? QString::fromLatin1(object->metaObject()->className()).section(u':', -1)
                  : QString();
}

} // namespace

// The fixture is built anew for each test function and data row, because the requests it records
// and the state objects it registers would otherwise carry counts from one test into the next.
class PosListScreenTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PosListRun> run;

    // The shop has these orders in its three sections; the screen is open and set up.
    kv::PosListScreen* openWith(int fresh, int inProgress, int delivered) {
        // The answers must be in place before the screen opens, since the set-up asks for all
        // three lists. New orders go into the service, where a test can add more later; the other
        // two sections get fixed answers that a test can replace. The ids start at 100, 200 and
        // 300, so a card tells which list it came from. The result is null if the set-up does not
        // finish in time, hence the check in the callers.
        for (const Json& order : webOrders(100, fresh))
            run->service->addWebOrder(order);
        run->backend.setAnswer(PendingPath,
                               kvtest::onlineOrderListAnswer(webOrders(200, inProgress)));
        run->backend.setAnswer(DeliveredPath,
                               kvtest::onlineOrderListAnswer(webOrders(300, delivered)));
        return run->openSetUp();
    }

private slots:
    void init() { run = std::make_unique<PosListRun>(); }
    void cleanup() {
        // The window and the screen go first, while the application is still as the test left it.
        // The settings after that belong to the whole process and would reach the next test:
        // unused picker answers, and the Arabic locale and direction from the pictures.
        run.reset();
        kv::DateTimePickers::clearPresetAnswers();
        kv::AppLocalizations::setCurrentLocale(u"en");
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // Five new orders: three rows of two equal halves, the last card alone on the leading side;
    // the set-up fills all three counts with one request each and nothing asks again.
    void newTabShowsTwoCardsARow() {
        kv::PosListScreen* screen = openWith(5, 2, 1);
        QVERIFY(screen);
        QTRY_COMPARE(run->cards().size(), 5);
        QCOMPARE(className(screen->shownTab()), t("NewOrderPage"));
        QCOMPARE(run->cardIds(), (QStringList{t("100"), t("101"), t("102"), t("103"), t("104")}));
        QTRY_COMPARE(run->button("inProgressTab")->text(), t("In Progress(2)"));
        QTRY_COMPARE(run->button("deliveredTab")->text(), t("Delivered(1)"));
        QCOMPARE(run->button("newOrderTab")->text(), t("New Order(5)"));

        const auto cards = run->cards();
        // The distinct top edges stand for the rows. Five cards give three of them: cards 0 and 1,
        // cards 2 and 3, and card 4 alone.
        QList<int> rows;
        for (auto* card : cards)
            if (!rows.contains(card->geometry().top())) rows << card->geometry().top();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(cards[1]->geometry().top(), cards[0]->geometry().top());
        QVERIFY(cards[1]->geometry().left() > cards[0]->geometry().right());
        // The last card keeps the place and width of a half row. If it were allowed to fill the
        // empty space beside it, its width would differ from that of the first card.
        QCOMPARE(cards[4]->geometry().left(), cards[0]->geometry().left());
        QCOMPARE(cards[4]->geometry().width(), cards[0]->geometry().width());
        QVERIFY(cards[4]->geometry().top() > cards[2]->geometry().top());

        const auto delivered = run->backend.requestsTo(DeliveredPath);
        // The set-up sends today's date with leading zeros. The Delivered tab with no day chosen
        // sends it without them, which deliveredTabFollowsTheChosenDay() checks through
        // todayQuery().
        QCOMPARE(delivered.first().queryValue(t("order_date")),
                 QDate::currentDate().toString(t("yyyy-MM-dd")));
        // Storing a list notifies; the tab's redraw must not ask again by itself.
        QTest::qWait(200);
        // One request for each list after the pause. A redraw that fetched would store its answer,
        // notify, redraw and fetch again, and the counts would keep climbing.
        QCOMPARE(run->requestCount(NewOrdersPath), 1);
        QCOMPARE(run->requestCount(PendingPath), 1);
        QCOMPARE(run->requestCount(DeliveredPath), 1);
    }

    void emptySectionShowsNotFound() {
        kv::PosListScreen* screen = openWith(0, 0, 0);
        QVERIFY(screen);
        // A tab may hold more than one of these widgets, so the visible ones are collected and
        // compared as a list: exactly one must show.
        QStringList shown;
        for (auto* empty : screen->shownTab()->findChildren<NotFound*>())
            if (empty->isVisible()) shown << empty->text();
        QCOMPARE(shown, QStringList{t("NO ORDER FOUND")});
        QCOMPARE(run->button("newOrderTab")->text(), t("New Order(0)"));
    }

    // A tab shows its own answer, one request per showing; the choice empties the details
    // panel's order.
    void choosingATab_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("in progress") << t("inProgressTab") << 2 << t("InProgressPage")
                                     << PendingPath << QStringList{t("900"), t("901"), t("902")};
        QTest::newRow("delivered") << t("deliveredTab") << 3 << t("DeliveredPage") << DeliveredPath
                                   << QStringList{t("900"), t("901"), t("902")};
    }
    void choosingATab() {
        QFETCH(QString, tab);
        QFETCH(int, option);
        QFETCH(QString, page);
        QFETCH(QString, path);
        QFETCH(QStringList, ids);
        kv::PosListScreen* screen = openWith(3, 2, 1);
        QVERIFY(screen);
        // An order is selected first, so that the empty selection after the tap is the work of the
        // tap and not merely the starting state.
        run->ordering().setSelectedOrder(postest::webOrder(100));
        const int before = run->requestCount(path);
        // The service has more by now than the label counted.
        run->backend.setAnswer(path, kvtest::onlineOrderListAnswer(webOrders(900, 3)));

        run->tap(tab.toLatin1().constData());
        QCOMPARE(run->ordering().selectedOption(), option);
        QVERIFY(run->ordering().selectedOrder().empty());
        QCOMPARE(className(screen->shownTab()), page);
        QTRY_COMPARE(run->cardIds(), ids);
        QCOMPARE(run->requestCount(path), before + 1);
        for (auto* card : run->cards())
            QCOMPARE(card->kind(),
                     option == 2 ? kv::OrderDetail::inProgress : kv::OrderDetail::delivered);
        // The labels keep the set-up's counts of 2 and 1 although the tab now shows three orders.
        // The tab's own answer does not feed them.
        QCOMPARE(run->button("inProgressTab")->text(), t("In Progress(2)"));
        QCOMPARE(run->button("deliveredTab")->text(), t("Delivered(1)"));
        QTest::qWait(200);
        QCOMPARE(run->requestCount(path), before + 1);
    }

    // No day chosen: "Date Filter" and today's deliveries; a chosen day: its text and its
    // deliveries through a state object of the tab's own; a dismissed picker changes nothing.
    void deliveredTabFollowsTheChosenDay() {
        kv::PosListScreen* screen = openWith(1, 0, 0);
        QVERIFY(screen);
        // Installed after the set-up, which still got the empty list. From here the answer depends
        // on the day asked for: two orders from 700 for 3 March 2024, and the single order 600 for
        // any other day.
        run->backend.setHandler(DeliveredPath, [](const kvtest::RecordedRequest& request) {
            if (request.queryValue(t("order_date")) == u"2024-03-03")
                return kvtest::onlineOrderListAnswer(webOrders(700, 2));
            return kvtest::onlineOrderListAnswer(webOrders(600, 1));
        });
        run->tap("deliveredTab");
        auto* tab = qobject_cast<kv::DeliveredPage*>(screen->shownTab());
        QVERIFY(tab);
        auto* dateText = tab->findChild<QLabel*>(t("deliveredDateText"));
        QCOMPARE(dateText->text(), t("Date Filter"));
        QTRY_COMPARE(run->cardIds(), QStringList{t("600")});
        QCOMPARE(run->backend.requestsTo(DeliveredPath).last().queryValue(t("order_date")),
                 todayQuery());
        const int asked = run->requestCount(DeliveredPath);

        // The preset stands for the user's reply to the date picker and must be there before the
        // box is tapped. An empty optional is a picker closed without a choice, after which
        // neither the text nor the number of requests may change.
        kv::DateTimePickers::presetAnswers(QList<std::optional<QDate>>{std::nullopt});
        run->tap("deliveredDateBox");
        QCOMPARE(dateText->text(), t("Date Filter"));
        QCOMPARE(run->requestCount(DeliveredPath), asked);

        kv::DateTimePickers::presetAnswers(QList<std::optional<QDate>>{QDate(2024, 3, 3)});
        run->tap("deliveredDateBox");
        QCOMPARE(dateText->text(), t("2024-03-03"));
        QCOMPARE(tab->selectedDate(), QDate(2024, 3, 3));
        QTRY_COMPARE(run->cardIds(), (QStringList{t("700"), t("701")}));
        // Choosing a day costs exactly one request. Its date goes out as shown in the box,
        // 2024-03-03 with leading zeros.
        QCOMPARE(run->requestCount(DeliveredPath), asked + 1);
        QCOMPARE(run->backend.requestsTo(DeliveredPath).last().queryValue(t("order_date")),
                 t("2024-03-03"));
        // The application-wide list and count stay those of the set-up.
        QCOMPARE(run->ordering().deliveredOrderCount(), 0);
        QCOMPARE(run->button("deliveredTab")->text(), t("Delivered(0)"));
    }

    void unreachableServiceIsNoEmptyList() {
        kv::PosListScreen* screen = openWith(1, 1, 1);
        QVERIFY(screen);
        // The connection is dropped from now on for this list alone, so the set-up has succeeded
        // and the failure belongs to the tab's own request.
        run->backend.setAnswer(PendingPath, kvtest::Answer::drop());
        run->tap("inProgressTab");
        QTRY_VERIFY(!screen->shownTab()->isBusy());
        run->settle();
        auto* failure = screen->shownTab()->findChild<QLabel*>(t("posListUnreachable"));
        QVERIFY(failure && failure->isVisible());
        QCOMPARE(failure->text(), t("Check Internet Connection!"));
        // The failure text and the empty-list text exclude each other: telling the cashier that no
        // orders exist would be wrong when the service was not reached.
        for (auto* empty : screen->shownTab()->findChildren<NotFound*>())
            QVERIFY(!empty->isVisible());
    }

    // The state object keeps the tab; closing the screen empties the selection.
    void reopeningOpensOnTheLastTab() {
        kv::PosListScreen* screen = openWith(1, 0, 0);
        QVERIFY(screen);
        run->tap("deliveredTab");
        run->ordering().setSelectedOrder(postest::webOrder(300));
        // The pointer turns null when the old screen is deleted. The deletion may come later from
        // the event loop, so it is waited for, while the emptied selection is checked immediately
        // after the reopening.
        QPointer<kv::PosListScreen> old(screen);
        kv::PosListScreen* again = run->reopen();
        QVERIFY(run->ordering().selectedOrder().empty());
        QCOMPARE(className(again->shownTab()), t("DeliveredPage"));
        QTRY_VERIFY(!old);
        // The first page and the new screen. The old screen was replaced and not left underneath,
        // which would make the depth 3.
        QCOMPARE(run->navigator()->depth(), 2);
    }

    // Once a minute (shortened here) while the New tab is shown; leaving it ends the refresh,
    // showing it again repeats its set-up.
    void newTabRefreshesWhileShown() {
        kv::PosListScreen* screen = openWith(1, 0, 0);
        QVERIFY(screen);
        auto* fresh = qobject_cast<kv::NewOrderPage*>(screen->shownTab());
        QVERIFY(fresh);
        QCOMPARE(fresh->pollTimer().interval(), 60000);
        QVERIFY(fresh->pollTimer().isActive());

        // The interval is shortened after its normal value of 60000 ms has been checked. The order
        // added next was not there at set-up, so its card can appear through a refresh alone.
        screen->setNewOrderPollInterval(40);
        run->service->addWebOrder(postest::webOrder(150));
        QTRY_COMPARE(run->cardIds(), (QStringList{t("100"), t("150")}));
        // One request is the set-up's, so three of them mean that the timer has fired at least
        // twice and does not stop after the first refresh.
        QTRY_VERIFY(run->requestCount(NewOrdersPath) >= 3);
        QCOMPARE(run->button("newOrderTab")->text(), t("New Order(2)"));

        run->tap("inProgressTab");
        QTRY_VERIFY(!screen->shownTab()->isBusy());
        const int polled = run->requestCount(NewOrdersPath);
        // With an interval of 40 ms a timer still running would fire about seven times in this
        // pause. The count is taken once the other tab has settled, and it must not move at all.
        QTest::qWait(300);
        QCOMPARE(run->requestCount(NewOrdersPath), polled);

        const int pending = run->requestCount(PendingPath);
        const int delivered = run->requestCount(DeliveredPath);
        run->tap("newOrderTab");
        // Showing the New tab again asks for all three lists. The delivered list must be asked for
        // exactly once more. The other two checks are lower bounds, because the short refresh is
        // running again by then and may already have added requests.
        QTRY_VERIFY(run->requestCount(DeliveredPath) == delivered + 1);
        QVERIFY(run->requestCount(PendingPath) >= pending + 1);
        QVERIFY(run->requestCount(NewOrdersPath) > polled);
    }

    void clearCartFollowsTheVisibleScreen_data() {
        QTest::addColumn<QString>("visible");
        QTest::addColumn<bool>("shown");
        QTest::newRow("ordering page") << t("OrderingPage") << true;
        QTest::newRow("printer settings") << t("PrinterSettingPage") << false;
    }
    void clearCartFollowsTheVisibleScreen() {
        QFETCH(QString, visible);
        QFETCH(bool, shown);
        // Set before the screen opens, to test what it reads at the start; the change further down
        // tests that it also listens. These rows do not need the lists, so open() is enough and
        // the set-up is not waited for.
        run->general().setVisibleScreen(visible);
        run->open();
        QCOMPARE(run->button("clearCartButton")->isVisible(), shown);
        // And it follows a change while the screen is up.
        run->general().setVisibleScreen(shown ? t("PrinterSettingPage") : t("OrderingPage"));
        QCOMPARE(run->button("clearCartButton")->isVisible(), !shown);
    }

    void appBarFollowsThePreferences() {
        kv::AppPref::setSoftwareUpdate();
        kv::AppPref::setIsDemoMode();
        // The fixture signs in a user of type 1, so the type is changed before the screen opens.
        // Type 2 is shown as Waiter.
        kv::AppPref::setUserType(t("2"));
        run->open();
        QVERIFY(run->button("softwareUpdateButton")->isVisible());
        QVERIFY(run->button("syncOrdersButton")->isVisible());
        QCOMPARE(run->screen->findChild<QLabel*>(t("userNameLabel"))->text(), t("cashier1"));
        QCOMPARE(run->screen->findChild<QLabel*>(t("userRoleLabel"))->text(), t("Waiter"));
        // Unlike the cashier home, this screen offers Sync Orders in demo mode too.
        kv::AppPref::store().setBool(t("isDemoMode"), true);
        run->general().getCurrentTime();
        QVERIFY(run->button("syncOrdersButton")->isVisible());
    }

    // Where each drawer entry, the help button and the status bar lead; the entries that replace
    // the screen end it.
    void entriesLeadTo_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("inDrawer");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("visible"); // the visible screen after, from "OrderingPage"
        QTest::addColumn<bool>("replaced");
        const QString ordering = t("OrderingPage");
        const QString printers = t("PrinterSettingPage");
        // The drawer's Home and the status bar's Home are not the same entry: this one leads to
        // the staff dashboard and the other to the cashier home.
        QTest::newRow("drawer Home")
            << t("drawerHome") << true << t("staffDashboardStandIn") << ordering << true;
        QTest::newRow("drawer Printer Setting")
            << t("drawerPrinterSetting") << true << t("homeStandIn") << printers << true;
        QTest::newRow("drawer Reports")
            << t("drawerReports") << true << t("reportsStandIn") << ordering << false;
        QTest::newRow("drawer Inventory")
            << t("drawerInventory") << true << t("inventoryStandIn") << ordering << true;
        QTest::newRow("drawer Languages")
            << t("drawerLanguages") << true << t("LanguagesPage") << ordering << true;
        QTest::newRow("Need Help")
            << t("needHelpButton") << false << t("helpStandIn") << ordering << false;
        QTest::newRow("status Home")
            << t("statusHomeButton") << false << t("homeStandIn") << ordering << true;
        QTest::newRow("status printer")
            << t("printerStatusBlock") << false << t("homeStandIn") << printers << true;
    }
    void entriesLeadTo() {
        QFETCH(QString, entry);
        QFETCH(bool, inDrawer);
        QFETCH(QString, top);
        QFETCH(QString, visible);
        QFETCH(bool, replaced);
        kv::PosListScreen* screen = run->open();
        QPointer<kv::PosListScreen> guard(screen);
        run->ordering().setSelectedOrder(postest::webOrder(100));
        QAbstractButton* target = nullptr;
        if (inDrawer) {
            // A drawer entry is not visible while the drawer is closed, and the check before the
            // click would fail. The entries outside it are clicked on the screen directly.
            run->tap("drawerButton");
            QVERIFY(screen->drawer()->isOpen());
            target = screen->drawer()->findChild<QAbstractButton*>(entry);
        } else {
            target = screen->findChild<QAbstractButton*>(entry);
        }
        QVERIFY(target && target->isVisible());
        QTest::mouseClick(target, Qt::LeftButton);
        run->settle();
        QCOMPARE(run->topName(), top);
        QCOMPARE(run->general().visibleScreen(), visible);
        // The screen starts at depth 2, over the first page. Replacing it keeps the depth at 2,
        // while a page pushed on top makes it 3.
        QCOMPARE(run->navigator()->depth(), replaced ? 2 : 3);
        // Leaving ends the screen at once; a page on top leaves it open with its selection.
        QCOMPARE(run->ordering().selectedOrder().empty(), replaced);
        // The deletion is waited for, but the selection above must be empty already. Clearing
        // therefore cannot be left to the destructor if that runs later.
        if (replaced) QTRY_VERIFY(!guard);
    }

    void statusBarShowsPrintersServerAndClock() {
        // The saved printer has to be stored before the screen opens, so that the status bar
        // already finds it when it is first drawn.
        kv::AppPref::store().setStringList(t("savedPrinterList"),
                                           {t(R"({"id":"10.0.0.5","type":"LAN"})")});
        kv::PosListScreen* screen = run->open();
        kv::CashierStatusBar* bar = screen->statusBar();
        QCOMPARE(bar->printerStatusText(), t("Connected"));
        QVERIFY(bar->serverStatusText().endsWith(t("Online")));
        run->connectivity->deliver(t("none"));
        QVERIFY(bar->serverStatusText().endsWith(t("Offline")));
        // Its clock ticks while the screen is up.
        bar->setClockInterval(10);
        QTRY_VERIFY(!bar->clockText().isEmpty());
        QCOMPARE(bar->clockText(), run->general().currentTime());
    }

    // Sync Menu as the cashier frame does it: offline nothing but the toast, a failed download
    // keeps this screen, a new menu opens the cashier home.
    void syncMenu_data() {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("offline") << t("offline") << t("Check Internet Connection!") << false;
        QTest::newRow("failed") << t("fail") << t("Menu could not be updated") << false;
        QTest::newRow("downloaded") << t("ok") << t("Menu Updated Successfully..!!") << true;
    }
    void syncMenu() {
        QFETCH(QString, outcome);
        QFETCH(QString, toast);
        QFETCH(bool, replaced);
        // The offline row is given the 500 answer as well, but it must never be used: the count of
        // requests at the end is 0 for that row and 1 for the other two.
        run->backend.setAnswer(kvtest::menuPath(), outcome == u"ok"
                                                       ? kvtest::menuAnswer(kvtest::demoMenu())
                                                       : kvtest::Answer::withStatus(500));
        run->open();
        if (outcome == u"offline") run->connectivity->deliver(t("none"));
        run->tap("syncMenuButton");
        // All toasts that came are compared, not just the first, so a second message arriving with
        // the expected one fails the test.
        QCOMPARE(run->waitForToasts(1), QStringList{toast});
        QCOMPARE(run->topName(), replaced ? t("homeStandIn") : t("PosListScreen"));
        QCOMPARE(run->requestCount(kvtest::menuPath()), outcome == u"offline" ? 0 : 1);
    }

    void snapshots_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("arabic");
        for (const char* tab : {"new", "delivered"})
            for (bool arabic : {false, true})
                QTest::newRow(
                    qPrintable(kvtest::snapshotName(t("pos-list-") + t(tab), kvtest::desktopWindow,
                                                    arabic ? Qt::RightToLeft : Qt::LeftToRight)))
                    << t(tab) << arabic;
    }
    void snapshots() {
        QFETCH(QString, tab);
        QFETCH(bool, arabic);
        if (arabic) {
            // The language and direction are set before the screen is built, so that its texts and
            // layout start out in Arabic. cleanup() puts both back, even when a check below fails.
            kv::AppLocalizations::setCurrentLocale(u"ar");
            QApplication::setLayoutDirection(Qt::RightToLeft);
        }
        for (const Json& order : webOrders(100, 5))
            run->service->addWebOrder(order);
        run->backend.setAnswer(DeliveredPath, kvtest::onlineOrderListAnswer(webOrders(300, 3)));
        kv::AppPref::store().setStringList(t("savedPrinterList"), {t(R"({"id":"10.0.0.5"})")});
        run->general().getCurrentTime();
        kv::PosListScreen* screen =
            run->openSetUp(kvtest::desktopWindow, arabic ? Qt::RightToLeft : Qt::LeftToRight);
        QVERIFY(screen);
        // The picture of the Delivered tab has a chosen day in it. The fixed answer does not look
        // at the date, so the same three orders come for today and for the chosen day.
        if (tab == u"delivered") {
            kv::DateTimePickers::presetAnswers(QList<std::optional<QDate>>{QDate(2024, 3, 3)});
            run->tap("deliveredTab");
            run->tap("deliveredDateBox");
            QTRY_COMPARE(run->cards().size(), 3);
        }
        QTRY_COMPARE(run->cards().size(), tab == u"new" ? 5 : 3);
        // The picture shows the panel too: the first card's order in it.
        QTest::mouseClick(
            run->cards().at(0)->findChild<QPushButton*>(t("orderListCardViewDetails")),
            Qt::LeftButton);
        auto* panel = screen->findChild<QWidget*>(t("posListDetails"));
        // The macro evaluates the lambda again on each try, so labels created after the click are
        // found as well. A visible text starting with # is taken as the sign that the order has
        // reached the panel; without this wait the picture could be taken of an empty panel.
        QTRY_VERIFY_WITH_TIMEOUT(
            [panel] {
                for (QLabel* label : panel->findChildren<QLabel*>())
                    if (label->isVisible() && label->text().startsWith(u'#')) return true;
                return false;
            }(),
            3000);
        QCOMPARE(screen->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
        QCoreApplication::processEvents();
        const auto saved =
            kvtest::saveSnapshot(run->window(), QString::fromUtf8(QTest::currentDataTag()));
        // Saving reports failure through its result and not by an exception. It is checked before
        // value() is used, and the file's size then shows that something was written.
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
        QVERIFY(QFileInfo(saved.value()).size() > 0);
    }
};

QTEST_MAIN(PosListScreenTest)
#include "pos_list_screen_test.moc"
