// The online order cards, desktop and phone: what their header and total rows show, the accept
// and decline sequences against the local order service (refetch, KOT, answer; nothing at all
// after a failure or a dismissed dialog) and View Details on each layout.
#include "foundation/screens/svg_picture.h"
#include "local_backend/demo_shop.h"
#include "online/online_order_requests.h"
#include "online/screens/online_order_dialogs.h"
#include "online/screens/online_view_details_page_m.h"
#include "online/screens/order_list_card.h"
#include "online/screens/order_list_card_m.h"
#include "online/screens/orders_service_scope.h"
#include "online_cards_fixture.h"
#include "support/printed_tickets.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>

using kv::OrderDetail;
using onlinetest::Json;
using onlinetest::OnlineScreens;
using onlinetest::t;

namespace {

// How an accept or decline run ends: the service answers and a message shows, it answers with
// status 500, the connection is refused, or the dialog is closed by a tap outside it. actions()
// branches on this both to prepare the back end and to decide what to wait for.
enum class CardAnswer { message, failure, unreachable, dismissed };

// The layout takes the card into the page's widget tree, so the window deletes it. The events are
// settled before returning because the tests look up visible children and click them straight
// away. One branch is cast to QFrame* since the two card classes are unrelated pointer types to
// the conditional operator.
QFrame* addCard(OnlineScreens& run, bool phone, OrderDetail kind, const Json& order) {
    QFrame* card = phone ? static_cast<QFrame*>(new kv::OrderListCardM(kind, order))
                         : new kv::OrderListCard(kind, order);
    run.pageLayout->addWidget(card);
    run.settle();
    return card;
}

// The two card classes are reached here through QFrame, which has no iconPath(). The desktop class
// is tried first and anything else is taken to be the phone card without a check, so pass nothing
// but a card made by addCard().
QString cardIconOf(QFrame* card) {
    if (auto* desktop = qobject_cast<kv::OrderListCard*>(card)) return desktop->iconPath();
    return static_cast<kv::OrderListCardM*>(card)->iconPath();
}

} // namespace

// Lets the enum travel in a test data column, which stores its values as QVariant. The macro
// specialises a Qt template and so has to stand at global scope, after the unnamed namespace is
// closed.
Q_DECLARE_METATYPE(CardAnswer)

class OrderListCardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { KitFonts::install(); }
    void init() {
        // The accept dialog takes its time from this clock. At 14:05 on 3 March 2024 the untouched
        // dialog sends 14:15 as the ready time, ten minutes later, which is the text
        // actions_data() expects. With the real clock that request could not be compared with a
        // fixed string.
        kv::setAcceptOrderDialogClock([] { return QDateTime(QDate(2024, 3, 3), QTime(14, 5)); });
    }
    // An empty function takes the fixed clock away again, so that the set time does not outlast
    // the test that needed it.
    void cleanup() { kv::setAcceptOrderDialogClock({}); }

    // Each row is a small JSON patch on the demo order and the texts the card must then show. Keys
    // a row leaves out keep the demo values, which is why most rows expect a total of 252.00. The
    // two layouts have different rules for hiding a token, so a token row holds for its own layout
    // and must not be copied to the other unchecked.
    void drawing_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<OrderDetail>("kind");
        QTest::addColumn<QString>("keys"); // what differs from the demo order
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("icon");
        const auto nw = OrderDetail::newOrder;
        // The text expected from textOf() when no such label is shown. It keeps a hidden token
        // apart from a token label that is visible but empty.
        const QString none = t("<none>");
        // A take-away order shows the carrier bag of the order screen's "Take Away" button.
        const QString takeAway = t(":/assets/menu_screen_take_away.svg");
        const QString delivery = t(":/assets/delivery.svg");
        QTest::newRow("desktop: empty token") << false << nw << t(R"({"token_no": ""})") << none
                                              << t("Paid") << t("TOTAL: Rs.252.00") << delivery;
        QTest::newRow("phone: empty token") << true << nw << t(R"({"token_no": ""})") << none
                                            << t("Paid") << t("TOTAL: Rs.252.00") << delivery;
        QTest::newRow("desktop: token 0 hidden") << false << nw << t(R"({"token_no": "0"})") << none
                                                 << t("Paid") << t("TOTAL: Rs.252.00") << delivery;
        // The value here is the number 0, while the desktop row above has the text "0". The phone
        // card shows a zero token and the desktop card hides one.
        QTest::newRow("phone: token 0 shown")
            << true << nw << t(R"({"token_no": 0})") << t("Token: 0") << t("Paid")
            << t("TOTAL: Rs.252.00") << delivery;
        // A JSON null still counts as a token on the desktop card and is printed as the word. The
        // phone card, in the next row, hides a token that is the text "null".
        QTest::newRow("desktop: token null shown as null")
            << false << nw << t(R"({"token_no": null})") << t("Token: null") << t("Paid")
            << t("TOTAL: Rs.252.00") << delivery;
        QTest::newRow("phone: text null hidden")
            << true << nw << t(R"({"token_no": "null"})") << none << t("Paid")
            << t("TOTAL: Rs.252.00") << delivery;
        QTest::newRow("desktop: token 12")
            << false << nw << t(R"({"token_no": 12})") << t("Token: 12") << t("Paid")
            << t("TOTAL: Rs.252.00") << delivery;
        QTest::newRow("phone: token 12, Online with more words")
            << true << nw << t(R"({"token_no": "12", "Payment_method": "Online UPI"})")
            << t("Token: 12") << t("Paid") << t("TOTAL: Rs.252.00") << delivery;
        // The payment word is matched with its case: "online" leaves the order unpaid, although
        // "Online UPI" in the row above is accepted as paid.
        QTest::newRow("lower-case online is unpaid")
            << false << nw << t(R"({"Payment_method": "online"})") << none << t("UnPaid")
            << t("TOTAL: Rs.252.00") << delivery;
        QTest::newRow("cash, take away, 12.5")
            << true << OrderDetail::inProgress
            << t(R"({"Payment_method": "Cash", "Delivery_method": "Take Away", "totalAmount": 12.5})")
            << none << t("UnPaid") << t("TOTAL: Rs.12.50") << takeAway;
        // The section outweighs the payment method. This patch leaves the demo order's method
        // alone, which reads as paid in the new-order rows, and still the card must say UnPaid.
        // The total also shows the padding to two decimals: 7 becomes 7.00.
        QTest::newRow("failed payment is unpaid even online")
            << false << OrderDetail::paymentIncomplete << t(R"({"totalAmount": 7})") << none
            << t("UnPaid") << t("TOTAL: Rs.7.00") << delivery;
        QTest::newRow("phone: failed payment")
            << true << OrderDetail::paymentIncomplete << t(R"({"Delivery_method": "Dine In"})")
            << none << t("UnPaid") << t("TOTAL: Rs.252.00") << t(":/assets/dining.svg");
        // A total that cannot be read as a number becomes a dash after the currency sign, not
        // 0.00, so that a broken amount is not taken for a free order. The currency comes from the
        // order, not from a constant.
        QTest::newRow("a total that is no number")
            << false << OrderDetail::delivered << t(R"({"totalAmount": "abc", "Currency": "$"})")
            << none << t("Paid") << t("TOTAL: $—") << delivery;
    }
    void drawing() {
        QFETCH(bool, phone);
        QFETCH(OrderDetail, kind);
        QFETCH(QString, keys);
        OnlineScreens run;
        run.show(phone ? kvtest::phoneWindow : kvtest::desktopWindow);
        Json order = kvtest::demoWebOrder(5001);
        // update() overwrites key by key and keeps a null as a value, so the row with a null token
        // really has the key. A merge patch would remove the key instead and test a missing token.
        order.update(Json::parse(keys.toStdString()));
        QFrame* card = addCard(run, phone, kind, order);
        QCOMPARE(run.textOf("orderListCardId"), t("#5001"));
        QTEST(run.textOf("orderListCardToken"), "token");
        QTEST(run.textOf("orderListCardPaid"), "paid");
        QTEST(run.textOf("orderListCardTotal"), "total");
        // The type label repeats the order's own delivery text unchanged, so the expectation is
        // read from the patched order and needs no column.
        QCOMPARE(run.textOf("orderListCardType"),
                 QString::fromStdString(order["Delivery_method"].get<std::string>()));
        QTEST(cardIconOf(card), "icon");
        // The picture is there to draw: it comes from the area whose screens share it.
        auto* picture = card->findChild<SvgPicture*>(t("orderListCardIcon"));
        QVERIFY(picture && picture->isVisible() && picture->isValid());
    }

    // Each section's actions: the buttons, the status control or the status words.
    void sections_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<OrderDetail>("kind");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("status");
        const QStringList all{t("Accept Order"), t("Decline Order"), t("View Details")};
        // Both layouts run through the same five rows, so an action added to one card alone fails
        // here. An order in progress has no status words because its status is a control, which
        // sections() looks for by its object name.
        for (const bool phone : {false, true}) {
            const char* layout = phone ? "phone" : "desktop";
            QTest::addRow("%s new", layout) << phone << OrderDetail::newOrder << all << t("<none>");
            QTest::addRow("%s in progress", layout)
                << phone << OrderDetail::inProgress << QStringList{t("View Details")}
                << t("<none>");
            QTest::addRow("%s delivered", layout)
                << phone << OrderDetail::delivered << QStringList{t("View Details")}
                << t("Delivered");
            QTest::addRow("%s declined", layout) << phone << OrderDetail::declined
                                                 << QStringList{t("View Details")} << t("Declined");
            QTest::addRow("%s payment failed", layout)
                << phone << OrderDetail::paymentIncomplete << QStringList{t("View Details")}
                << t("Transaction Failed");
        }
    }
    void sections() {
        QFETCH(bool, phone);
        QFETCH(OrderDetail, kind);
        OnlineScreens run;
        run.show(phone ? kvtest::phoneWindow : kvtest::desktopWindow);
        addCard(run, phone, kind, kvtest::demoWebOrder(5001));
        QStringList buttons;
        // The buttons are gathered from the whole window and compared as an ordered list, so both
        // an extra button and a changed order of creation fail. Hidden ones are left out, since a
        // card may own a button that its section does not show.
        for (auto* button : run.window.widget()->findChildren<QPushButton*>())
            if (button->isVisible()) buttons << button->text();
        QTEST(buttons, "buttons");
        QTEST(run.textOf("orderListCardStatus"), "status");
        QCOMPARE(run.shown("customDropDownButton") != nullptr, kind == OrderDetail::inProgress);
    }

    // The columns follow one run from the confirm button onwards: the request the service
    // received, the lists fetched afterwards, the tickets printed, the message and the toasts. An
    // empty list is an expectation too: that step must not happen.
    void actions_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<CardAnswer>("answer");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("fetches");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("toasts");
        // These are compared as raw query text, so the encoding is part of the test. The ready
        // time has its spaces as plus signs and its colon as %3A, while the decline reason has its
        // spaces as %20.
        const QString accepted = t("Order_ApproveWD?OrderID=5001&ready_time=14%3A15+3+Mar+2024");
        const QString declined = t("Order_DeclineWD?OrderID=5001&Reason=Out%20of%20stock");
        const QStringList refetched{t("new"), t("inProgress")};
        for (const bool phone : {false, true}) {
            const char* layout = phone ? "phone" : "desktop";
            // Accepting prints one kitchen ticket for the order and declining prints none. Both
            // fetch the new orders first and those in progress second, and the list is compared in
            // that order.
            QTest::addRow("%s accept", layout)
                << phone << true << CardAnswer::message << QStringList{accepted} << refetched
                << QStringList{t("kot 5001")} << t("Order Approved Successfully") << QStringList{};
            QTest::addRow("%s decline", layout)
                << phone << false << CardAnswer::message << QStringList{declined} << refetched
                << QStringList{} << t("Order Declined Successfully") << QStringList{};
        }
        // The request is in the list because it did reach the service; the 500 came after. From
        // there nothing may follow: no fetch, no ticket, no message and no toast.
        QTest::newRow("desktop accept answered 500")
            << false << true << CardAnswer::failure << QStringList{accepted} << QStringList{}
            << QStringList{} << QString() << QStringList{};
        QTest::newRow("phone decline answered 500")
            << true << false << CardAnswer::failure << QStringList{declined} << QStringList{}
            << QStringList{} << QString() << QStringList{};
        // The connection is refused before the service sees anything, so unlike the 500 rows the
        // request list stays empty, and the user gets a toast instead of silence.
        QTest::newRow("desktop accept, service unreachable")
            << false << true << CardAnswer::unreachable << QStringList{} << QStringList{}
            << QStringList{} << QString() << QStringList{t("Check Internet Connection!")};
        QTest::newRow("phone accept dismissed")
            << true << true << CardAnswer::dismissed << QStringList{} << QStringList{}
            << QStringList{} << QString() << QStringList{};
        QTest::newRow("desktop decline dismissed")
            << false << false << CardAnswer::dismissed << QStringList{} << QStringList{}
            << QStringList{} << QString() << QStringList{};
    }
    void actions() {
        QFETCH(bool, phone);
        QFETCH(bool, accept);
        QFETCH(CardAnswer, answer);
        QFETCH(QStringList, fetches);
        QFETCH(QString, message);
        OnlineScreens run;
        // Declared after the run and therefore destroyed before it, so the ticket log never
        // outlives the printer object it was given.
        kvtest::PrintedTickets printer(run.printer(), 4);
        run.show(phone ? kvtest::phoneWindow : kvtest::desktopWindow);
        // Two orders are waiting but one is answered. The fetch afterwards then leaves exactly one
        // new order, which is the count of 1 checked at the end for the phone; with a single order
        // it would be 0.
        run.service->addWebOrder(kvtest::demoWebOrder(5001));
        run.service->addWebOrder(kvtest::demoWebOrder(5002));
        addCard(run, phone, OrderDetail::newOrder, kvtest::demoWebOrder(5001));
        const QString path = accept ? kv::OnlineOrderRequests::approvePath()
                                    : kv::OnlineOrderRequests::declinePath();
        // The answer has to be queued before the confirm button sends the request. It is tied to
        // the approve or decline path, so requests to other paths are not affected.
        if (answer == CardAnswer::failure)
            run.backend().queueAnswer(path, kvtest::Answer::withStatus(500));

        QVERIFY(run.click(accept ? "orderListCardAccept" : "orderListCardDecline"));
        QVERIFY(run.shown(accept ? "acceptOrderDialog" : "declineOrderDialog"));
        if (!accept)
            QTest::keyClicks(run.shown<QLineEdit>("declineOrderDialogReason"), t("Out of stock"));
        // The back end is cut off once the dialog is open and the reason is typed, but before the
        // confirm. This makes the accept or decline request itself the one that fails.
        if (answer == CardAnswer::unreachable) kvtest::OnlineTestFixture::refuseFirstBackend();
        if (answer == CardAnswer::dismissed) {
            run.tapOutside();
        } else {
            // The progress bar must be up right after the confirm, while the request is under way.
            // The waits below rely on this: a bar that never appeared would look like one that had
            // already gone.
            QVERIFY(run.click(accept ? "acceptOrderDialogConfirm" : "declineOrderDialogConfirm"));
            QVERIFY(run.shown("customProgressBar"));
        }
        if (!message.isEmpty()) {
            QVERIFY(run.settleUntil([&] { return run.shown("customAlertDialog") != nullptr; }));
            // The new orders were fetched again before the answer showed.
            QVERIFY(run.listFetches().startsWith(t("new")));
            QCOMPARE(run.textOf("customAlertDialogTitle"), t("Kavrello Restaurant Manager"));
            QCOMPARE(run.textOf("customAlertDialogMessage"), message);
        } else if (answer != CardAnswer::dismissed) {
            // Without a message there is no dialog to wait for, so the end of the progress bar
            // marks the end of the request. A dismissed dialog sends nothing and has nothing to
            // wait for.
            QVERIFY(run.settleUntil([&] { return !run.shown("customProgressBar"); }));
        }
        // The wait accepts more fetches than expected so that a surplus one ends it early and
        // shows up as a readable difference in the comparison below, not as a timeout. The
        // requests, tickets and toasts are checked after it, when the sequence has run out.
        QVERIFY(run.settleUntil([&] { return run.listFetches().size() >= fetches.size(); }));
        QTRY_COMPARE(run.listFetches(), fetches);
        QTEST(run.actions(), "requests");
        QTEST(printer.log(), "printed");
        QTEST(run.takeToasts(), "toasts");
        QVERIFY(!run.shown("customProgressBar"));
        if (message.isEmpty()) QVERIFY(!run.shown("customAlertDialog"));
        if (phone && !message.isEmpty()) {
            QCOMPARE(run.phoneState().newOrderCount(), 1);
            QCOMPARE(run.phoneState().acknowledgedOrderCount(), 1);
        }
    }

    // The selection holds the last card's order alone: no key of the order shown before stays.
    void desktopViewDetails() {
        OnlineScreens run;
        run.show();
        Json first = kvtest::demoWebOrder(5001);
        // The first order carries a token and the second has that key erased. If selecting merged
        // the new order into the old one, "7" would survive and the comparison with the second
        // order would fail.
        first["token_no"] = "7";
        first["Reason"] = "only on the first";
        Json second = kvtest::demoWebOrder(5002);
        second.erase("token_no");
        second["UserName"] = "Kabir";
        addCard(run, false, OrderDetail::newOrder, first);
        QFrame* secondCard = addCard(run, false, OrderDetail::inProgress, second);
        // The spy starts after the cards are in place, so it counts what the two clicks cause.
        // Selecting an order must not send the general change signal.
        QSignalSpy changes(&run.desktopState(), &kv::OnlineOrderingProvider::changed);
        const auto buttons =
            run.window.widget()->findChildren<QPushButton*>(t("orderListCardViewDetails"));
        QCOMPARE(buttons.size(), 2);
        QTest::mouseClick(buttons.at(0), Qt::LeftButton);
        QVERIFY(run.desktopState().selectedOrder() == first);
        // The address is kept to show that the second selection is written into the same object. A
        // reference taken from selectedOrder() therefore sees the new order and does not point to
        // a discarded one.
        const Json* held = &run.desktopState().selectedOrder();
        QTest::mouseClick(secondCard->findChild<QPushButton*>(t("orderListCardViewDetails")),
                          Qt::LeftButton);
        QVERIFY(run.desktopState().selectedOrder() == second);
        QCOMPARE(&run.desktopState().selectedOrder(), held);
        QCOMPARE(changes.count(), 0);
    }

    // The tab and the fetches are those expected after the details page is closed. Orders in
    // progress lead to tab 1, delivered ones to tab 2 and the other three kinds to tab 0, and the
    // lists fetched match the tab. The two flags are what the page itself must report.
    void phoneViewDetails_data() {
        QTest::addColumn<OrderDetail>("kind");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("fetches");
        QTest::addColumn<bool>("declined");
        QTest::addColumn<bool>("paymentFailed");
        // The day as the fetch log writes it, without leading zeros: 3 March 2024 would be
        // "delivered 2024-3-3".
        const QString today = QStringLiteral("delivered %1-%2-%3")
                                  .arg(QDate::currentDate().year())
                                  .arg(QDate::currentDate().month())
                                  .arg(QDate::currentDate().day());
        QTest::newRow("in progress") << OrderDetail::inProgress << 1
                                     << QStringList{t("inProgress"), today} << false << false;
        QTest::newRow("delivered")
            << OrderDetail::delivered << 2 << QStringList{today} << false << false;
        QTest::newRow("new") << OrderDetail::newOrder << 0 << QStringList{t("new"), t("inProgress")}
                             << false << false;
        QTest::newRow("declined") << OrderDetail::declined << 0
                                  << QStringList{t("new"), t("inProgress")} << true << false;
        QTest::newRow("payment failed") << OrderDetail::paymentIncomplete << 0
                                        << QStringList{t("new"), t("inProgress")} << false << true;
    }
    void phoneViewDetails() {
        QFETCH(OrderDetail, kind);
        QFETCH(QStringList, fetches);
        OnlineScreens run;
        run.show(kvtest::phoneWindow);
        // The starting tab has to differ from the expected one, or closing the page could leave it
        // alone and still pass. Tab 2 serves every kind except delivered, which ends on 2 and
        // therefore starts from 0.
        run.phoneState().setSelectedTabIndex(2);
        if (kind == OrderDetail::delivered) run.phoneState().setSelectedTabIndex(0);
        addCard(run, true, kind, kvtest::demoWebOrder(5001));
        QVERIFY(run.click("orderListCardViewDetails"));
        QCOMPARE(run.window.navigator()->depth(), 2);
        auto* page =
            qobject_cast<kv::OnlineViewDetailsPageM*>(run.window.navigator()->topRoute()->widget());
        QVERIFY(page);
        QCOMPARE(page->orderDetail(), kind);
        QVERIFY(page->order() == kvtest::demoWebOrder(5001));
        QTEST(page->isOrderDecline(), "declined");
        QTEST(page->isPaymentDecline(), "paymentFailed");
        // The page works on a service of its own, not the application-wide one.
        QVERIFY(&kv::phoneOrdersService(page) != &run.phoneState());
        // Opening the details page asks for no list. The fetches compared below can then come from
        // closing it and from nothing else.
        QCOMPARE(run.listFetches(), QStringList{});

        QVERIFY(run.window.navigator()->pop());
        // The tab is compared before any waiting, so it must be set by the time pop() returns. The
        // fetches may arrive later.
        QTEST(run.phoneState().selectedTabIndex(), "tab");
        QVERIFY(run.settleUntil([&] { return run.listFetches().size() >= fetches.size(); }));
        QCOMPARE(run.listFetches(), fetches);
    }

    void snapshots_data() { kvtest::addSnapshotRows({t("order_list_cards")}); }
    void snapshots() {
        QFETCH(QSize, size);
        QFETCH(int, direction);
        const bool phone = size.width() < 600;
        OnlineScreens run;
        run.show(size, Qt::LayoutDirection(direction));
        Json takeAway = kvtest::demoWebOrder(5003);
        takeAway["Delivery_method"] = "Take Away";
        takeAway["token_no"] = "12";
        takeAway["Payment_method"] = "Cash";
        takeAway["totalAmount"] = 12.5;
        Json dineIn = kvtest::demoWebOrder(5004);
        dineIn["Delivery_method"] = "Dine In";
        dineIn["orderstatus"] = 100;
        const QList<std::pair<OrderDetail, Json>> cards{
            {OrderDetail::newOrder, kvtest::demoWebOrder(5001)},
            {OrderDetail::inProgress, takeAway},
            {OrderDetail::inProgress, dineIn},
            {OrderDetail::delivered, kvtest::demoWebOrder(5005)},
            {OrderDetail::declined, takeAway},
            {OrderDetail::paymentIncomplete, dineIn}};
        // As the lists hold them: in a scrolling column, each card at its own height.
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        // The list takes the width of the viewport, so the cards stretch as they would on the
        // screen. Without this it would stay at its own preferred size.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (phone) run.pageLayout->setContentsMargins(6, 6, 6, 6);
        auto* list = new QWidget;
        list->setObjectName(t("cardList"));
        // The style is bound to the object name set above. A bare background rule would be
        // inherited by the cards and paint over their own look.
        list->setStyleSheet(t("#cardList { background: #F2F6F6; }"));
        auto* grid = new QGridLayout(list);
        grid->setContentsMargins(4, 4, 4, 4);
        grid->setSpacing(14);
        for (int i = 0; i < cards.size(); ++i) {
            QFrame* card =
                phone
                    ? static_cast<QFrame*>(new kv::OrderListCardM(cards[i].first, cards[i].second))
                    : new kv::OrderListCard(cards[i].first, cards[i].second);
            if (phone)
                grid->addWidget(card, i, 0);
            else
                grid->addWidget(card, i / 2, i % 2);
        }
        // rowCount() is the index just past the last used row, 6 on the phone and 3 on the
        // desktop. That empty row takes up the spare height, so the cards are not pulled taller
        // than they need to be.
        grid->setRowStretch(grid->rowCount(), 1);
        // The layout is complete before the list is handed over, as QScrollArea requires; from
        // here the scroll area owns the list.
        scroll->setWidget(list);
        run.pageLayout->addWidget(scroll);
        run.settle();
        QVERIFY(kvtest::saveSnapshot(run.window.widget(), t(QTest::currentDataTag())));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included at the end, after the definition.
QTEST_MAIN(OrderListCardTest)
#include "order_list_card_test.moc"
