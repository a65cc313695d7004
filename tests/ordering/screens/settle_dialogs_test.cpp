// The settle dialogs as a cashier drives them: the amount-paid keypad and where it leads, the two
// change dialogs, the order-completed dialog's tiles; and their pictures at desktop and phone
// width, in English and Arabic.
#include "checkout_fixture.h"

#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_pages.h"
#include "support/printed_tickets.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace checkouttest;
using kv::AppPref;
using kv::CustomAlertDialog;

namespace {

// Each test builds its own run, so order numbers, tickets and cart start afresh. The base class is
// constructed before the members, which is what lets the ticket reader be initialised from its
// printer().
struct SettleDialogsRun : Checkout {
    // Handed out with a post-increment: the first order stored in a run is 501, the next 502. The
    // tests rely on that first number.
    int nextOrderNumber = 501;
    // The shop's printer; what the dialogs print is read off its tickets.
    kvtest::PrintedTickets tickets{printer()};
    SettleDialogsRun() {
        // The lambda captures this run, so the hub may ask for numbers only while the run is
        // alive.
        hub().setOrderIdSource([this] { return nextOrderNumber++; });
        // Offline: no upload leaves the machine.
        general().checkNetwork();
        connectivity->deliver(t("none"));
    }

    // The dialog of that name now showing, or null.
    QWidget* dialog(const char* name) const {
        // A panel can still be in the window's tree after it was hidden, so the name alone is not
        // enough. With the visibility test, null means "not on screen", whether the dialog was
        // closed or was never opened.
        for (auto* panel : window()->findChildren<kv::AlertDialogPanel*>())
            if (panel->isVisible() && panel->objectName() == QLatin1String(name)) return panel;
        return nullptr;
    }
    // Counts what is on screen whatever its name. The tests use it beside dialog() to show that
    // one dialog took the place of another instead of lying on top of it.
    int openDialogs() const {
        int count = 0;
        for (auto* panel : window()->findChildren<kv::AlertDialogPanel*>())
            if (panel->isVisible()) ++count;
        return count;
    }
    // A null dialog gives a null child, so a dialog that failed to open shows up in click() as a
    // failed check with the button's name and not as a crash. Callers that read the result
    // directly need the dialog to be there.
    template <typename T> T* in(QWidget* dialog, const char* name) const {
        return dialog ? dialog->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    // Looks for QAbstractButton so that push buttons and tool buttons both work. QVERIFY2 returns
    // only from this helper: after a failure the calling test runs on to its next check. settle()
    // comes last so that the caller sees the state the click led to.
    void click(QWidget* dialog, const char* name) {
        auto* button = in<QAbstractButton>(dialog, name);
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
};

} // namespace

class SettleDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test, so every dialog here is laid out with the kit's fonts.
    void initTestCase() { KitFonts::install(); }

    // Keys append without limit, typing stops at four digits; backspace, "C" and the title.
    void keypadKeysAndTyping() {
        SettleDialogsRun run;
        run.show();
        AppPref::setOrderTotalAmount(t("250.0"));
        // The CustomAlertDialog is a temporary and is gone when this statement ends, while the
        // keypad stays open and working. A named holder is needed only where a test reads the last
        // order back from it.
        CustomAlertDialog().showBillSettleAlertDialog(run.page, t("250.0"));
        QWidget* keypad = run.dialog("billSettleAlertDialog");
        QVERIFY(keypad);
        QCOMPARE(run.in<QLabel>(keypad, "settleKeypadTitle")->text(), t("Due: Rs.250.00"));
        auto* amount = run.in<QLineEdit>(keypad, "settleKeypadAmount");
        QCOMPARE(amount->placeholderText(), t("Enter amount paid by customer"));

        // The letter is refused and the fifth digit has no room: of "12a345" the field takes 1, 2,
        // 3 and 4.
        QTest::keyClicks(amount, t("12a345"));
        QCOMPARE(amount->text(), t("1234"));
        // The field and the hub's controller must hold the same text, since other tests set the
        // amount through the hub and read it in the field.
        QCOMPARE(run.hub().keypadController().text(), t("1234"));
        run.click(keypad, "settleKeypadClear");
        QCOMPARE(amount->text(), QString());

        // Five keys give 12340, one digit more than typing allows, so the limit belongs to the
        // keyboard and not to the amount itself.
        for (const char* key : {"settleKeypadKey1", "settleKeypadKey2", "settleKeypadKey3",
                                "settleKeypadKey4", "settleKeypadKey0"})
            run.click(keypad, key);
        QCOMPARE(amount->text(), t("12340"));
        QCOMPARE(run.hub().keypadController().text(), t("12340"));
        // Backspace takes one digit off the end, 12340 to 1234, also when the text is longer than
        // typing could make it.
        run.click(keypad, "settleKeypadBackspace");
        QCOMPARE(amount->text(), t("1234"));

        run.click(keypad, "settleKeypadClear");
        run.click(keypad, "settleKeypadKey7");
        run.click(keypad, "settleKeypadKey5");
        run.click(keypad, "settleKeypadBackspace");
        QCOMPARE(amount->text(), t("7"));
        // Taking away the last digit leaves an empty text, not a "0"; the keypad treats empty as
        // "no amount typed".
        run.click(keypad, "settleKeypadBackspace");
        QCOMPARE(amount->text(), QString());
    }

