// The phone order history: its searches, the resets of its timeline and type buttons, what it
// shows for empty and loading lists, the Past button's download that removes nothing, and a past
// card opening that order's details page.
#include "order_details_m_fixture.h"

#include "foundation/my_http_overrides.h"
#include "history/order_details_search.h"
#include "history/screens/order_details_m.h"
#include "history/screens/order_details_m_parts.h"
#include "history/screens/view_details_page_m.h"
#include "local_backend/local_backend.h"
#include "local_backend/order_endpoints.h"
#include "menu/screens/menu_text.h"

#include "foundation/custom_colors.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

using historyphonetest::HistoryPhone;
using historyphonetest::Json;
using menutest::t;

namespace {

// Keeps the order of the list, so comparisons check order as well as content. The text form makes
// the number 2100 and the string "2100" alike; an entry without the key makes at() throw.
QStringList idsOf(const Json& list, const char* key) {
    QStringList out;
    for (const Json& entry : list)
        out << kv::jsonTextForm(entry.at(key));
    return out;
}

// AB-1 is also the start of AB-12, which tells a search for a part of the number from one for the
// whole number.
Json activeEntries() {
    return Json::array({{{"kot_no", "AB-1"}, {"user_name", "Ravi"}},
                        {{"kot_no", "AB-2"}, {"user_name", "Asha Rao"}},
                        {{"kot_no", "AB-12"}, {"user_name", "Guest"}}});
}

Json pastEntries() {
    Json list = HistoryPhone::dayOfOrders();
    // A number stored as a number is searched as its text.
    list.push_back(HistoryPhone::pastEntry(2100, "Kiran", "Take Away", "60.00"));
    // This order number equals the mobile number pastEntry gives every order, so a search that
    // also looked at mobiles would find all five entries instead of one.
    list.push_back(HistoryPhone::pastEntry("9876543210", "Meena", "Take Away", "60.00"));
    return list;
}

} // namespace

// Each test builds its own HistoryPhone, seeds boxes or provider state, and then opens the screen,
// since opening itself resets part of that state. Checks read both sides: the provider's values
// and what the widgets show. The searches are also tested without a screen, on plain lists.
class OrderDetailsMTest : public QObject {
    Q_OBJECT

    kv::OrderDetailsM* open(HistoryPhone& run, Qt::LayoutDirection direction = Qt::LeftToRight) {
        // show() has to come first, as placeAnew adds the screen to the page's layout.
        QWidget* page = run.show(kvtest::phoneWindow, direction);
        // Without margins the history gets the whole page, as wide as the phone window.
        run.pageLayout->setContentsMargins(0, 0, 0, 0);
        Q_UNUSED(page);
        return placeAnew(run);
    }
    // A new history screen in the window that is already shown, as a page made again.
    static kv::OrderDetailsM* placeAnew(HistoryPhone& run) {
        // Made without a parent; adding it to the layout gives it to the page, which then owns it.
        // Screens placed earlier are not removed here.
        auto* screen = new kv::OrderDetailsM;
        run.pageLayout->addWidget(screen);
        run.settle();
        return screen;
    }
    // Reads the fill from the style sheet's text, so it depends on the exact form "background: "
    // followed by the colour as #rrggbb. A button that is not found counts as not filled.
    static bool filled(QWidget* screen, const char* button) {
        auto* found = screen->findChild<QPushButton*>(t(button));
        return found && found->styleSheet().contains(QStringLiteral("background: ") +
                                                     CustomColors().primaryColor.name());
    }
    static void click(QWidget* screen, const char* button) {
        auto* found = screen->findChild<QPushButton*>(t(button));
        // Leaves only this helper on failure, and the message names the missing button.
        QVERIFY2(found, button);
        QTest::mouseClick(found, Qt::LeftButton);
    }

private slots:
    // Runs once before all tests, so every screen is laid out with these fonts.
    void initTestCase() { KitFonts::install(); }

