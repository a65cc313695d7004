// The "Place Order" button and its dialog as a cashier uses them: what the button refuses, the
// customer it presets, the mobile the typed number becomes, the close button, placing with its
// toast or banner, and pictures of the dialog in English and Arabic.
#include "checkout_fixture.h"
#include "ordering/place_order.h"
#include "ordering/screens/checkout_actions.h"
#include "ordering/screens/place_order_panel.h"

#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/phone_number_field.h"
#include "harness/task_wait.h"
#include "support/printed_tickets.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

using namespace checkouttest;
using kv::AppPref;

namespace {

// Opens the dialog directly, without the checks and the customer preset of the "Place Order"
// button. The cast gives null when another kind of widget is on top, so callers can verify the
// result.
kv::PlaceOrderPanel* openDialog(Checkout& run) {
    kv::CustomAlertDialog().showPlaceOrderAlertDialog(run.page);
    run.settle();
    return qobject_cast<kv::PlaceOrderPanel*>(run.navigator()->topRoute()->widget());
}

// An open take-away order as an earlier placing stored it.
void storeOpenOrder(Checkout& run, const QString& number, const QString& mobile) {
    run.addPlainItems({menutest::Samosa});
    // The customer is filled in before getOrderObj() runs below, so that the stored order carries
    // these details.
    run.hub().customerNameController().setText(t("Asha"));
    run.hub().customerEmailController().setText(t("asha@mail.in"));
    run.hub().setCustomerMobileWithCode(mobile);
    // Storing is a task, so the helper waits for it to finish before it clears the cart and the
    // inputs the order was built from.
    QVERIFY(kvtest::waitForTask(
        run.hub().insertIntoOfflineOrderList(number, run.hub().getOrderObj(), false)));
    // With cart and inputs emptied, a customer seen later must come from the stored order and not
    // from leftovers of this helper.
    run.hub().clearCartItems();
    kv::PlaceOrder::clearCustomerInputs(run.hub());
}

// Gathers the four customer values in a fixed order: name, typed mobile, email, composed mobile.
// Expected lists have to follow that order.
QStringList inputs(kv::MenuScreenProvider& hub) {
    return {hub.customerNameController().text(), hub.customerMobileController().text(),
            hub.customerEmailController().text(), hub.customerMobileWithCode()};
}

} // namespace