    // "Settle" leads to the quick settle only for a new non-delivery cart with an amount typed.
    void keypadLeadsOn_data() {
        // "shown" has two meanings: for the two change dialogs it is the change text, and for a
        // row that stays on the keypad it is the amount still in the field.
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("earlierKots");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("shown");
        // 500 paid for 250.0 gives 250.00 back. This row and the next are the only ones that meet
        // all the conditions for the quick settle.
        QTest::newRow("new take-away, 500 for 250")
            << t("Take Away") << false << t("500") << t("250.0") << t("quickSettleAlertDialog")
            << t("Rs. 250.00");
        // Change of 0.00 does not matter to the choice: an amount was typed, so the quick settle
        // opens.
        QTest::newRow("exact amount") << t("Take Away") << false << t("250") << t("250.0")
                                      << t("quickSettleAlertDialog") << t("Rs. 0.00");
        // An empty amount counts as paid exactly. The change is 0.00, not 250 too little, and
        // there is no toast.
        QTest::newRow("new take-away, empty amount")
            << t("Take Away") << false << QString() << t("250.0") << t("amountToPayAlertDialog")
            << t("Rs. 0.00");
        // 300 less 250.5 is 49.50. The cart is as new as the first row's; only the delivery method
        // turns it away from the quick settle.
        QTest::newRow("delivery cart") << t("Home Delivery") << false << t("300") << t("250.5")
                                       << t("amountToPayAlertDialog") << t("Rs. 49.50");
        // 250 less 249.5 is 0.50, so half units must survive the subtraction. The earlier KOT
        // alone decides the dialog here, as the method is still take-away.
        QTest::newRow("open order, half back") << t("Take Away") << true << t("250") << t("249.5")
                                               << t("amountToPayAlertDialog") << t("Rs. 0.50");
        QTest::newRow("table with KOTs") << t("Dine In") << true << t("300") << t("250.0")
                                         << t("amountToPayAlertDialog") << t("Rs. 50.00");
        // One unit below the total is refused, where the exact amount two rows' worth of cases
        // above is accepted: the comparison lets equality through.
        QTest::newRow("one short") << t("Take Away") << false << t("249") << t("250.0")
                                   << t("billSettleAlertDialog") << t("249");
    }
    void keypadLeadsOn() {
        QFETCH(QString, method);
        QFETCH(bool, earlierKots);
        QFETCH(QString, amount);
        QFETCH(QString, total);
        QFETCH(QString, next);
        QFETCH(QString, shown);

        SettleDialogsRun run;
        run.show();
        run.hub().updateSelectedOrderMethod(method);
        run.addPlainItems({menutest::Samosa});
        // One earlier KOT without any lines is enough to make the cart an open order; what the KOT
        // contains plays no part.
        if (earlierKots) run.hub().oldKotList().append(kv::OldKot{t("AB-1"), {}});
        AppPref::setOrderTotalAmount(total);
        CustomAlertDialog holder;
        holder.showBillSettleAlertDialog(run.page, total);
        // The amount goes in through the hub and not through keys, so the empty row needs no
        // special case.
        run.hub().updateKeypadInputString(amount);
        run.click(run.dialog("billSettleAlertDialog"), "settleKeypadSettle");

        // Whether the keypad led on or refused, exactly one dialog may be visible. Two would mean
        // that the keypad stayed open under its successor.
        QCOMPARE(run.openDialogs(), 1);
        QWidget* shownDialog = run.dialog(next.toLatin1().constData());
        QVERIFY(shownDialog);
        // A refused amount keeps the keypad open with the text as typed, so the cashier can
        // correct it. The test ends here because the keypad has no change labels to read.
        if (next == t("billSettleAlertDialog")) {
            QCOMPARE(run.takeToasts(), QStringList{t("Please enter sufficient amount")});
            QCOMPARE(run.in<QLineEdit>(shownDialog, "settleKeypadAmount")->text(), shown);
            return;
        }
        // Both change dialogs name their labels in the same way, so "quickSettle" leads to
        // "quickSettleChange" and "quickSettleTitle", and one pair of checks serves both.
        const QByteArray prefix =
            next == t("quickSettleAlertDialog") ? "quickSettle" : "amountToPay";
        QCOMPARE(run.in<QLabel>(shownDialog, (prefix + "Change").constData())->text(), shown);
        QCOMPARE(run.in<QLabel>(shownDialog, (prefix + "Title").constData())->text(),
                 t("Amount to pay customer"));
        QVERIFY(run.takeToasts().isEmpty());
    }

