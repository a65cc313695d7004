// The phone details page of a web order: what each section shows and offers, the accept and
// decline sequences against the local order service, printing, the contact links and going back.
#include "view_details_fixture.h"

#include "foundation/screens/custom_progress_bar.h"
#include "menu/screens/menu_text.h"
#include "online/screens/custom_drop_down_button_m.h"
#include "online/screens/online_view_details_page_m.h"
#include "online/screens/orders_service_scope.h"
#include "online/screens/url_launcher.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

using detailstest::DetailsRun;
using detailstest::Json;
using detailstest::shownChild;
using detailstest::t;
using detailstest::visibleTexts;
using kv::OnlineViewDetailsPageM;
using kv::OrderDetail;

namespace {

// The accept tests use this path in two ways: to count the requests the back end received, and to
// queue a failing answer for the next one. It has to equal the path the page really posts to, or
// the counts stay at 0 and the queued 500 is never served.
const QString kApprovePath = QStringLiteral("/api/KavrelloRMS/Order_ApproveWD");
const QString kDeclinePath = QStringLiteral("/api/KavrelloRMS/Order_DeclineWD");

// Stands in for the system's link opener and keeps every link it was handed.
class RecordingLauncher : public kv::UrlLauncher {
public:
    // The object is the installed launcher for exactly as long as it lives, so a test creates it
    // before the click that opens a link. Declared after DetailsRun, it is destroyed first, and
    // the launcher is uninstalled before the run is torn down.
    RecordingLauncher() { install(this); }
    ~RecordingLauncher() override { install(nullptr); }
    // The question is recorded even when the answer is no. That lets emailLink tell a page that
    // asked and was refused from one that never tried. The method is const, which is why the list
    // it writes to is mutable.
    bool canOpen(const QUrl& url) const override {
        asked << url;
        return openable;
    }
    bool open(const QUrl& url) override {
        opened << url;
        return true;
    }
    // True unless a test says otherwise; emailLink sets it to false before the click to play a
    // system without a mail program.
    bool openable = true;
    mutable QList<QUrl> asked;
    QList<QUrl> opened;
};

// Labels and buttons of the action area, leaving out the status drop-down's own content.
QStringList actionTexts(const QWidget* page) {
    // The texts come out in the order findChildren yields the widgets, and the callers compare
    // whole lists, so a changed order of the buttons fails a test just as a missing one does.
    QStringList out;
    const QWidget* area = page->findChild<QWidget*>(t("viewDetailsActions"));
    const QList<QWidget*> widgets = area->findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        bool insideStatus = false;
        // The walk starts at the widget itself and stops below the action area, so the drop-down
        // and everything nested in it count as inside. For an in-progress order this leaves "Order
        // Status" and "Print Invoice" without the currently chosen status.
        for (const QWidget* up = widget; up && up != area; up = up->parentWidget())
            insideStatus |= qobject_cast<const kv::CustomDropDownButtonM*>(up) != nullptr;
        // isVisible() is false when a parent is hidden, but stays true for a widget merely
        // scrolled out of view, so the page need not be scrolled to its action area first.
        if (insideStatus || !widget->isVisible()) continue;
        // Empty labels are passed over, while a button is listed even with an empty text, so a
        // button that lost its caption shows up as an extra blank entry.
        if (auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty())
            out << label->text();
        if (auto* button = qobject_cast<const QPushButton*>(widget)) out << button->text();
    }
    return out;
}

QString shownText(const QWidget* root, const char* name) {
    const QLabel* label = shownChild<QLabel>(root, t(name));
    // A label that is not found gives a null string, which compares equal to an empty one. A row
    // that expects QString() therefore accepts both a missing label and a blank one.
    return label ? label->text() : QString();
}

} // namespace

// Drives the phone details page as a user would. Each test builds its own DetailsRun, opens the
// page over the run's list page with open(), clicks real buttons and then reads back visible
// texts, the route stack, the requests received or the printed tickets. A slot named with _data
// fills the table for the slot of the same name, and QTEST compares a value with the current row's
// column, which is why expected columns are often not fetched.
class OnlineViewDetailsPageMTest : public QObject {
    Q_OBJECT