    // The rows fix one rule for both lists: a query with a digit in it searches numbers, one
    // without searches customer names, and both match any part regardless of case. An empty query
    // keeps everything.
    void searches_data() {
        QTest::addColumn<bool>("past");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("active, empty: the whole list")
            << false << QString() << QStringList{t("AB-1"), t("AB-2"), t("AB-12")};
        QTest::newRow("active, a digit: the KOT number")
            << false << t("2") << QStringList{t("AB-2"), t("AB-12")};
        QTest::newRow("active, letters and a digit: still the KOT number")
            << false << t("b-1") << QStringList{t("AB-1"), t("AB-12")};
        QTest::newRow("active, letters: the name, any case")
            << false << t("RAO") << QStringList{t("AB-2")};
        QTest::newRow("active, no match") << false << t("zz") << QStringList{};
        QTest::newRow("past, empty: the whole list")
            << true << QString()
            << QStringList{t("1005"), t("1007"), t("1010"), t("2100"), t("9876543210")};
        // 2100 is found as well because "100" stands inside it; 1010 does not contain it.
        QTest::newRow("past, digits: the order number")
            << true << t("100") << QStringList{t("1005"), t("1007"), t("2100")};
        // "210" starts 2100 and ends 9876543210, so the number entry and the text entry are found
        // alike.
        QTest::newRow("past, a number stored as a number")
            << true << t("210") << QStringList{t("2100"), t("9876543210")};
        // Ten digits are an order number here too: no customer's mobile is searched.
        QTest::newRow("past, a mobile number's digits")
            << true << t("9876543210") << QStringList{t("9876543210")};
        QTest::newRow("past, letters: the name")
            << true << t("asha") << QStringList{t("1007"), t("1010")};
    }
    void searches() {
        QFETCH(bool, past);
        QFETCH(QString, query);
        const Json found = past ? kv::OrderDetailsSearch::phonePastMatches(pastEntries(), query)
                                : kv::OrderDetailsSearch::activeMatches(activeEntries(), query);
        // The two lists name their id differently, so the key is chosen along with the search.
        QTEST(idsOf(found, past ? "pos_order_id" : "kot_no"), "found");
    }

    // The active search box narrows the shown KOTs; a search matching none says so.
    void activeSearchOnTheScreen() {
        HistoryPhone run;
        // Two orders with three KOTs between them: the screen shows a card for each KOT, not for
        // each order.
        run.storeTakeAway(t("41"), "Ravi", {t("AB-1"), t("AB-2")});
        run.storeTakeAway(t("42"), "Asha", {t("AB-3")});
        kv::OrderDetailsM* screen = open(run);
        QCOMPARE(screen->shownCardCount(), 3);
        // Real key presses, so the search runs through the field's own change signal. Only the
        // customer of AB-3 matches.
        QTest::keyClicks(screen->activeSearchField(), t("asha"));
        QCOMPARE(idsOf(run.history().displayedActiveOrdersList(), "kot_no"),
                 QStringList{t("AB-3")});
        QCOMPARE(screen->shownCardCount(), 1);
        // The 9 makes this a number search, and no stored KOT number contains AB-9.
        screen->activeSearchField()->setText(t("AB-9"));
        QVERIFY(run.isShown("orderDetailsMNoKot"));
        QVERIFY(!run.isShown("orderDetailsMActiveList"));
        // Emptying the field must bring back all three cards, so a search may narrow only the
        // displayed list and not the orders behind it.
        screen->activeSearchField()->clear();
        QCOMPARE(screen->shownCardCount(), 3);
    }

    // Opening, each timeline button and each type button, from a history left on Dine In with a
    // picked day.
    void buttonResets_data() {
        // Timeline 2 is active and 3 is past; types 1 to 4 are All, Take Away, Delivery and Dine
        // In. Only Past Orders clears the picked day; opening and the other buttons leave it as it
        // was.
        QTest::addColumn<QString>("button");
        QTest::addColumn<qint64>("timeline");
        QTest::addColumn<qint64>("orderType");
        QTest::addColumn<QString>("dateText");
        QTest::newRow("opening") << QString() << qint64(2) << qint64(1) << t("05/12/2026");
        QTest::newRow("Active Orders")
            << t("orderDetailsMActiveOrders") << qint64(2) << qint64(1) << t("05/12/2026");
        QTest::newRow("Past Orders")
            << t("orderDetailsMPastOrders") << qint64(3) << qint64(1) << QString();
        QTest::newRow("Take Away")
            << t("orderDetailsMTypeTakeAway") << qint64(2) << qint64(2) << t("05/12/2026");
        QTest::newRow("Delivery") << t("orderDetailsMTypeDelivery") << qint64(2) << qint64(3)
                                  << t("05/12/2026");
        QTest::newRow("Dine In") << t("orderDetailsMTypeDineIn") << qint64(2) << qint64(4)
                                 << t("05/12/2026");
    }
    void buttonResets() {
        QFETCH(QString, button);
        HistoryPhone run;
        run.setOnline(false); // Past Orders downloads nothing offline
        // Set before the screen opens, with values that differ from what opening should leave: 3
        // must become 2 and 4 must become 1.
        run.history().updateSelectedOrderListTimeline(3);
        run.history().updateSelectedOrderListOrderType(4);
        run.history().setSelectedDateText(t("05/12/2026"));
        kv::OrderDetailsM* screen = open(run);
        if (!button.isEmpty()) {
            // The filter is moved off All first, so every button's own reset shows.
            click(screen, "orderDetailsMTypeDineIn");
            // The temporary byte array lives until the call returns, so the pointer stays valid
            // for the whole click.
            click(screen, button.toUtf8().constData());
        }
        QTEST(run.history().selectedOrderListTimeline(), "timeline");
        QTEST(run.history().selectedOrderListOrderType(), "orderType");
        QTEST(run.history().selectedDateText(), "dateText");
        QFETCH(qint64, timeline);
        QFETCH(qint64, orderType);
        // The fill is checked on both timeline buttons, so a button left filled after the other
        // was chosen fails too.
        QCOMPARE(filled(screen, "orderDetailsMActiveOrders"), timeline == 2);
        QCOMPARE(filled(screen, "orderDetailsMPastOrders"), timeline == 3);
        const char* types[4] = {"orderDetailsMTypeAll", "orderDetailsMTypeTakeAway",
                                "orderDetailsMTypeDelivery", "orderDetailsMTypeDineIn"};
        // Types count from 1 and the array from 0: type 3 must fill types[2], Delivery, and leave
        // the other three unfilled.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(filled(screen, types[i]), orderType == i + 1);
        QCOMPARE(run.isShown("orderDetailsMPastRow"), timeline == 3);
        // With the day cleared, the date box falls back to its caption.
        if (timeline == 3)
            QCOMPARE(screen->findChild<QPushButton*>(t("orderDetailsMDateBox"))->text(),
                     t("Date Filter"));
    }

