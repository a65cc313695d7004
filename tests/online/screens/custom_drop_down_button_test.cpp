// The status control of an in-progress web order, desktop and phone: the stage it shows, the
// stages it offers, the change each one sends to the local order service, the bill printed at
// the tap, what a failed change puts back, and the phone details page's delivered view.
#include "harness/task_wait.h"
#include "local_backend/demo_shop.h"
#include "online/online_ordering_provider.h"
#include "online/screens/custom_drop_down_button_m.h"
#include "online/screens/online_view_details_page_m.h"
#include "online/screens/orders_service_scope.h"
#include "online_cards_fixture.h"
#include "support/printed_tickets.h"

#include <QPushButton>

using onlinetest::Json;
using onlinetest::OnlineScreens;
using onlinetest::t;

namespace {

// How the back end treats the change a row sends: its normal answer, a status 500, or no
// connection at all.
enum class StageAnswer { message, failure, unreachable };

// Builds web order 5001 with the given delivery method and status, the two values that decide the
// label, highlight and options the control starts with.
Json dropDownOrder(const char* method, int status) {
    Json order = kvtest::demoWebOrder(5001);
    order["Delivery_method"] = method;
    order["orderstatus"] = status;
    // What the online bill reads besides the demo order's keys.
    order["discount"] = "0";
    // The amounts agree with one another: the single item's 240.0 matches this text, and the total
    // below is 252. Some keys hold text and others numbers, so keep each key's type when changing
    // a value.
    order["amountN"] = "240";
    order["paymentfees"] = 0;
    order["chargesN"] = "0";
    order["totalAmountN"] = "252";
    order["OrderItemList"][0]["amount"] = 240.0;
    return order;
}

// The order waits in the service's in-progress list, as an accepted one does.
void dropDownAccepted(OnlineScreens& run, const Json& order) {
    // The order must be known to the service before it can be accepted, and accepted before the
    // control can move it to a later stage. The provider used for this is a local one, so the
    // registry's own provider takes no part in the setup.
    run.service->addWebOrder(order);
    kv::OnlineOrderingProvider lists;
    // The ready time is passed already form-encoded, in the form the accept dialog answers with. A
    // non-empty answer is taken as proof that the acceptance went through.
    QVERIFY(!kvtest::waitForTask(lists.acceptOrder(t("5001"), t("9%3A5+14+Feb+2024"))).isEmpty());
    // Forgets the acceptance request, so that whatever the tests read afterwards was caused by the
    // control.
    run.backend().clearRequests();
}

// Texts of the open list's rows in the order findChildren gives them. The result is empty when no
// list is visible, so a list that failed to open shows up as a mismatch.
QStringList dropDownShownOptions(OnlineScreens& run) {
    QStringList texts;
    QWidget* list = run.shown("orderStatusOptions");
    if (!list) return texts;
    for (auto* row : list->findChildren<QPushButton*>(t("orderStatusOption")))
        texts << row->text();
    return texts;
}

// Taps the row whose text equals the option exactly. False means that the list is not open or has
// no such row, which callers check with QVERIFY.
bool dropDownChoose(OnlineScreens& run, const QString& option) {
    QWidget* list = run.shown("orderStatusOptions");
    if (!list) return false;
    for (auto* row : list->findChildren<QPushButton*>(t("orderStatusOption"))) {
        if (row->text() != option) continue;
        QTest::mouseClick(row, Qt::LeftButton);
        run.settle();
        // Leaves the loop straight after the tap: choosing closes the list, so the remaining row
        // pointers must not be used any more.
        return true;
    }
    return false;
}

} // namespace

// Lets the test table carry the enum as a column. The macro specialises a Qt template and
// therefore has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(StageAnswer)

class CustomDropDownButtonTest : public QObject {
    Q_OBJECT

    kv::OrderStatusDropDown* place(OnlineScreens& run, bool phone, const Json& order) {
        // The two arms of the conditional have different pointer types. Casting one to the shared
        // base lets the other convert to it; without the cast the expression would not compile.
        // The phone control's second argument is false here and true in detailsPageDelivered,
        // where a delivered order replaces the page.
        kv::OrderStatusDropDown* control =
            phone
                ? static_cast<kv::OrderStatusDropDown*>(new kv::CustomDropDownButtonM(order, false))
                : new kv::CustomDropDownButton(order);
        // Adding the control to the layout makes the page its parent, so the caller must not
        // delete it. The layout exists only after run.show(), which therefore has to come first.
        // The alignment keeps the control from being stretched over the page.
        run.pageLayout->addWidget(control, 0, Qt::AlignLeft | Qt::AlignTop);
        run.settle();
        return control;
    }

private slots:
    void initTestCase() { KitFonts::install(); }