    OnlineViewDetailsPageM* open(DetailsRun& run, OrderDetail section, const Json& order,
                                 bool orderDecline = false, bool paymentDecline = false,
                                 Qt::LayoutDirection direction = Qt::LeftToRight) {
        // The window is shown before the push and the event loop settles after it, so callers can
        // look for visible widgets at once. The list page is route 0 and the details page becomes
        // route 1, at depth 2; pageAt(run, 1) and the depth checks count on this.
        run.show(kvtest::phoneWindow, direction);
        auto* page =
            OnlineViewDetailsPageM::withOwnService(section, order, orderDecline, paymentDecline);
        run.window.navigator()->push(page);
        run.settle();
        return page;
    }
    static OnlineViewDetailsPageM* pageAt(DetailsRun& run, int index) {
        // The index must be within the route stack. A route holding another kind of widget gives
        // null, so callers check the result before using it.
        return qobject_cast<OnlineViewDetailsPageM*>(
            run.window.navigator()->routes().at(index)->widget());
    }

    // The dialogs are driven through their own widgets.
    static bool confirmAccept(DetailsRun& run) {
        // Settling first lets the dialog asked for by the preceding click appear. The helper
        // reports failure through its result because QVERIFY ends in a plain return, which a
        // function returning bool cannot contain; the caller wraps the call in QVERIFY instead.
        run.settle();
        QPushButton* confirm =
            shownChild<QPushButton>(run.window.widget(), t("acceptOrderDialogConfirm"));
        if (!confirm) return false;
        QTest::mouseClick(confirm, Qt::LeftButton);
        return true;
    }
    static bool confirmDecline(DetailsRun& run, const QString& reason) {
        run.settle();
        QLineEdit* field =
            shownChild<QLineEdit>(run.window.widget(), t("declineOrderDialogReason"));
        QPushButton* confirm =
            shownChild<QPushButton>(run.window.widget(), t("declineOrderDialogConfirm"));
        // Both widgets are looked up before either is touched, so a dialog lacking one of them is
        // reported without being half filled in. The reason is typed before the confirm click, as
        // the click is what submits it.
        if (!field || !confirm) return false;
        QTest::keyClicks(field, reason);
        QTest::mouseClick(confirm, Qt::LeftButton);
        return true;
    }

private slots:
    // Runs once, before the first test, so every page is built with the same fonts; the shortened
    // shop name in topBar and the snapshots depend on text widths.
    void initTestCase() { KitFonts::install(); }

    void actionArea_data() {
        QTest::addColumn<OrderDetail>("section");
        QTest::addColumn<bool>("orderDecline");
        QTest::addColumn<bool>("paymentDecline");
        QTest::addColumn<QStringList>("actions");
        // Kept as a column of its own because actionTexts leaves the drop-down's content out and
        // so cannot show whether the control is there.
        QTest::addColumn<bool>("statusControl");
        // The fixture's order reads "Paid" in each row where both flags are false and "UnPaid" as
        // soon as one is true, whatever the section.
        QTest::addColumn<QString>("paid");
        QTest::newRow("new") << OrderDetail::newOrder << false << false
                             << QStringList{t("Accept Order"), t("Decline Order"),
                                            t("Print Invoice")}
                             << false << t("Paid");
        QTest::newRow("in progress")
            << OrderDetail::inProgress << false << false
            << QStringList{t("Order Status"), t("Print Invoice")} << true << t("Paid");
        QTest::newRow("delivered") << OrderDetail::delivered << false << false
                                   << QStringList{t("Print Invoice")} << false << t("Paid");
        // The label here ends in a colon, "Order Status:", and heads a line of plain text. The
        // in-progress label above its drop-down has none, so the two must not be merged into one
        // text.
        QTest::newRow("payment incomplete")
            << OrderDetail::paymentIncomplete << false << true
            << QStringList{t("Order Status:"), t("Transaction Failed"),
                           t("No Response From Payment Gateway")}
            << false << t("UnPaid");
        QTest::newRow("declined") << OrderDetail::declined << true << false
                                  << QStringList{t("Order Status:"), t("Declined")} << false
                                  << t("UnPaid");
        // What a decline re-opens: the list's buttons win over the decline line.
        QTest::newRow("delivered after a decline")
            << OrderDetail::delivered << true << false << QStringList{t("Print Invoice")} << false
            << t("UnPaid");
        // The flag, not the section, brings up the decline line: with both flags false the
        // declined section offers no text at all and still reads paid.
        QTest::newRow("declined section without its flag")
            << OrderDetail::declined << false << false << QStringList() << false << t("Paid");
    }
    void actionArea() {
        QFETCH(OrderDetail, section);
        QFETCH(bool, orderDecline);
        QFETCH(bool, paymentDecline);
        DetailsRun run;
        OnlineViewDetailsPageM* page =
            open(run, section, detailstest::webOrder(), orderDecline, paymentDecline);
        QTEST(actionTexts(page), "actions");
        QTEST(page->findChild<kv::CustomDropDownButtonM*>() != nullptr, "statusControl");
        QTEST(shownText(page, "viewDetailsPaid"), "paid");
    }