    // Each showing of the tab starts afresh; a page opened over it and closed keeps its state.
    void tabShowingsAndPagesOver() {
        HistoryPhone run;
        run.setOnline(false);
        run.show(kvtest::phoneWindow);
        auto* tabs = new QStackedWidget;
        // A stacked widget shows its first page at once, so an empty page takes index 0 and the
        // history is first shown by the switch to index 1.
        tabs->addWidget(new QWidget);
        auto* screen = new kv::OrderDetailsM;
        tabs->addWidget(screen);
        run.pageLayout->addWidget(tabs);
        tabs->setCurrentIndex(1);
        run.settle();
        click(screen, "orderDetailsMPastOrders");
        run.navigator()->push(new QWidget);
        run.settle();
        // The pushed page hides the history just as a tab change does, so being shown again is not
        // in itself a reason to reset. The timeline must still be 3 after the pop.
        QVERIFY(!screen->isVisible());
        QVERIFY(run.navigator()->pop());
        run.settle();
        QCOMPARE(run.history().selectedOrderListTimeline(), qint64(3));
        tabs->setCurrentIndex(0);
        // Moved while the tab is away, so that the 1 read below can only come from the return to
        // the tab.
        run.history().updateSelectedOrderListOrderType(4);
        tabs->setCurrentIndex(1);
        // Read without settling: the reset has to be done by the time setCurrentIndex returns.
        QCOMPARE(run.history().selectedOrderListTimeline(), qint64(2));
        QCOMPARE(run.history().selectedOrderListOrderType(), qint64(1));
    }

    void emptyAndLoadingLists() {
        HistoryPhone run;
        run.setOnline(false);
        kv::OrderDetailsM* screen = open(run);
        // No open KOT: the picture alone, without a search box.
        QVERIFY(run.isShown("orderDetailsMNoActiveOrders"));
        QVERIFY(!run.isShown("orderDetailsMActiveSearch"));
        click(screen, "orderDetailsMPastOrders");
        QVERIFY(run.isShown("orderDetailsMNoPastOrders"));
        // Loading takes precedence over the empty picture, though the list is still empty.
        run.history().setPastOrdersLoading(true);
        QVERIFY(run.isShown("orderDetailsMShimmer"));
        QVERIFY(!run.isShown("orderDetailsMNoPastOrders"));
        // The shine moves only while the tab is shown.
        auto* shimmer = screen->findChild<kv::OrderDetailsMShimmer*>();
        QVERIFY(shimmer->isSweeping());
        screen->hide();
        QVERIFY(!shimmer->isSweeping());
        screen->show();
        // The orders arrive while the loading flag still stands. They must stay hidden until the
        // flag falls, and then all three cards appear without another call.
        run.history().setDisplayedPastOrdersList(HistoryPhone::dayOfOrders());
        QVERIFY(!run.isShown("orderDetailsMPastList")); // still loading
        run.history().setPastOrdersLoading(false);
        QCOMPARE(screen->shownCardCount(), 3);
        QVERIFY(!run.isShown("orderDetailsMShimmer"));
    }