    // The crosses: nothing settled, the inputs emptied and Cash lit for the next checkout.
    void crossesSettleNothing_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("cross");
        // The street is the one input the crosses treat differently: the keypad leaves it, the two
        // change dialogs empty it.
        QTest::addColumn<bool>("clearsStreet");
        QTest::newRow("keypad") << t("keypad") << t("settleKeypadClose") << false;
        QTest::newRow("amount to pay") << t("amountToPay") << t("amountToPayClose") << true;
        QTest::newRow("quick settle") << t("quickSettle") << t("quickSettleClose") << true;
    }
    void crossesSettleNothing() {
        QFETCH(QString, dialog);
        QFETCH(QString, cross);
        QFETCH(bool, clearsStreet);
        SettleDialogsRun run;
        run.show();
        run.addPlainItems({menutest::Samosa});
        auto& hub = run.hub();
        // Every input starts filled, and the payment method starts at something other than 111;
        // otherwise the checks after the cross would pass even if it cleared nothing.
        hub.customerNameController().setText(t("Ravi"));
        hub.customerEmailController().setText(t("ravi@example.com"));
        hub.customerMobileController().setText(t("9876543210"));
        hub.streetController().setText(t("MG Road"));
        hub.updateKeypadInputString(t("300"));
        hub.updatePaymentMethodSelected(222);
        CustomAlertDialog holder;
        if (dialog == t("keypad"))
            holder.showBillSettleAlertDialog(run.page, t("21.0"));
        else if (dialog == t("amountToPay"))
            holder.showAmountToPayAlertDialog(run.page, t("279.0"));
        else
            holder.showQuickSettleAmountToPayAlertDialog(run.page, t("279.0"));
        QCOMPARE(run.openDialogs(), 1);
        // Only one dialog is open, so the topmost panel is the one under test, and the same line
        // serves all three rows.
        run.click(run.top<kv::AlertDialogPanel>(), cross.toLatin1().constData());

        QCOMPARE(run.openDialogs(), 0);
        QCOMPARE(hub.customerNameController().text(), QString());
        QCOMPARE(hub.customerEmailController().text(), QString());
        QCOMPARE(hub.customerMobileController().text(), QString());
        QCOMPARE(hub.keypadController().text(), QString());
        QCOMPARE(hub.selectedPaymentMethod(), 111);
        QCOMPARE(hub.streetController().text(), clearsStreet ? QString() : t("MG Road"));
        // The cross leaves the order itself alone: the cart keeps its one item, no order is stored
        // and no ticket is printed.
        QCOMPARE(hub.cartItemCount(), 1);
        QCOMPARE(hub.orderBox().length(), 0);
        QCOMPARE(run.tickets.log(), QStringList());
    }