    // The same status reads differently by delivery method: 5 is a plain "Order Preparing" for
    // take away, but an orange "Picked up by Driver" for home delivery.
    void shown_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QStringList>("options");
        const QColor green = kv::OrderStatusDropDown::greenHighlight();
        const QColor orange = kv::OrderStatusDropDown::orangeHighlight();
        const QStringList takeAway{t("Order Preparing"), t("Ready for Pickup"), t("Picked up")};
        const QStringList delivery{t("Order Preparing"), t("Ready to Deliver"),
                                   t("Picked up by Driver"), t("Delivered")};
        // The green in this row is a filler, since the colour is compared for highlighted rows
        // alone.
        QTest::newRow("take away, 5: plain")
            << false << t("Take Away") << 5 << t("Order Preparing") << false << green << takeAway;
        // The label comes from the status and need not be one of the options: dine in at 100 shows
        // "Ready for Pickup", while its list offers just preparing and delivered.
        QTest::newRow("dine in, 100")
            << true << t("Dine In") << 100 << t("Ready for Pickup") << true << green
            << QStringList{t("Order Preparing"), t("Order Delivered")};
        QTest::newRow("home delivery, 5: orange")
            << false << t("Home Delivery") << 5 << t("Picked up by Driver") << true << orange
            << delivery;
        QTest::newRow("home delivery, 100") << true << t("Home Delivery") << 100
                                            << t("Ready to Deliver") << true << green << delivery;
    }
    void shown() {
        QFETCH(bool, phone);
        QFETCH(QString, method);
        QFETCH(int, status);
        QFETCH(bool, highlighted);
        OnlineScreens run;
        run.show(phone ? kvtest::phoneWindow : kvtest::desktopWindow);
        // The pointer from constData() belongs to a temporary that lives until the end of this
        // full statement, long enough for dropDownOrder to copy the text into the order.
        kv::OrderStatusDropDown* control =
            place(run, phone, dropDownOrder(method.toUtf8().constData(), status));
        QTEST(run.textOf("customDropDownButtonLabel"), "label");
        QCOMPARE(control->isHighlighted(), highlighted);
        if (highlighted) QTEST(control->highlightColour(), "colour");
        QTest::mouseClick(control, Qt::LeftButton);
        run.settle();
        QTEST(dropDownShownOptions(run), "options");
    }

    // Each row names a starting order, the option tapped and the back end's answer, then
    // everything that must follow. An empty message means that no answer dialog may appear, which
    // also selects the branch choices() takes.
    void choices_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("option");
        QTest::addColumn<StageAnswer>("answer");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("label"); // once everything is done
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<QStringList>("toasts");
        // The expected requests in the form OnlineScreens::actions() gives them: last path part,
        // "?", raw query. Ready sends status 100 through its own call, while delivering and
        // dispatching use other calls with an empty ready_time.
        const QString ready = t("ChangeOrderStatusForDriver?OrderID=5001&status=100");
        const QString deliver = t("Order_DeliverWD?OrderID=5001&ready_time=");
        const QString dispatch = t("Order_DispatchWD?OrderID=5001&ready_time=");
        const QString changed = t("Order Status Changed Successfully");
        const QString delivered = t("Order Delivered Successfully");
        const QStringList bill{t("bill 5001 paid")};
        const QStringList none;
        const auto ok = StageAnswer::message;
        QTest::newRow("take away: ready")
            << false << t("Take Away") << 2 << t("Ready for Pickup") << ok << QStringList{ready}
            << none << changed << t("Ready for Pickup") << true << none;
        // Being picked up ends a take-away order, so it goes out as a delivery and prints the
        // bill. The label stays on the choice but loses its highlight.
        QTest::newRow("take away: picked up is delivered, with the bill")
            << true << t("Take Away") << 2 << t("Picked up") << ok << QStringList{deliver} << bill
            << delivered << t("Picked up") << false << none;
        QTest::newRow("home delivery: picked up by the driver")
            << false << t("Home Delivery") << 2 << t("Picked up by Driver") << ok
            << QStringList{dispatch} << none << changed << t("Picked up by Driver") << true << none;
        // This order starts at status 100 with the derived label "Ready to Deliver". Even after a
        // successful delivery the control returns to that label, unlike the rows starting at 2,
        // which keep the chosen one.
        QTest::newRow("read as ready: the derived label comes back")
            << true << t("Home Delivery") << 100 << t("Delivered") << ok << QStringList{deliver}
            << bill << delivered << t("Ready to Deliver") << true << none;
        QTest::newRow("dine in: delivered")
            << false << t("Dine In") << 2 << t("Order Delivered") << ok << QStringList{deliver}
            << bill << delivered << t("Order Delivered") << false << none;
        // Choosing the first stage sends no request and opens no dialog. The label also stays on
        // "Picked up by Driver", derived from status 5, and does not turn to the option tapped.
        QTest::newRow("order preparing sends nothing")
            << false << t("Home Delivery") << 5 << t("Order Preparing") << ok << none << none
            << QString() << t("Picked up by Driver") << true << none;
        QTest::newRow("refused: the label before the choice")
            << false << t("Take Away") << 2 << t("Ready for Pickup") << StageAnswer::failure
            << QStringList{ready} << none << QString() << t("Order Preparing") << false << none;
        // The bill is printed at the tap, before the answer is known, so the failure puts the
        // label back but cannot take the bill back.
        QTest::newRow("refused: the bill is out all the same")
            << true << t("Dine In") << 2 << t("Order Delivered") << StageAnswer::failure
            << QStringList{deliver} << bill << QString() << t("Order Preparing") << false << none;
        // The connection is refused, so the back end records no request. The user gets a toast in
        // place of a dialog, and the earlier label returns.
        QTest::newRow("unreachable")
            << false << t("Home Delivery") << 2 << t("Ready to Deliver") << StageAnswer::unreachable
            << none << none << QString() << t("Order Preparing") << false
            << QStringList{t("Check Internet Connection!")};
    }
    void choices() {
        QFETCH(bool, phone);
        QFETCH(QString, method);
        QFETCH(int, status);
        QFETCH(QString, option);
        QFETCH(StageAnswer, answer);
        QFETCH(QString, message);
        OnlineScreens run;
        // Attached before the control is tapped, so that a bill printed at the tap is in the log.
        kvtest::PrintedTickets printer(run.printer(), 5);
        run.show(phone ? kvtest::phoneWindow : kvtest::desktopWindow);
        const Json order = dropDownOrder(method.toUtf8().constData(), status);
        // Accepting needs a working back end, so it has to happen before the failing answers or
        // the refused connection are set up below.
        dropDownAccepted(run, order);
        kv::OrderStatusDropDown* control = place(run, phone, order);
        if (answer == StageAnswer::failure) {
            // All three calls are made to fail, so a row need not say which of them its option
            // uses.
            for (const char* path :
                 {"ChangeOrderStatusForDriver", "Order_DeliverWD", "Order_DispatchWD"})
                run.backend().setAnswer(t("/api/KavrelloRMS/") + t(path),
                                        kvtest::Answer::withStatus(500));
        }
        if (answer == StageAnswer::unreachable) kvtest::OnlineTestFixture::refuseFirstBackend();

        QTest::mouseClick(control, Qt::LeftButton);
        run.settle();
        QVERIFY(dropDownChoose(run, option));
        // The list is already gone at this point, whatever the back end is going to answer.
        QVERIFY(!run.shown("orderStatusOptions"));
        if (!message.isEmpty()) {
            // The dialog appears after a round trip to the local back end, which takes several
            // turns of the event loop, hence a wait and not a single settle.
            QVERIFY(run.settleUntil([&] { return run.shown("customAlertDialog") != nullptr; }));
            QCOMPARE(run.textOf("customAlertDialogTitle"), t("Kavrello Restaurant Manager"));
            QCOMPARE(run.textOf("customAlertDialogMessage"), message);
            // Both lists are fetched again: the delivered ones of today and those in progress.
            QVERIFY(run.settleUntil([&] { return run.listFetches().size() >= 2; }));
            // The wait above accepts two or more fetches; this exact count is what catches a
            // superfluous third.
            QCOMPARE(run.listFetches().size(), 2);
            // The date after the prefix is the current day, so just the beginning can be compared.
            QVERIFY(run.listFetches().at(0).startsWith(t("delivered ")));
            QCOMPARE(run.listFetches().at(1), t("inProgress"));
        } else {
            // With no dialog to wait for, the end of the work is recognised by the progress bar
            // being gone. The extra settle then gives a wrongly started list fetch or dialog the
            // chance to show itself.
            QVERIFY(run.settleUntil([&] { return !run.shown("customProgressBar"); }));
            run.settle();
            QCOMPARE(run.listFetches(), QStringList{});
            QVERIFY(!run.shown("customAlertDialog"));
        }
        QTEST(run.actions(), "requests");
        QTEST(printer.log(), "printed");
        // Both the control's state and the text drawn on screen are compared, so a label put back
        // in one but not the other is noticed.
        QTEST(control->label(), "label");
        QTEST(run.textOf("customDropDownButtonLabel"), "label");
        QTEST(control->isHighlighted(), "highlighted");
        QTEST(run.takeToasts(), "toasts");
    }

    // Going back or a tap outside the list changes nothing and sends nothing.
    void dismissed_data() {
        QTest::addColumn<bool>("back");
        QTest::newRow("back") << true;
        QTest::newRow("tap outside") << false;
    }
    void dismissed() {
        QFETCH(bool, back);
        OnlineScreens run;
        run.show();
        // Status 5 on a home delivery gives a derived label with a highlight, so losing either on
        // dismissal would be seen. The order is not accepted first, because no request is
        // expected.
        kv::OrderStatusDropDown* control = place(run, false, dropDownOrder("Home Delivery", 5));
        QTest::mouseClick(control, Qt::LeftButton);
        run.settle();
        QVERIFY(run.shown("orderStatusOptions"));
        if (back)
            QVERIFY(run.window.navigator()->pop());
        else
            run.tapOutside();
        run.settle();
        QVERIFY(!run.shown("orderStatusOptions"));
        QVERIFY(!run.shown("customProgressBar"));
        QCOMPARE(control->label(), t("Picked up by Driver"));
        QVERIFY(control->isHighlighted());
        // Counts every recorded request, list fetches included, which actions() would leave out.
        QCOMPARE(run.net.backend->requests().size(), 0);
    }

    // On the phone details page (its own service) a delivered change shows the order's
    // delivered view in place of the page, and the lists are not fetched again.
    void detailsPageDelivered() {
        OnlineScreens run;
        run.show(kvtest::phoneWindow);
        const Json order = dropDownOrder("Take Away", 2);
        dropDownAccepted(run, order);
        auto* details = new QWidget;
        auto* own = new kv::OrdersApiService;
        // The page gets a service of its own before the control is created inside it. The check on
        // phoneOrdersService below proves that the control finds this one and not the registry's.
        kv::setOrdersServiceScope(details, own);
        auto* control = new kv::CustomDropDownButtonM(order, true, details);
        run.window.navigator()->push(details);
        run.settle();
        QCOMPARE(&kv::phoneOrdersService(control), own);
        QTest::mouseClick(control, Qt::LeftButton);
        run.settle();
        QVERIFY(dropDownChoose(run, t("Picked up")));
        QVERIFY(run.settleUntil([&] { return run.shown("customAlertDialog") != nullptr; }));
        QCOMPARE(run.textOf("customAlertDialogMessage"), t("Order Delivered Successfully"));
        // Before the choice the stack held the test page and the details page. A depth of 3 shows
        // that the delivered view replaced the details page; pushed on top of it, the depth would
        // be 4.
        QCOMPARE(run.window.navigator()->depth(),
                 3); // the test page, the delivered view, the answer
        // Route 0 is the test page, so 1 is the place the details page had. The cast gives null
        // for any other kind of page, which is checked before the pointer is used.
        auto* delivered = qobject_cast<kv::OnlineViewDetailsPageM*>(
            run.window.navigator()->routes().at(1)->widget());
        QVERIFY(delivered);
        QCOMPARE(delivered->orderDetail(), kv::OrderDetail::delivered);
        QVERIFY(delivered->order() == order);
        QVERIFY(!delivered->isOrderDecline() && !delivered->isPaymentDecline());
        // Gives a late list fetch time to reach the back end before the test claims there was
        // none.
        run.settle();
        QCOMPARE(run.listFetches(), QStringList{});
        QCOMPARE(run.actions(), QStringList{t("Order_DeliverWD?OrderID=5001&ready_time=")});
    }

    void snapshots_data() { kvtest::addSnapshotRows({t("order_status_options")}); }
    void snapshots() {
        QFETCH(QSize, size);
        QFETCH(int, direction);
        OnlineScreens run;
        run.show(size, Qt::LayoutDirection(direction));
        // Widths below 600 get the phone control, so the picture matches the window it is taken
        // in.
        kv::OrderStatusDropDown* control =
            place(run, size.width() < 600, dropDownOrder("Home Delivery", 2));
        QTest::mouseClick(control, Qt::LeftButton);
        run.settle();
        // Taken while the list is open; the row's tag names the picture. The tap afterwards closes
        // the list before the window is torn down.
        QVERIFY(kvtest::saveSnapshot(run.window.widget(), t(QTest::currentDataTag())));
        run.tapOutside();
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(CustomDropDownButtonTest)
#include "custom_drop_down_button_test.moc"