    void dateBoxOfflineOnlyTellsSo() {
        HistoryPhone run;
        run.setOnline(false);
        kv::OrderDetailsM* screen = open(run);
        click(screen, "orderDetailsMPastOrders");
        click(screen, "orderDetailsMDateBox");
        // The whole list of toasts is compared, so a second message would fail as well. The
        // loading flag must stay down, as offline no answer would come to lower it.
        QCOMPARE(run.takeToasts(), QStringList{t("Check Internet Connection!")});
        QVERIFY(!run.history().isPastOrdersLoading());
    }

    // Online, Past Orders fetches today's settled orders; every stored one stays, uploaded or not.
    void pastOrdersOnlineRemovesNothing() {
        HistoryPhone run;
        kvtest::LocalBackend backend;
        QVERIFY(backend.start());
        // Done before the screen opens and the button is clicked, so that the download reaches the
        // local backend.
        backend.useAsBackends();
        const Json fromOtherDevice = kvtest::serverPastOrder(
            "3001", HistoryPhone::pastEntry("3001", "Dev", "Take Away", "90.00"), "cashier2");
        backend.setAnswer(kvtest::pastOrderPath(),
                          kvtest::pastOrdersAnswer(Json::array({fromOtherDevice})));
        run.setOnline(true);
        // One uploaded and one not yet uploaded order, since a download could treat the two
        // differently.
        run.storeSettled(t("1001"), true);
        run.storeSettled(t("1002"), false);
        kv::OrderDetailsM* screen = open(run);
        click(screen, "orderDetailsMPastOrders");
        QTRY_COMPARE(backend.requestsTo(kvtest::pastOrderPath()).size(), 1);
        // Two stored orders plus the fetched 3001 make three. A download that cleared the box
        // first would end with one, and one that dropped only uploaded orders with two.
        QTRY_COMPARE(run.pastBox().keys().size(), 3);
        QVERIFY(run.pastBox().containsKey(kv::BoxKey(t("1001"))));
        QVERIFY(run.pastBox().containsKey(kv::BoxKey(t("1002"))));
        QVERIFY(run.pastBox().containsKey(kv::BoxKey(t("3001"))));
    }

    // The day's settled orders answered after the history screen went (closed, or made anew),
    // many times over so that a fault of one timing shows under the sanitizers: the answer, or
    // its failure with its toast, lands without the screen, and the next screen lists the day.
    void pastOrdersAnswerAfterTheScreenWent() {
        HistoryPhone run;
        kvtest::LocalBackend backend;
        QVERIFY(backend.start());
        backend.useAsBackends();
        run.setOnline(true);
        run.storeSettled(t("1001"), true);
        // The QPointer turns null when the screen is deleted, which the check near the end of each
        // round relies on.
        QPointer<kv::OrderDetailsM> screen = open(run);
        for (int round = 0; round < 20; ++round) {
            const QString id = QString::number(3000 + round);
            const Json fromOtherDevice = kvtest::serverPastOrder(
                id.toStdString(),
                HistoryPhone::pastEntry(id.toStdString(), "Dev", "Take Away", "90.00"), "cashier2");
            // Rounds 2, 5, 8 and so on to 17 fail. As odd rounds also make a new screen early,
            // both outcomes meet both cases: round 2 fails with no screen present, round 5 with a
            // new one.
            const bool fails = round % 3 == 2;
            kvtest::AnswerHold held;
            backend.queueAnswer(kvtest::pastOrderPath(),
                                (fails ? kvtest::Answer::withStatus(500)
                                       : kvtest::pastOrdersAnswer(Json::array({fromOtherDevice})))
                                    .heldBy(&held));
            click(screen, "orderDetailsMPastOrders");
            // The request has to be waiting at the backend before the screen is deleted; otherwise
            // the answer would not be one that outlives its screen.
            QTRY_COMPARE(held.held(), 1);
            delete screen.data();
            run.settle();
            // In odd rounds the new screen is already there when the old screen's answer lands; in
            // even rounds there is none until after it.
            if (round % 2) screen = placeAnew(run);
            held.release();
            // Nothing may be checked until the released answer has been dealt with. This waits for
            // the request to end, and settle() lets the work that follows it run.
            QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
            run.settle();
            // The order is stored even though the screen that asked for it is gone: round 1 must
            // leave 3001 in the box, while the failed round 2 must not leave 3002.
            QCOMPARE(run.pastBox().containsKey(kv::BoxKey(id)), !fails);
            if (!screen) screen = placeAnew(run);
            click(screen, "orderDetailsMPastOrders");
            QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
            run.settle();
            // A lower bound, because the box gains an order in each successful round.
            QVERIFY(screen->shownCardCount() >= 1);
        }
    }