    // A new take-away cart, amount left empty, manual printing: stored and settled in one step,
    // then the completion dialog offers its bill and its KOT.
    void newCartEndsInTheCompletionDialog() {
        SettleDialogsRun run;
        run.show();
        // In mode 1 this path prints nothing of its own accord, so every ticket below comes from a
        // tile. The quick settle in the next test prints at once in the same mode.
        AppPref::setPrintingMode(1);
        run.addPlainItems({menutest::Samosa, menutest::Coffee});
        // The two lines come to 20 + 30.5 = 50.5 while the total is 51.5, so the net total on the
        // bill cannot be right just by adding up the lines.
        AppPref::setOrderTotalAmount(t("51.5"));
        CustomAlertDialog holder;
        holder.showBillSettleAlertDialog(run.page, t("51.5"));
        // No amount was typed, so even this new take-away cart goes through the amount-to-pay
        // dialog. Each step looks its dialog up afresh, because the one before it has closed.
        run.click(run.dialog("billSettleAlertDialog"), "settleKeypadSettle");
        run.click(run.dialog("amountToPayAlertDialog"), "amountToPaySettleOrder");

        QWidget* done = run.dialog("orderCompletedAlertDialog");
        QVERIFY(done);
        QCOMPARE(run.openDialogs(), 1);
        QVERIFY(run.hub().cartItemList().isEmpty());
        // The order is already stored and settled here, yet the log must be empty: this is what
        // separates the tiles' tickets from automatic ones.
        QCOMPARE(run.tickets.log(), QStringList());
        QCOMPARE(run.in<QLabel>(done, "orderCompletedOrderId")->text(), t("Order Id:501"));
        QCOMPARE(run.in<QLabel>(done, "orderCompletedTitle")->text(), t("Order Completed"));
        // The holder the chain was opened on carries the order on.
        QCOMPARE(holder.lastKotId(), t("AB-1"));
        // The order object holds its total as text with two decimals, "51.50", though the
        // preference was set to "51.5".
        QCOMPARE(QString::fromStdString(holder.lastOrderObj().value("total_amount", "")),
                 t("51.50"));

        auto* kot = run.in<QToolButton>(done, "orderCompletedKot");
        QVERIFY(kot->isEnabled());
        // The tiles can be used in any order and more than once. Three clicks must give three
        // tickets, in the order of the clicks.
        run.click(done, "orderCompletedPrintBill");
        run.click(done, "orderCompletedKot");
        run.click(done, "orderCompletedPrintBill");
        QCOMPARE(run.tickets.log(),
                 (QStringList{t("bill 501 paid"), t("kot AB-1"), t("bill 501 paid")}));
        // The bill is the order the holder carries: its items and its total.
        QCOMPARE(run.tickets.items(0),
                 (QStringList{t("1 Samosa 20 20.0"), t("1 Filter Coffee 30.5 30.5")}));
        QCOMPARE(run.tickets.items(2), run.tickets.items(0));
        QVERIFY(run.tickets.lines(0).contains(t("Net Total Rs.51.50")));
        // The kitchen ticket carries only quantity and name; prices are on the bill alone.
        QCOMPARE(run.tickets.items(1), (QStringList{t("1 X Samosa"), t("1 X Filter Coffee")}));
        // Printing does not close the dialog.
        QVERIFY(run.dialog("orderCompletedAlertDialog"));
    }

    // A typed amount on a new cart: the quick settle prints bill and KOT at once, says so, and
    // no completion dialog follows.
    void quickSettleFromTheKeypad() {
        SettleDialogsRun run;
        run.show();
        AppPref::setPrintingMode(1);
        run.addPlainItems({menutest::Samosa});
        AppPref::setOrderTotalAmount(t("21.0"));
        CustomAlertDialog().showBillSettleAlertDialog(run.page, t("21.0"));
        QWidget* keypad = run.dialog("billSettleAlertDialog");
        run.click(keypad, "settleKeypadKey5");
        run.click(keypad, "settleKeypadKey0");
        run.click(keypad, "settleKeypadSettle");
        // Keys 5 and 0 make 50, and 50 less 21.0 is 29.00.
        QCOMPARE(run.in<QLabel>(run.dialog("quickSettleAlertDialog"), "quickSettleChange")->text(),
                 t("Rs. 29.00"));
        run.click(run.dialog("quickSettleAlertDialog"), "quickSettleSettleOrder");

        // The toast follows the print.
        QCOMPARE(run.tickets.log(), QStringList{t("billAndKot 501 AB-1")});
        QCOMPARE(run.openDialogs(), 0);
        QCOMPARE(run.takeToasts(), QStringList{t("Order Placed!")});
        QVERIFY(run.hub().cartItemList().isEmpty());
        // A quick-settled order is kept in the order box under its own number and marked as
        // settled there.
        QVERIFY(run.hub().orderBox().get(kv::BoxKey(t("501")))->isSettled);
    }

