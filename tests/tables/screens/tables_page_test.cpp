// The tables pages, desktop and phone: the cards in table-number order, the empty state, how the
// page follows the table box, what a tap on a card does to the order screen's selection, and
// "Sync Table".
#include "tables_fixture.h"

#include "menu/cart_line.h"
#include "menu/tab_controller_model.h"
#include "tables/screens/tables_sync_action.h"

#include <QLabel>
#include <QPushButton>

using namespace tablestest;

// Each test builds a TablesRun, puts tables in the box, opens the desktop or phone page with
// run.show() and then reads the widgets, the hub, the saved order preferences and the page stack.
// Tables stored before show() are on the page from the start; a later one appears when it goes
// through insertIntoOfflineTableList. Most bodies run for both layouts, with a "phone" column
// deciding which page is built.
class TablesPageTest : public QObject {
    Q_OBJECT

    static QStringList visualOrder(kv::TablesPage* page) {
        // findChildren follows the object tree, which need not match the screen, so the cards are
        // sorted by where they were laid out.
        QList<kv::TableCard*> cards = page->findChildren<kv::TableCard*>();
        // Positions are mapped to the window so that cards under different parents compare. Cards
        // in one row share the same y and fall back to x: (0,0), (200,0), (0,150) read in that
        // order.
        std::sort(cards.begin(), cards.end(), [](QWidget* a, QWidget* b) {
            const QPoint pa = a->mapTo(a->window(), QPoint());
            const QPoint pb = b->mapTo(b->window(), QPoint());
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        QStringList numbers;
        // The number comes from the card's label, so the result is what a cashier would read,
        // independent of shownTables().
        for (kv::TableCard* card : cards)
            numbers << card->findChild<QLabel*>(t("tableNumber"))->text();
        return numbers;
    }

private slots:
    void layouts_data() {
        QTest::addColumn<bool>("phone");
        QTest::newRow("desktop") << false;
        QTest::newRow("phone") << true;
    }

    // Qt Test finds a test's rows by the name with _data added, so each test sharing the two
    // layouts needs its own forwarder.
    void cardsInKeyOrderAndNewTablesJoinThem_data() { layouts_data(); }
    void cardsInKeyOrderAndNewTablesJoinThem() {
        QFETCH(bool, phone);
        TablesRun run;
        // Stored out of order on purpose. Keys compare as text: "02" comes before "1" because '0'
        // sorts before '1', and "1" before "10" as its prefix; by value it would be 1, 2, 10.
        run.storeTable(t("10"), t("Available"));
        run.storeTable(t("02"), t("Cooking"));
        run.storeTable(t("1"), t("Served"));
        kv::TablesPage* page = run.show(phone);
        QCOMPARE(page->shownTables(), (QStringList{t("02"), t("1"), t("10")}));
        // shownTables() is the page's own list; this second check makes sure the laid-out cards
        // agree with it.
        QCOMPARE(visualOrder(page), (QStringList{t("02"), t("1"), t("10")}));
        QVERIFY(!page->findChild<QWidget*>(t("noTableFound"))->isVisible());
        // The menu button belongs to the desktop page alone; on the phone the lookup must give
        // null.
        QCOMPARE(page->findChild<QPushButton*>(t("tablesMenuButton")) != nullptr, !phone);

        // A new table gets its card; the cards shown keep what they read when they were made.
        QPointer<kv::TableCard> old = page->card(t("10"));
        run.storeTable(t("10"), t("Cooking")); // written behind the page's back: no announcement
        // This insert goes through the provider, which makes the page follow; "03" has to land
        // between "02" and "1", not at the end.
        QVERIFY(run.tables().insertIntoOfflineTableList(t("03"), false));
        QCOMPARE(page->shownTables(), (QStringList{t("02"), t("03"), t("1"), t("10")}));
        // A QPointer turns null when its object is deleted, so the match shows that the card for
        // "10" was kept and not rebuilt.
        QCOMPARE(page->card(t("10")), old.data());
        // The box already says Cooking for this table, but the kept card still shows the state
        // read when it was built.
        QCOMPARE(old->tableStatus(), t("Available"));
        // Counting the child widgets also catches a leftover or doubled card that the list of
        // numbers would not show.
        QCOMPARE(page->findChildren<kv::TableCard*>().size(), 4);
    }

    void emptyBoxShowsThePictureAndNoReservation_data() { layouts_data(); }
    void emptyBoxShowsThePictureAndNoReservation() {
        QFETCH(bool, phone);
        TablesRun run;
        kv::TablesPage* page = run.show(phone);
        auto* reservation = page->findChild<QPushButton*>(t("tableReservationButton"));
        QVERIFY(page->findChild<QWidget*>(t("noTableFound"))->isVisible());
        // With no table to reserve, the reservation button is there but disabled.
        QVERIFY(!reservation->isEnabled());
        QVERIFY(page->findChildren<kv::TableCard*>().isEmpty());

        // "Add Table" starts its dialog on an empty number.
        run.tables().tableNumberController().setText(t("7"));
        QTest::mouseClick(page->findChild<QPushButton*>(t("addTableButton")), Qt::LeftButton);
        // The "7" set before the click is what gives this check its value: an untouched field
        // would still hold it.
        QCOMPARE(run.tables().tableNumberController().text(), QString());

        // The first table has to switch the open page over: the picture goes, the button is
        // enabled and a card appears, with no second show().
        QVERIFY(run.tables().insertIntoOfflineTableList(t("01"), false));
        QVERIFY(!page->findChild<QWidget*>(t("noTableFound"))->isVisible());
        QVERIFY(reservation->isEnabled());
        QCOMPARE(page->shownTables(), QStringList{t("01")});
    }

    void menuButtonOpensTheMenu() {
        TablesRun run;
        // The hub starts on 3, so reaching 1 can only come from the click.
        run.hub().updateSelectedOption(3);
        kv::TablesPage* page = run.show(false);
        QTest::mouseClick(page->findChild<QPushButton*>(t("tablesMenuButton")), Qt::LeftButton);
        QCOMPARE(run.hub().selectedOption(), 1);
    }

    void tapOnACard_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("cartFilled");
        QTest::addColumn<int>("option");      // the hub's selected page afterwards
        QTest::addColumn<int>("tab");         // the phone ordering tab afterwards
        QTest::addColumn<QString>("topPage"); // the page on top afterwards
        // Covers both saved values, the order id and the order object; they are cleared or kept
        // together.
        QTest::addColumn<bool>("forgetsOpenOrder");
        const QString tables = t("TablesM");
        QTest::newRow("desktop free")
            << false << t("Available") << false << 1 << 2 << t("Tables") << true;
        // Same results as the row above: a filled cart makes no difference to the desktop page.
        QTest::newRow("desktop free, cart filled")
            << false << t("Available") << true << 1 << 2 << t("Tables") << true;
        QTest::newRow("desktop cooking")
            << false << t("Cooking") << false << 1 << 2 << t("Tables") << false;
        // A table that is ready is not picked: 3 and 2 are the starting values, so the tap leaves
        // page and tab alone.
        QTest::newRow("desktop ready")
            << false << t("Ready to Served") << false << 3 << 2 << t("Tables") << false;
        QTest::newRow("desktop served")
            << false << t("Served") << false << 3 << 2 << t("Tables") << false;
        // With an empty cart a free table leads to option 1 and moves the ordering tab from 2 to
        // 0.
        QTest::newRow("phone free") << true << t("Available") << false << 1 << 0 << tables << true;
        // With something in the cart the tap opens the cart page on top instead; option 3 and tab
        // 2 stay as they were.
        QTest::newRow("phone free, cart filled")
            << true << t("Available") << true << 3 << 2 << t("phoneCartM") << true;
        // Option 1 as for a free table, but the tab stays on 2 and the open order is kept.
        QTest::newRow("phone cooking")
            << true << t("Cooking") << false << 1 << 2 << tables << false;
        QTest::newRow("phone served") << true << t("Served") << false << 3 << 2 << tables << false;
    }
    // The starting state differs from what a pick produces (option 3, Take Away, order 777), so
    // each row can tell a changed value from one left alone.
    void tapOnACard() {
        QFETCH(bool, phone);
        QFETCH(QString, status);
        QFETCH(bool, cartFilled);
        QFETCH(int, option);
        QFETCH(int, tab);
        QFETCH(QString, topPage);
        QFETCH(bool, forgetsOpenOrder);
        TablesRun run;
        // Only the name of the page on top is compared, so the real cart page is not needed here.
        TablesRun::installStandIn(kv::SharedPages::Page::PhoneCart, t("phoneCart"));
        run.storeTable(t("05"), status);
        run.hub().updateSelectedOption(3);
        run.hub().updateSelectedOrderMethod(t("Take Away"));
        // The tabs start on 2, which makes 2 in a row's "tab" column mean "not moved".
        kv::TabControllerModel* tabs = run.hub().createTabBarController(3, 2);
        // What the line holds is of no interest; the tap only has to find the cart not empty.
        if (cartFilled) run.hub().insertCartItems(kv::CartLine(Json{{"ItemName", "Tea"}}));
        kv::AppPref::setSelectedOrderId(t("777"));
        kv::AppPref::setSelectedOrderObj(t("{}"));

        kv::TablesPage* page = run.show(phone);
        QTest::mouseClick(page->card(t("05")), Qt::LeftButton);
        // Lets work queued by the click run before the results are read.
        QApplication::processEvents();

        // Picking depends on the state alone, not on layout or cart: Available and Cooking select
        // table 05 for Dine In, while the other states keep Take Away and an empty table number.
        const bool picked = status == t("Available") || status == t("Cooking");
        QCOMPARE(run.hub().selectedOption(), option);
        QCOMPARE(tabs->index(), tab);
        QCOMPARE(run.page.topName(), topPage);
        QCOMPARE(run.hub().selectedOrderMethod(), picked ? t("Dine In") : t("Take Away"));
        QCOMPARE(run.hub().selectedTableNumber(), picked ? t("05") : QString());
        // Narrower than picked: a Cooking table is selected too, yet the saved order stays; only a
        // free table clears it.
        QCOMPARE(kv::AppPref::getSelectedOrderId(), forgetsOpenOrder ? QString() : t("777"));
        QCOMPARE(kv::AppPref::getSelectedOrderObj(), forgetsOpenOrder ? QString() : t("{}"));
    }

    void syncTable_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        // The pages that came on top, in order: the dialog covers the page while the sync runs,
        // then the page returns.
        const QStringList busy{t("Tables"), t("syncingTablesDialog"), t("Tables")};
        // Offline the dialog must not open at all, so the page is the single entry and a failure
        // toast is the only answer.
        QTest::newRow("desktop offline")
            << false << false << QStringList{t("Tables")} << int(ToastKind::Failure)
            << t("Check Internet Connection");
        QTest::newRow("desktop online") << false << true << busy << int(ToastKind::Success)
                                        << t("All Tables Sync Successfully!");
        const QStringList busyM{t("TablesM"), t("syncingTablesDialog"), t("TablesM")};
        QTest::newRow("phone online") << true << true << busyM << int(ToastKind::Success)
                                      << t("All Tables Sync Successfully!");
    }
    void syncTable() {
        QFETCH(bool, phone);
        QFETCH(bool, online);
        QFETCH(QStringList, routes);
        QFETCH(int, kind);
        QFETCH(QString, message);
        TablesRun run;
        run.storeTable(t("01"), t("Available")); // on the server already: nothing to post
        auto stored = run.record(t("01"));
        // Changed after storing and put back under the same key, so the sync finds no table to
        // upload and the outcome depends on the network state alone.
        stored->isOnServer = true;
        QVERIFY(kv::BoxStore::instance()
                    .box<kv::OfflineTableListModel>(kv::Boxes::offlineTableListDatabase())
                    .value()
                    .put(kv::BoxKey(t("01")), stored)
                    .ok());
        kv::TablesPage* page = run.show(phone);
        run.general().checkNetwork();
        // Has to come before the click, because the sync decides by the network state whether to
        // start or to refuse.
        run.connectivity->deliver(online ? t("wifi") : t("none"));

        QTest::mouseClick(page->findChild<QPushButton*>(t("syncTableButton")), Qt::LeftButton);
        // The sync goes on after the click returns, so this polls until the whole route, including
        // the return to the page, has been seen.
        QTRY_COMPARE(run.page.cameOnTop(), routes);
        QList<ToastRequest> shown;
        // Each try appends the toasts it takes and then tests the collected list, so none taken in
        // an earlier try is lost.
        QTRY_VERIFY((shown += run.page.takeToasts(), !shown.isEmpty()));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(int(shown.first().kind), kind);
        QCOMPARE(shown.first().message, message);
        // Confirms that no dialog is left over the page once the toast is out.
        QCOMPARE(run.page.topName(), page->objectName());
    }

    void tablesLeftMessage() {
        // One table takes "table is", more take "tables are"; 1 and 3 cover both forms.
        QCOMPARE(kv::TablesSyncAction::tablesLeftMessage(1), t("1 table is not synced yet"));
        QCOMPARE(kv::TablesSyncAction::tablesLeftMessage(3), t("3 tables are not synced yet"));
    }
};

QTEST_MAIN(TablesPageTest)
#include "tables_page_test.moc"