// Each test builds its own Checkout, so cart, stored orders and toasts start afresh. Results are
// read where a cashier would see them, as toasts and open dialogs, and then in the hub. A
// navigator depth of 1 means that only the page is left and no dialog is open.
class PlaceOrderDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so the fonts are in place before any dialog is laid out or
    // pictured.
    void initTestCase() { KitFonts::install(); }

    void buttonRefusesAnEmptyCart() {
        Checkout run;
        run.show();
        kv::CheckoutActions::placeOrder(run.page);
        run.settle();
        QCOMPARE(run.takeToasts(), QStringList{t("Cart is Empty!")});
        // The refusal comes before any dialog is opened, so the page is still alone on the
        // navigator.
        QCOMPARE(run.navigator()->depth(), 1);
    }

    // The stored "91-555-IN" shows as the country and its national number.
    void buttonPresetsTheOpenOrdersCustomer_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("number");
        // The stored text joins dialling code, national number and country code with dashes:
        // "91-555-IN" must show as IN and 555, without the 91.
        QTest::newRow("India") << "91-555-IN"
                               << "IN"
                               << "555";
        QTest::newRow("another country") << "1-2025550100-US"
                                         << "US"
                                         << "2025550100";
    }
    void buttonPresetsTheOpenOrdersCustomer() {
        QFETCH(QString, stored);
        QFETCH(QString, country);
        QFETCH(QString, number);
        Checkout run;
        run.show();
        storeOpenOrder(run, t("700"), stored);
        // The button takes the customer from the selected order, so the selection has to be made
        // before it is pressed.
        AppPref::setSelectedOrderId(t("700"));
        // An empty cart would be refused before the dialog opens, so the open order gets one new
        // item to place.
        run.addPlainItems({menutest::Coffee});

        kv::CheckoutActions::placeOrder(run.page);
        run.settle();
        auto* dialog = qobject_cast<kv::PlaceOrderPanel*>(run.navigator()->topRoute()->widget());
        QVERIFY(dialog);
        QCOMPARE(dialog->nameField()->text(), t("Asha"));
        QCOMPARE(dialog->emailField()->text(), t("asha@mail.in"));
        QCOMPARE(dialog->mobileField()->country().code, country);
        QCOMPARE(dialog->mobileField()->number(), number);
        // Presetting the field must leave the composed mobile exactly as stored, though the field
        // itself shows only the national number.
        QCOMPARE(run.hub().customerMobileWithCode(), stored);
        QCOMPARE(dialog->amountLabel()->text(), t("Rs. 30.50"));
        QVERIFY(run.takeToasts().isEmpty());
    }

    void typedMobileIsComposed_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("expected");
        QTest::newRow("take away") << "Take Away"
                                   << "91-555-IN";
        QTest::newRow("dine in") << "Dine In"
                                 << "91-555-IN";
        // Home delivery composes the mobile without dashes or country code: 91 and 555 become
        // "91555", where the other two methods give "91-555-IN".
        QTest::newRow("delivery") << "Home Delivery"
                                  << "91555";
    }
    void typedMobileIsComposed() {
        QFETCH(QString, method);
        QFETCH(QString, expected);
        Checkout run;
        run.show();
        // The order method decides how the mobile is composed, so it is set before the dialog
        // opens and the digits are typed.
        run.hub().updateSelectedOrderMethod(method);
        run.addPlainItems({menutest::Samosa});
        kv::PlaceOrderPanel* dialog = openDialog(run);
        QVERIFY(dialog);
        // With no customer preset the field starts at India, which is where the 91 in the expected
        // values comes from.
        QCOMPARE(dialog->mobileField()->country().code, t("IN"));

        QTest::keyClicks(dialog->mobileField()->numberEdit(), t("555"));
        QCOMPARE(run.hub().customerMobileController().text(), t("555"));
        QCOMPARE(run.hub().customerMobileWithCode(), expected);
        // Emptied by hand: no mobile at all, never "91--IN".
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(dialog->mobileField()->numberEdit(), Qt::Key_Backspace);
        // Three backspaces remove the three digits of "555". The composed mobile has to become
        // empty with them, or a bare dialling code would pass for a customer's number.
        QCOMPARE(run.hub().customerMobileWithCode(), QString());
    }

    void closeClearsTheInputsAndKeepsTheCart() {
        Checkout run;
        run.show();
        run.addPlainItems({menutest::Samosa, menutest::Coffee});
        run.hub().updateSelectedOrderMethod(t("Dine In"));
        run.hub().updateSelectedTableNumber(t("01"));
        kv::PlaceOrderPanel* dialog = openDialog(run);
        QTest::keyClicks(dialog->nameField(), t("Ravi"));
        QTest::keyClicks(dialog->emailField(), t("r@v.in"));
        QTest::keyClicks(dialog->mobileField()->numberEdit(), t("98765"));
        // Proves that all four inputs were filled; without it the check for empty inputs after
        // closing would pass even if typing had no effect.
        QCOMPARE(inputs(run.hub()),
                 (QStringList{t("Ravi"), t("98765"), t("r@v.in"), t("91-98765-IN")}));

        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        run.settle();
        QCOMPARE(run.navigator()->depth(), 1);
        QCOMPARE(inputs(run.hub()), (QStringList{QString(), QString(), QString(), QString()}));
        QCOMPARE(run.hub().cartItemList().size(), 2);
        // Closing drops the customer only. The cart lines and the chosen table stay, so the
        // cashier can open the dialog again and go on.
        QCOMPARE(run.hub().selectedTableNumber(), t("01"));
        QVERIFY(run.takeToasts().isEmpty());
    }

    void placingReportsOnThePage_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("shown");
        // Cart lines left after placing: 0 when the order went through, 1 when it was refused. The
        // expected ticket log is chosen by the same number.
        QTest::addColumn<int>("linesAfter");
        QTest::newRow("take away") << "Take Away"
                                   << ""
                                   << "Order Placed!" << 0;
        QTest::newRow("free table") << "Dine In"
                                    << "01"
                                    << "Order Placed!" << 0;
        // A dine-in order without a table is refused: the dialog closes as in the other rows, but
        // the Samosa stays in the cart and no KOT is printed.
        QTest::newRow("no table") << "Dine In"
                                  << ""
                                  << "Please Select Table Number" << 1;
    }
    void placingReportsOnThePage() {
        QFETCH(QString, method);
        QFETCH(QString, table);
        QFETCH(QString, shown);
        QFETCH(int, linesAfter);
        Checkout run;
        // The table has to exist in the box, as the "free table" row selects it and later reads
        // the guest's mobile from it.
        run.addTable(t("01"));
        run.show();
        AppPref::setPrintingMode(2);
        // Attached to the printer before the order is placed, so that the KOT started by placing
        // ends up in its log.
        kvtest::PrintedTickets tickets(run.printer());
        run.hub().updateSelectedOrderMethod(method);
        run.hub().updateSelectedTableNumber(table);
        run.addPlainItems({menutest::Samosa});
        kv::CheckoutActions::placeOrder(run.page);
        run.settle();
        auto* dialog = qobject_cast<kv::PlaceOrderPanel*>(run.navigator()->topRoute()->widget());
        QVERIFY(dialog);
        QTest::keyClicks(dialog->mobileField()->numberEdit(), t("555"));

        QTest::mouseClick(dialog->placeButton(), Qt::LeftButton);
        run.settle();
        // The dialog goes away in all three rows, the refused one included, so the message is seen
        // on the page.
        QCOMPARE(run.navigator()->depth(), 1);
        QCOMPARE(run.takeToasts(), QStringList{shown});
        QCOMPARE(run.hub().cartItemList().size(), linesAfter);
        // Placing in automatic mode starts the KOT and does not wait for it.
        QCOMPARE(tickets.log(), linesAfter == 0 ? QStringList{t("kot AB-1")} : QStringList());
        // Only a row with a table has a guest to look up. Typing 555 under India must leave
        // "91-555-IN" on the table that was taken.
        if (!table.isEmpty())
            QCOMPARE(run.hub().tableBox().get(kv::BoxKey(table))->guestMobile, t("91-555-IN"));
    }

    // The other buttons show their refusal on the page and start the bill without a dialog.
    void otherButtonsReportOnThePage() {
        Checkout run;
        kvtest::PrintedTickets tickets(run.printer());
        run.show();
        // Four actions run in a row and the loop is settled once after them, so the toasts are
        // expected in the order of the calls. Printing the bill is the third, hence "No Order
        // Found!" between the messages about the empty cart.
        kv::CheckoutActions::settleOrder(run.page);
        kv::CheckoutActions::quickSettleTakeAway(run.page);
        run.hub().updateSelectedOrderMethod(t("Home Delivery"));
        kv::CheckoutActions::printBill(run.page);
        run.hub().updateSelectedOrderMethod(t("Dine In"));
        kv::CheckoutActions::quickSettleDineIn(run.page);
        run.settle();
        QCOMPARE(run.takeToasts(), (QStringList{t("Cart is Empty!"), t("Cart is Empty!"),
                                                t("No Order Found!"), t("Cart is Empty!")}));
        QCOMPARE(run.navigator()->depth(), 1);

        // Now there is an order to bill. It is stored, then selected, and only then does
        // initOldKotList() load its KOTs for printing.
        storeOpenOrder(run, t("700"), t("91-700-IN"));
        run.hub().updateSelectedOrderMethod(t("Take Away"));
        AppPref::setSelectedOrderId(t("700"));
        run.hub().initOldKotList();
        kv::CheckoutActions::printBill(run.page);
        run.settle();
        // A bill that starts shows neither toast nor dialog, so the ticket log below is the
        // evidence that it was printed.
        QVERIFY(run.takeToasts().isEmpty());
        QCOMPARE(run.navigator()->depth(), 1);
        QCOMPARE(tickets.log(), QStringList{t("bill 700 unpaid")});
        // The bill lists the stored Samosa although the cart was emptied after storing, so its
        // items come from the open order.
        QCOMPARE(tickets.items(0), QStringList{t("1 Samosa 20 20.0")});
        QVERIFY(tickets.lines(0).contains(t("Name : Asha")));
    }

    void snapshot_data() {
        QTest::addColumn<int>("direction");
        for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            // The row is named by the same function that names the picture, so a failing row
            // points to its file.
            const QString name =
                kvtest::snapshotName(t("placeOrderDialog"), kvtest::desktopWindow, direction);
            // The direction travels as an int because the column is declared as int; the test
            // casts it back to Qt::LayoutDirection.
            QTest::newRow(name.toUtf8().constData()) << int(direction);
        }
    }
    void snapshot() {
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        Checkout run;
        // The language is set before the page and the dialog are created, so that their texts are
        // built in it. Right-to-left goes with Arabic and left-to-right with English.
        kv::AppLocalizations::setCurrentLocale(dir == Qt::RightToLeft ? u"ar" : u"en");
        run.show(kvtest::desktopWindow, dir);
        run.addPlainItems({menutest::Samosa, menutest::Coffee, menutest::Roll});
        kv::PlaceOrderPanel* dialog = openDialog(run);
        QVERIFY(dialog);
        QTest::keyClicks(dialog->mobileField()->numberEdit(), t("9876543210"));
        QTest::keyClicks(dialog->nameField(), t("Ravi Kumar"));
        run.settle();
        // A third and a half of the window's width, as tall as its content.
        QCOMPARE(dialog->width(), int(kvtest::desktopWindow.width() / 3.5));
        // The height follows the content, so only a limit is checked: at least 200 pixels of the
        // window's height stay free.
        QVERIFY(dialog->height() <= kvtest::desktopWindow.height() - 200);
        const auto file = kvtest::saveSnapshot(
            run.window(), kvtest::snapshotName(t("placeOrderDialog"), kvtest::desktopWindow, dir));
        // The result is tested before value() is used, and a failed save reports its own message.
        QVERIFY2(file, qPrintable(file.errorMessage()));
        // The picture is not compared with a reference here; the test only makes sure that a file
        // with content was written.
        QVERIFY(QFileInfo(file.value()).size() > 0);
    }
};

QTEST_MAIN(PlaceOrderDialogTest)
#include "place_order_dialog_test.moc"