    // A refused quick settle: the dialog closes, the banner says why, the cart stays.
    void refusedQuickSettleKeepsTheCart() {
        SettleDialogsRun run;
        run.show();
        // Dine In without a table number is what the settle refuses; the cart is otherwise ready.
        run.hub().updateSelectedOrderMethod(t("Dine In"));
        run.addPlainItems({menutest::Samosa});
        CustomAlertDialog().showQuickSettleAmountToPayAlertDialog(run.page, t("29.0"));
        run.click(run.dialog("quickSettleAlertDialog"), "quickSettleSettleOrder");
        QCOMPARE(run.openDialogs(), 0);
        QCOMPARE(run.takeToasts(), QStringList{t("Please Select Table Number")});
        QCOMPARE(run.hub().cartItemCount(), 1);
    }

    // Opened on a settled order: no KOT to print; Print Bill prints the stored order each time;
    // a number with no stored order prints nothing and says so.
    void completionDialogOfASettledOrder() {
        SettleDialogsRun run;
        run.show();
        // A stored order with totals and a delivery method but no items, customer or KOTs is
        // enough for the bill to print.
        const Json order = {{"subtotal_amount", "120.00"},
                            {"currency", "Rs."},
                            {"total_amount", "120.00"},
                            {"delivery_method", "Take Away"}};
        QVERIFY(run.hub().insertIntoPastOrderDatabase(
            t("777"), QString::fromStdString(order.dump()), t("cashier1"), false));
        CustomAlertDialog().showOrderCompletedAlertDialog(run.page, t("777"), t("Past"));
        QWidget* done = run.dialog("orderCompletedAlertDialog");
        QVERIFY(!run.in<QToolButton>(done, "orderCompletedKot")->isEnabled());
        // A click on the disabled tile is sent on purpose: the log must stay empty after it.
        run.click(done, "orderCompletedKot");
        QCOMPARE(run.tickets.log(), QStringList());
        run.click(done, "orderCompletedPrintBill");
        run.click(done, "orderCompletedPrintBill");
        QCOMPARE(run.tickets.log(), (QStringList{t("bill 777 paid"), t("bill 777 paid")}));
        // Index 1 is the second bill, so the content is checked on the repeated print.
        const QStringList bill = run.tickets.lines(1);
        QVERIFY2(bill.contains(t("Delivery : Take Away")), qPrintable(bill.join(u'\n')));
        QVERIFY2(bill.contains(t("Net Total Rs.120.00")), qPrintable(bill.join(u'\n')));
        // Only its buttons close it.
        QTest::mouseClick(done->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
        run.settle();
        QVERIFY(run.dialog("orderCompletedAlertDialog"));
        run.click(done, "orderCompletedDone");
        QCOMPARE(run.openDialogs(), 0);

        CustomAlertDialog().showOrderCompletedAlertDialog(run.page, t("778"), t("Past"));
        run.click(run.dialog("orderCompletedAlertDialog"), "orderCompletedPrintBill");
        // Order 778 was not stored. The log still holds the two bills of 777, so the failed print
        // added nothing.
        QCOMPARE(run.tickets.log().size(), 2);
        QCOMPARE(run.takeToasts(), QStringList{t("No Order Found!")});
    }

    // New Order starts an empty take-away order; Done reloads the open KOTs; the cross puts a
    // fresh cashier frame in place of the page.
    void completionDialogButtons() {
        SettleDialogsRun run;
        run.show();
        auto& hub = run.hub();
        // Order, method, table and cart are all filled with leftovers first, so that each reset by
        // New Order can be seen.
        AppPref::setSelectedOrderId(t("601"));
        AppPref::setSelectedOrderObj(t("{\"a\":1}"));
        hub.updateSelectedOrderMethod(t("Dine In"));
        hub.updateSelectedTableNumber(t("T1"));
        run.addPlainItems({menutest::Samosa});
        // The spy is made after the setup, so it counts only what the button causes: a single
        // change of screen.
        QSignalSpy screens(&run.general(), &kv::GeneralProvider::changed);
        CustomAlertDialog().showOrderCompletedAlertDialog(run.page, t("501"), t("Past"));
        run.click(run.dialog("orderCompletedAlertDialog"), "orderCompletedNewOrder");
        QCOMPARE(run.openDialogs(), 0);
        QCOMPARE(AppPref::getSelectedOrderId(), QString());
        QCOMPARE(AppPref::getSelectedOrderObj(), QString());
        QCOMPARE(hub.selectedOrderMethod(), t("Take Away"));
        QCOMPARE(hub.selectedTableNumber(), QString());
        QVERIFY(hub.cartItemList().isEmpty());
        QCOMPARE(screens.count(), 1);
        QCOMPARE(run.general().visibleScreen(), t("OrderingPage"));

        QSignalSpy reloads(&run.history(), &kv::OrderDetailsProvider::changed);
        CustomAlertDialog().showOrderCompletedAlertDialog(run.page, t("501"), t("Past"));
        run.click(run.dialog("orderCompletedAlertDialog"), "orderCompletedDone");
        QCOMPARE(run.openDialogs(), 0);
        QCOMPARE(reloads.count(), 1);

        // The cross builds its page through this registration, so the test supplies a plain frame
        // whose name tells which variant was asked for. The desktop window must ask for
        // "HomePage".
        kv::SharedPages::set(kv::SharedPages::Page::CashierHome, [](bool phone) {
            auto* frame = new QWidget;
            frame->setObjectName(phone ? t("HomePageM") : t("HomePage"));
            return frame;
        });
        CustomAlertDialog().showOrderCompletedAlertDialog(run.page, t("501"), t("Past"));
        run.click(run.dialog("orderCompletedAlertDialog"), "orderCompletedClose");
        // The registration is static and would outlive this test. It is reset before the checks,
        // because a failing QCOMPARE returns at once and would skip it.
        kv::SharedPages::reset();
        // Depth 1 shows that the new frame replaced the old page and was not pushed on top of it.
        QCOMPARE(run.navigator()->depth(), 1);
        QCOMPARE(run.navigator()->topRoute()->widget()->objectName(), t("HomePage"));
    }

    void snapshot_data() {
        kvtest::addSnapshotRows({t("keypad"), t("amountToPay"), t("quickSettle"),
                                 t("orderCompleted"), t("orderCompletedPast")});
    }
    void snapshot() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        const bool arabic = dir == Qt::RightToLeft;
        SettleDialogsRun run;
        // The language is chosen after the run is built but before show(), so the page and the
        // dialogs are created in it.
        kv::AppLocalizations::setCurrentLocale(arabic ? u"ar" : u"en");
        QApplication::setLayoutDirection(dir);
        run.show(size, dir);
        auto* heading = new QLabel(arabic ? t("طلب جديد") : t("New Order"));
        heading->setFont(KitFonts::poppins(22, 600));
        run.pageLayout->addWidget(heading);
        run.pageLayout->addStretch(1);
        // The figures fit together across the pictures: 300 typed for 250.5 on the keypad, and
        // 49.5 as the change in the amount-to-pay dialog.
        AppPref::setOrderTotalAmount(t("250.5"));

        CustomAlertDialog holder;
        if (kind == t("keypad")) {
            holder.showBillSettleAlertDialog(run.page, t("250.5"));
            run.hub().updateKeypadInputString(t("300"));
        } else if (kind == t("amountToPay")) {
            holder.showAmountToPayAlertDialog(run.page, t("49.5"));
        } else if (kind == t("quickSettle")) {
            holder.showQuickSettleAmountToPayAlertDialog(run.page, t("0.0"));
        } else {
            // "Past": the KOT tile is greyed out.
            holder.showOrderCompletedAlertDialog(
                run.page, t("501"), kind == t("orderCompleted") ? t("Active") : t("Past"));
        }
        // Runs the event loop briefly so that pending layout and painting are done before the
        // picture is taken.
        QTest::qWait(50);
        const auto saved =
            kvtest::saveSnapshot(run.window(), kvtest::snapshotName(kind, size, dir));
        // The direction belongs to the whole application. It goes back before the first check, as
        // a failure there would leave later tests mirrored.
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
        QVERIFY(QFileInfo(saved.value()).size() > 0);
        QWidget* top = run.top<kv::AlertDialogPanel>();
        QVERIFY(top);
        // The panel's corner is translated into the navigator's coordinates, so the check fails if
        // the dialog sticks out on any side, phone width being the tightest case.
        QVERIFY(run.navigator()->rect().contains(
            QRect(top->mapTo(run.navigator(), QPoint(0, 0)), top->size())));
    }
};

QTEST_MAIN(SettleDialogsTest)
#include "settle_dialogs_test.moc"