    void tokenBadge_data() {
        // The JSON form lets a row tell the number 0 from a text, and the value null from the
        // four-letter text "null". Zero is a real token and gets its badge, while both forms of
        // null, the empty text and a missing key give none.
        QTest::addColumn<QString>("token"); // JSON; "absent" leaves the key out
        QTest::addColumn<QString>("badge");
        QTest::newRow("text") << t(R"("14")") << t("Token: 14");
        QTest::newRow("number 0") << t("0") << t("Token: 0");
        QTest::newRow("text null") << t(R"("null")") << QString();
        QTest::newRow("empty") << t(R"("")") << QString();
        QTest::newRow("null") << t("null") << QString();
        QTest::newRow("absent") << t("absent") << QString();
    }
    void tokenBadge() {
        QFETCH(QString, token);
        DetailsRun run;
        Json order = detailstest::webOrder();
        // "absent" is not valid JSON and would make Json::parse throw, so it has to be caught
        // before the parsing branch.
        if (token == u"absent")
            order.erase("token_no");
        else
            order["token_no"] = Json::parse(token.toStdString());
        QTEST(shownText(open(run, OrderDetail::newOrder, order), "viewDetailsToken"), "badge");
    }

    void paidMark_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("orderDecline");
        QTest::addColumn<bool>("paymentDecline");
        QTest::addColumn<QString>("paid");
        // The rows pin down the rule: the method must contain "Online" with that capital, and
        // neither flag may be set. "Paid Online (UPI)" passes because part of the text is enough,
        // "online" fails on its case, and one flag alone turns "Online" into "UnPaid".
        QTest::newRow("Online") << t("Online") << false << false << t("Paid");
        QTest::newRow("Online among other words")
            << t("Paid Online (UPI)") << false << false << t("Paid");
        QTest::newRow("lower case") << t("online") << false << false << t("UnPaid");
        QTest::newRow("Cash") << t("Cash") << false << false << t("UnPaid");
        QTest::newRow("Online, payment declined") << t("Online") << false << true << t("UnPaid");
        QTest::newRow("Online, order declined") << t("Online") << true << false << t("UnPaid");
    }
    void paidMark() {
        QFETCH(QString, method);
        QFETCH(bool, orderDecline);
        QFETCH(bool, paymentDecline);
        DetailsRun run;
        Json order = detailstest::webOrder();
        order["Payment_method"] = method.toStdString();
        OnlineViewDetailsPageM* page =
            open(run, OrderDetail::delivered, order, orderDecline, paymentDecline);
        QTEST(shownText(page, "viewDetailsPaid"), "paid");
    }

    // By order type: the address row, the table row and the delivery charge; and the e-mail row
    // with its divider only for an address of 6 characters or more.
    void contactRows_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QStringList>("shown"); // object names of the rows that are there
        QTest::addColumn<int>("dividers");
        QTest::newRow("delivery") << t("Home Delivery") << t("meera@example.com")
                                  << QStringList{t("viewDetailsEmail"), t("viewDetailsAddress"),
                                                 t("viewDetailsDeliveryCharges")}
                                  << 3;
        QTest::newRow("dine in") << t("Dine In") << t("ab@c.d")
                                 << QStringList{t("viewDetailsEmail"), t("viewDetailsTable")} << 3;
        QTest::newRow("take away, 5-character e-mail")
            << t("Take Away") << t("a@b.c") << QStringList() << 1;
        QTest::newRow("take away, no e-mail") << t("Take Away") << QString() << QStringList() << 1;
    }
    void contactRows() {
        QFETCH(QString, method);
        QFETCH(QString, email);
        QFETCH(QStringList, shown);
        QFETCH(int, dividers);
        DetailsRun run;
        Json order = detailstest::webOrder(method.toUtf8().constData());
        order["EmailId"] = email.toStdString();
        OnlineViewDetailsPageM* page = open(run, OrderDetail::newOrder, order);
        // Each name is checked both ways: the row must be there if the table lists it and must be
        // gone if not. The name is passed on as the failure message, since the loop would
        // otherwise not say which row was wrong.
        for (const char* name : {"viewDetailsEmail", "viewDetailsAddress", "viewDetailsTable",
                                 "viewDetailsDeliveryCharges"})
            QVERIFY2((shownChild<QWidget>(page, t(name)) != nullptr) == shown.contains(t(name)),
                     name);
        if (shown.contains(t("viewDetailsTable"))) {
            QVERIFY(visibleTexts(page).contains(t("Table Number:")));
            QCOMPARE(shownText(page, "viewDetailsTable"), t("5"));
        }
        // findChildren also returns hidden widgets, so a divider that is not wanted has to be left
        // out of the contact block, not just hidden.
        const QWidget* contact = page->findChild<QWidget*>(t("viewDetailsContact"));
        QCOMPARE(contact->findChildren<QFrame*>(t("onlineDetailsDivider")).size(), dividers);
    }

    // Deals: the deal's row, each item's veg or non-veg mark and its option lines.
    void deals() {
        DetailsRun run;
        Json order = detailstest::webOrder("Take Away");
        // The JSON library reads a braced list of name and value pairs as an object. Even the
        // single pair of "Fish Roll" needs its outer braces, or it would become an array of two
        // texts.
        order["OrderDealList"] =
            Json::array({{{"dealName", "Family Combo"},
                          {"qty", 2},
                          {"withCustomisedPrice", 199.0},
                          {"OrderItemList", Json::array({{{"itemName", "Paneer Roll"},
                                                          {"isveg", 1},
                                                          {"customdetails", "Sauce : Mint"},
                                                          {"preferences", ""}},
                                                         {{"itemName", "Chicken Roll"},
                                                          {"isveg", 0},
                                                          {"customdetails", " : "},
                                                          {"preferences", "Spice:Hot"}},
                                                         {{"itemName", "Egg Roll"}, {"isveg", "1"}},
                                                         {{"itemName", "Fish Roll"}}})}}});
        OnlineViewDetailsPageM* page = open(run, OrderDetail::delivered, order);
        const QWidget* deal = page->findChild<QWidget*>(t("viewDetailsDeal"));
        QVERIFY(deal);
        // Option lines without content leave no trace: the customdetails of " : " and the empty
        // preferences are skipped, so "Chicken Roll" is followed by "Spice:Hot" alone and "Paneer
        // Roll" by "Sauce : Mint" alone.
        QCOMPARE(visibleTexts(deal),
                 (QStringList{t("Family Combo"), t("199.0 X 2"), t("Rs. 199.0"), t("Paneer Roll"),
                              t("Sauce : Mint"), t("Chicken Roll"), t("Spice:Hot"), t("Egg Roll"),
                              t("Fish Roll")}));
        QStringList marks;
        const QList<QWidget*> pictures = deal->findChildren<QWidget*>();
        for (const QWidget* picture : pictures)
            if (picture->objectName() == u"viewDetailsVeg" ||
                picture->objectName() == u"viewDetailsNonVeg")
                marks << picture->objectName();
        // Only the number 1 earns the veg mark. "Egg Roll" carries the text "1" and "Fish Roll"
        // has no entry, and both are expected as non-veg, like the explicit 0.
        QCOMPARE(marks, (QStringList{t("viewDetailsVeg"), t("viewDetailsNonVeg"),
                                     t("viewDetailsNonVeg"), t("viewDetailsNonVeg")}));
    }

    // Entries of the wrong kind, or no order map at all, show empty or 0 values.
    void oddValues_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("totals"); // from "Total" on
        // The array in amountN leaves "Total" without a value text, so "Sub Total" follows it
        // directly, and the unreadable totalAmount becomes 0.00. The net total is a blank, the
        // currency, a blank and the amount.
        QTest::newRow("wrong kinds")
            << t(R"({"OrderId": 7, "UserName": null, "Delivery_method": 3, "Currency": "Rs.",
                    "OrderItemList": "Masala Dosa", "OrderDealList": {"dealName": "x"},
                    "FoodTaxList": "GST", "amountN": ["1"], "paymentfees": "x",
                    "totalAmount": "abc"})")
            << QStringList{t("Total"), t("Sub Total"), t("0.00"), t("Net Total"), t(" Rs. 0.00")};
        QTest::newRow("items of the wrong kind")
            << t(R"({"Currency": "Rs.", "totalAmount": 20, "amountN": "20.00",
                    "OrderItemList": [{"itemName": "Tea", "quantity": "1", "price": 20,
                    "amount": 20}, 4]})")
            << QStringList{t("Total"), t("20.00"),     t("Sub Total"),
                           t("20.00"), t("Net Total"), t(" Rs. 20.00")};
        // An array in place of the order has no currency either, so the two blanks around it meet
        // and the net total reads "  0.00", with two leading blanks.
        QTest::newRow("no map") << t("[1, 2]")
                                << QStringList{t("Total"), t("Sub Total"), t("0.00"),
                                               t("Net Total"), t("  0.00")};
    }
    void oddValues() {
        QFETCH(QString, order);
        DetailsRun run;
        OnlineViewDetailsPageM* page =
            open(run, OrderDetail::newOrder, Json::parse(order.toStdString()));
        const QStringList texts = visibleTexts(page->findChild<QWidget*>(t("viewDetailsItems")));
        // Searched from the end because the word may also occur further up in the items block;
        // everything from the last match on is the totals section.
        const qsizetype from = texts.lastIndexOf(t("Total"));
        QVERIFY(from >= 0);
        QTEST(texts.mid(from), "totals");
        // A quantity sent as text is not converted: the "Tea" row carries "1" and must show 0. An
        // order that produces no item rows passes this loop without a comparison.
        for (const QLabel* quantity : page->findChildren<QLabel*>(t("viewDetailsItemQty")))
            QCOMPARE(quantity->text(), t("0"));
    }

    void topBar_data() {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("role");
        QTest::newRow("cashier") << t("1") << t("Cashier");
        QTest::newRow("waiter") << t("2") << t("Waiter");
    }
    void topBar() {
        QFETCH(QString, userType);
        DetailsRun run;
        // Both preferences are set once the run exists and before the page is opened, so that they
        // are in place when the page is built.
        kv::AppPref::setUserType(userType);
        kv::AppPref::setShopName(t("The Very Long Name Of A Restaurant By The Lake Shore"));
        OnlineViewDetailsPageM* page = open(run, OrderDetail::newOrder, detailstest::webOrder());
        QTEST(shownText(page, "viewDetailsRole"), "role");
        QCOMPARE(shownText(page, "viewDetailsUserName"), t("asha"));
        const auto* shop = shownChild<kv::ElidedLabel>(page, t("viewDetailsShopName"));
        // The character is the single ellipsis sign, not three dots. The name is long on purpose:
        // it must be cut short and must not take more than half of the page's width.
        QVERIFY(shop->displayedText().endsWith(QChar(0x2026)));
        QVERIFY(shop->width() <= page->width() / 2);
    }

    // The page's own service is a fresh one, not the application's.
    void ownService() {
        DetailsRun run;
        OnlineViewDetailsPageM* page = open(run, OrderDetail::newOrder, detailstest::webOrder());
        // The addresses are compared, since two services with equal content would otherwise look
        // the same.
        QVERIFY(&kv::phoneOrdersService(page) != &kv::AppRegistry::get<kv::OrdersApiService>());
    }

    void back_data() {
        QTest::addColumn<bool>("systemBack");
        QTest::newRow("arrow") << false;
        QTest::newRow("system back") << true;
    }
    void back() {
        QFETCH(bool, systemBack);
        DetailsRun run;
        OnlineViewDetailsPageM* page = open(run, OrderDetail::newOrder, detailstest::webOrder());
        QCOMPARE(run.window.navigator()->depth(), 2);
        // Escape sent to the window plays the system's back key, while the arrow is clicked on the
        // page itself; both must end in the same state.
        if (systemBack)
            QTest::keyClick(run.window.widget(), Qt::Key_Escape);
        else
            QTest::mouseClick(shownChild<QPushButton>(page, t("viewDetailsBack")), Qt::LeftButton);
        // Checked without waiting, so the route has to leave the stack during the click or key
        // press itself, not in some later turn of the event loop.
        QCOMPARE(run.window.navigator()->depth(), 1);
        QCOMPARE(run.topWidget(), run.listPage);
    }

    // A dialog over the page keeps the system back from closing the page under it.
    void systemBackUnderADialog() {
        DetailsRun run;
        // The guarded pointer turns null if the page is destroyed, which makes the later check
        // meaningful where a plain pointer would stay set.
        QPointer<OnlineViewDetailsPageM> page(
            open(run, OrderDetail::newOrder, detailstest::webOrder()));
        auto* dialog = new QWidget;
        dialog->resize(200, 100);
        run.window.navigator()->push(dialog, kv::RouteKind::Dialog, true);
        run.settle();
        QTest::keyClick(run.window.widget(), Qt::Key_Escape);
        run.settle();
        QVERIFY(page);
        // The page must still be route 1. Whether the dialog closed on the key press is left open
        // here.
        QCOMPARE(run.window.navigator()->routes().at(1)->widget(), page.data());
    }

    void printInvoice() {
        DetailsRun run;
        run.savePrinter();
        OnlineViewDetailsPageM* page = open(run, OrderDetail::delivered, detailstest::webOrder());
        QTest::mouseClick(shownChild<QPushButton>(page, t("viewDetailsPrintInvoice")),
                          Qt::LeftButton);
        // Waiting for the connection to close ensures the ticket has arrived in full before its
        // text is read.
        QVERIFY(run.printer.waitForClosed(1));
        QCOMPARE(run.printer.connections().size(), 1);
        const QString bill = run.tickets().at(0);
        QVERIFY(bill.contains(t("Net Total")));
        QVERIFY(!bill.contains(t("KOT")));
        QCOMPARE(run.window.navigator()->depth(), 2);
    }

    void callLink_data() {
        QTest::addColumn<QString>("mobile"); // JSON
        QTest::addColumn<QString>("link");
        // Blanks and dashes go and a plus sign is put in front: "44 123-45" becomes 4412345 and
        // then tel:+4412345.
        QTest::newRow("blanks and dashes") << t("\"44 123-45\"") << t("tel:+4412345");
        // A JSON number works like a text. This one is larger than a 32-bit int can hold, so
        // reading it as int would spoil the link.
        QTest::newRow("a number") << t("9811111111") << t("tel:+9811111111");
        // Of "1?x=y#z" only the 1 and the # are kept. The # is written as %23, because a bare one
        // would start a fragment and cut the number short.
        QTest::newRow("no query or fragment") << t("\"1?x=y#z\"") << t("tel:+1%23");
    }
    void callLink() {
        QFETCH(QString, mobile);
        DetailsRun run;
        RecordingLauncher launcher;
        Json order = detailstest::webOrder();
        order["MobileNo"] = Json::parse(mobile.toStdString());
        OnlineViewDetailsPageM* page = open(run, OrderDetail::newOrder, order);
        QTest::mouseClick(shownChild<QPushButton>(page, t("viewDetailsCall")), Qt::LeftButton);
        QCOMPARE(launcher.opened.size(), 1);
        const QUrl link = launcher.opened.at(0);
        QTEST(link.toString(QUrl::FullyEncoded), "link");
        QVERIFY(!link.hasQuery());
        QVERIFY(!link.hasFragment());
    }

    void emailLink_data() {
        QTest::addColumn<bool>("openable");
        QTest::newRow("opens") << true;
        QTest::newRow("cannot be opened") << false;
    }
    void emailLink() {
        QFETCH(bool, openable);
        DetailsRun run;
        RecordingLauncher launcher;
        launcher.openable = openable;
        OnlineViewDetailsPageM* page = open(run, OrderDetail::newOrder, detailstest::webOrder());
        // The expected warning has to be announced before the click that causes it. It also works
        // as a check: Qt Test fails the test if the message never comes.
        if (!openable) QTest::ignoreMessage(QtWarningMsg, "Could not launch the e-mail link");
        QTest::mouseClick(shownChild<QPushButton>(page, t("viewDetailsEmailButton")),
                          Qt::LeftButton);
        QCOMPARE(launcher.asked, QList<QUrl>{QUrl(t("mailto:meera@example.com"))});
        QCOMPARE(launcher.opened.size(), openable ? 1 : 0);
        run.settle();
        QCOMPARE(run.window.navigator()->depth(), 2);
        // A link that cannot be opened is only logged; the page stays open and the user sees no
        // toast.
        QCOMPARE(run.takeToasts(), QStringList());
    }

    // Accept: the approve request, one KOT, the page replaced by the in-progress view with the
    // service's message over it; back then leads to the page below, not to the new order.
    void acceptReplacesThePage() {
        DetailsRun run;
        run.savePrinter();
        // The service must know the order, or it would have nothing to move to its in-progress
        // list; the page works from the copy handed to it.
        run.service->addWebOrder(detailstest::webOrder());
        OnlineViewDetailsPageM* page = open(run, OrderDetail::newOrder, detailstest::webOrder());
        QPointer<OnlineViewDetailsPageM> first(page);
        QTest::mouseClick(shownChild<QPushButton>(page, t("viewDetailsAccept")), Qt::LeftButton);
        QVERIFY(confirmAccept(run));
        QTRY_COMPARE(run.fixture.backend->requestsTo(kApprovePath).size(), 1);
        QTRY_VERIFY(visibleTexts(run.window.widget()).contains(t("Order Approved Successfully")));
        QVERIFY(visibleTexts(run.window.widget()).contains(t("Kavrello Restaurant Manager")));
        // The three routes are the list page, the in-progress view that took the place of the
        // first page, and the message on top. A depth of 4 would mean the view was pushed over the
        // old page instead of replacing it.
        QCOMPARE(run.window.navigator()->depth(), 3);
        OnlineViewDetailsPageM* next = pageAt(run, 1);
        QVERIFY(next && next != first);
        QCOMPARE(next->orderDetail(), OrderDetail::inProgress);
        QVERIFY(!next->isOrderDecline() && !next->isPaymentDecline());
        QCOMPARE(run.service->inProgressOrders().size(), 1);
        // The old page may outlive its removal from the stack for a few turns of the event loop,
        // so its destruction is waited for.
        QTRY_VERIFY(!first);

        QVERIFY(run.printer.waitForClosed(1));
        QCOMPARE(run.printer.connections().size(), 1);
        const QString kot = run.tickets().at(0);
        QVERIFY(kot.contains(t("KOT")));
        QVERIFY(kot.contains(t("7001")));

        run.window.navigator()->pop(); // the message
        QTest::mouseClick(shownChild<QPushButton>(next, t("viewDetailsBack")), Qt::LeftButton);
        QCOMPARE(run.window.navigator()->depth(), 1);
        QCOMPARE(run.topWidget(), run.listPage);
    }

    // An accept the service does not confirm leaves the page as it was: no message, no KOT
    // (the next ticket the printer sees is the bill asked for afterwards).
    void failedAcceptLeavesThePage() {
        DetailsRun run;
        run.savePrinter();
        // Queued before the click, so that the approve request finds the 500 waiting for it.
        run.fixture.backend->queueAnswer(kApprovePath, kvtest::Answer::withStatus(500));
        OnlineViewDetailsPageM* page = open(run, OrderDetail::newOrder, detailstest::webOrder());
        QTest::mouseClick(shownChild<QPushButton>(page, t("viewDetailsAccept")), Qt::LeftButton);
        QVERIFY(confirmAccept(run));
        QTRY_COMPARE(run.fixture.backend->requestsTo(kApprovePath).size(), 1);
        // A recorded request does not mean its answer has been handled. The progress dialog being
        // gone or hidden marks that point, and only then does it prove something that the page is
        // unchanged.
        QTRY_VERIFY(!run.window.widget()->findChild<CustomProgressDialog*>() ||
                    !run.window.widget()->findChild<CustomProgressDialog*>()->isVisible());
        QCOMPARE(run.window.navigator()->depth(), 2);
        QCOMPARE(run.topWidget(), page);
        QVERIFY(!visibleTexts(run.window.widget()).contains(t("Kavrello Restaurant Manager")));
        QTest::mouseClick(shownChild<QPushButton>(page, t("viewDetailsPrintInvoice")),
                          Qt::LeftButton);
        QVERIFY(run.printer.waitForClosed(1));
        QVERIFY(!run.tickets().at(0).contains(t("KOT")));
    }

    // Decline: the reason reaches the service and the page gives way to the delivered view of
    // the declined order, which offers only the invoice and reads unpaid.
    void declineShowsTheDeliveredView() {
        DetailsRun run;
        run.service->addWebOrder(detailstest::webOrder());
        OnlineViewDetailsPageM* page = open(run, OrderDetail::newOrder, detailstest::webOrder());
        QTest::mouseClick(shownChild<QPushButton>(page, t("viewDetailsDecline")), Qt::LeftButton);
        QVERIFY(confirmDecline(run, t("item not available")));
        QTRY_VERIFY(visibleTexts(run.window.widget()).contains(t("Order Declined Successfully")));
        QCOMPARE(run.service->declinedOrders().size(), 1);
        // The empty default turns a missing reason into a failed comparison instead of an
        // exception.
        QCOMPARE(run.service->declinedOrders().at(0).value("Reason", std::string()),
                 std::string("item not available"));
        OnlineViewDetailsPageM* next = pageAt(run, 1);
        QVERIFY(next && next != page);
        QCOMPARE(next->orderDetail(), OrderDetail::delivered);
        QVERIFY(next->isOrderDecline());
        QCOMPARE(actionTexts(next), QStringList{t("Print Invoice")});
        QCOMPARE(shownText(next, "viewDetailsPaid"), t("UnPaid"));
    }

    // Each section scrolled to its action area; the new order also from the top.
    void snapshots_data() {
        QTest::addColumn<OrderDetail>("section");
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("atEnd");
        QTest::addColumn<int>("direction");
        struct Shot {
            const char* name;
            OrderDetail section;
            const char* method;
            bool atEnd;
        };
        // Six shots in two directions make 12 rows. The tag of a row is also the name its picture
        // is saved under, so renaming a shot renames its snapshots.
        const Shot shots[] = {
            {"new_top", OrderDetail::newOrder, "Home Delivery", false},
            {"new", OrderDetail::newOrder, "Home Delivery", true},
            {"in_progress", OrderDetail::inProgress, "Dine In", true},
            {"delivered", OrderDetail::delivered, "Take Away", true},
            {"payment_incomplete", OrderDetail::paymentIncomplete, "Home Delivery", true},
            {"declined", OrderDetail::declined, "Take Away", true}};
        for (const Shot& shot : shots)
            for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
                const QString tag = kvtest::snapshotName(
                    t("view_details_page_phone_") + t(shot.name), kvtest::phoneWindow, direction);
                QTest::newRow(tag.toUtf8().constData())
                    << shot.section << t(shot.method) << shot.atEnd << int(direction);
            }
    }
    void snapshots() {
        QFETCH(OrderDetail, section);
        QFETCH(QString, method);
        QFETCH(bool, atEnd);
        QFETCH(int, direction);
        DetailsRun run;
        Json order = detailstest::webOrder(method.toUtf8().constData());
        // Only the delivered picture gets a deal, with one veg and one non-veg item, so that the
        // deal's layout is covered too.
        if (section == OrderDetail::delivered)
            order["OrderDealList"] = Json::array(
                {{{"dealName", "Family Combo"},
                  {"qty", 1},
                  {"withCustomisedPrice", 199.0},
                  {"OrderItemList", Json::array({{{"itemName", "Paneer Roll"}, {"isveg", 1}},
                                                 {{"itemName", "Chicken Roll"},
                                                  {"isveg", 0},
                                                  {"preferences", "Spice:Hot"}}})}}});
        // The flags follow from the section, because the decline and payment lines are drawn from
        // the flags and would otherwise be missing from those two pictures.
        OnlineViewDetailsPageM* page =
            open(run, section, order, section == OrderDetail::declined,
                 section == OrderDetail::paymentIncomplete, Qt::LayoutDirection(direction));
        if (atEnd) {
            auto* body = page->findChild<QScrollArea*>(t("viewDetailsBody"));
            // The scroll bar's maximum is known only after the page has been laid out, which
            // open() has seen to by settling; before that the jump could stop short.
            body->verticalScrollBar()->setValue(body->verticalScrollBar()->maximum());
        }
        QVERIFY(
            kvtest::saveSnapshot(run.window.widget(), QString::fromUtf8(QTest::currentDataTag())));
    }
};

// Creates the QApplication the widgets need and runs the private slots as tests. The moc file is
// included below it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(OnlineViewDetailsPageMTest)
#include "online_view_details_page_m_test.moc"