    // With a search standing, the second card opens the details page of that card's order.
    void pastCardOpensItsOrder() {
        HistoryPhone run;
        run.setOnline(false);
        kv::OrderDetailsM* screen = open(run);
        click(screen, "orderDetailsMPastOrders");
        // The search's result as the screen's search puts it in the displayed list.
        {
            // Blocks the field's change signal, so the text stands there without starting a search
            // of its own; this run has stored no settled orders that such a search could find. The
            // block ends with the scope.
            const QSignalBlocker quiet(screen->pastSearchField());
            screen->pastSearchField()->setText(t("asha"));
        }
        // Leaves 1007 and 1010. The second card is thus position 1 here but position 2 in the full
        // day, where position 1 is 1007, so a page opened from the unfiltered list would show the
        // wrong order.
        run.history().setDisplayedPastOrdersList(
            kv::OrderDetailsSearch::phonePastMatches(HistoryPhone::dayOfOrders(), t("asha")));
        QCOMPARE(screen->shownCardCount(), 2);
        const QList<QFrame*> cards = screen->findChildren<QFrame*>(t("orderDetailsMPastCard"));
        QCOMPARE(cards.size(), 2);
        QStringList texts;
        // Plain labels are gathered first and fitting labels after them, so the expected list
        // follows the kind of widget and not the layout of the card.
        for (const auto* label : cards.at(0)->findChildren<QLabel*>())
            texts << label->text();
        for (const auto* fit : cards.at(0)->findChildren<kv::FittingLabel*>())
            texts << fit->text();
        // The card rewrites the stored "15 Dec 2026 06:30 PM" with a numeric date and joins the
        // currency and the total without a space.
        QCOMPARE(texts, (QStringList{t("#1007"), t("15/12/2026 06:30 PM"), t("Rs.250.00"),
                                     t("Table No #4"), t("Card"), t("Asha Rao")}));
        QTest::mouseClick(cards.at(1), Qt::LeftButton);
        run.settle();
        // The cast gives null if any other kind of page is on top, which the next check catches
        // before the pointer is used.
        auto* details = qobject_cast<kv::ViewDetailsPageM*>(run.navigator()->topRoute()->widget());
        QVERIFY(details);
        QCOMPARE(details->position(), 1);
        QCOMPARE(kv::jsonTextForm(details->order().at("pos_order_id")), t("1010"));
        QVERIFY(details->isVisible());
        // Back returns to the history as it was.
        QVERIFY(run.navigator()->pop());
        run.settle();
        QCOMPARE(screen->pastSearchField()->text(), t("asha"));
        // The pop must not count as a fresh showing, which would put the timeline back to 2.
        QCOMPARE(run.history().selectedOrderListTimeline(), qint64(3));
    }

    void snapshots_data() {
        QTest::addColumn<bool>("past");
        QTest::addColumn<int>("direction");
        // Two lists in two directions give four rows. Each row's tag is its snapshot name, which
        // snapshots() reads back when it saves the picture.
        for (const bool past : {false, true})
            for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
                const QString name = kvtest::snapshotName(past ? t("order_details_m_past")
                                                               : t("order_details_m_active"),
                                                          kvtest::phoneWindow, direction);
                QTest::newRow(name.toUtf8().constData()) << past << int(direction);
            }
    }
    void snapshots() {
        QFETCH(bool, past);
        QFETCH(int, direction);
        const auto layout = Qt::LayoutDirection(direction);
        HistoryPhone run;
        // Set before the screen is made, so that its texts are built in Arabic from the start.
        if (layout == Qt::RightToLeft) kv::AppLocalizations::setCurrentLocale(u"ar");
        run.setOnline(false);
        run.storeTakeAway(t("41"), "Ravi", {t("AB-1"), t("AB-2")});
        kv::OrderDetailsM* screen = open(run, layout);
        if (past) {
            click(screen, "orderDetailsMPastOrders");
            // Placed after the click, so that it replaces whatever list the click brought up;
            // being offline, no download can change it later.
            run.history().setDisplayedPastOrdersList(HistoryPhone::dayOfOrders());
        }
        // Lets pending layout and painting finish before the window is captured.
        run.settle();
        QVERIFY(kvtest::saveSnapshot(run.window(), QString::fromUtf8(QTest::currentDataTag())));
    }
};

// Supplies main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(OrderDetailsMTest)
#include "order_details_m_test.moc"
