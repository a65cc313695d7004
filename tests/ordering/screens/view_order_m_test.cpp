// The phone cart page as a cashier uses it: a new cart, an open order with its earlier KOTs
// above the new lines, placing a further KOT and clearing the cart through the real widgets and
// the box store, the pages it leaves for, and pictures at phone width in English and Arabic.
#include "checkout_fixture.h"
#include "ordering/screens/place_order_panel.h"
#include "ordering/screens/quick_settle_order_m.h"
#include "ordering/screens/settle_order_m.h"
#include "ordering/screens/view_order_m.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/phone_number_field.h"
#include "foundation/screens/placeholder_page.h"
#include "foundation/screens/shared_pages.h"
#include "harness/task_wait.h"
#include "menu/screens/cart_item_card.h"
#include "menu/screens/old_kot_card.h"
#include "ordering/screens/menu_screen_widgets.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

using namespace checkouttest;
using kv::AppPref;

namespace {

// The phone window with the home frame's stand-in under the cart page, as the cart bar leaves it.
struct CartPage : Checkout {
    // The cart page opened last. It is null until open() runs, and find(), shows() and click() all
    // go through it, so a test calls open() before using them.
    kv::ViewOrderM* cart = nullptr;

    explicit CartPage(Qt::LayoutDirection direction = Qt::LeftToRight) {
        kv::AppPref::setUserCode(QStringLiteral("AB"));
        // Registers what the cart page gets when it asks for the cashier's home. The tests
        // recognise it by the name "HomePageM", which topName() reads back.
        kv::SharedPages::set(kv::SharedPages::Page::CashierHome, [](bool) -> QWidget* {
            return new kv::PlaceholderPage(QStringLiteral("HomePageM"), nullptr);
        });
        // The locale follows the layout direction, so right-to-left runs also show the Arabic
        // texts.
        kv::AppLocalizations::setCurrentLocale(direction == Qt::RightToLeft ? u"ar" : u"en");
        show(kvtest::phoneWindow, direction);
    }
    // The home page builder is registered statically and would outlive this run, so it is taken
    // back here.
    ~CartPage() { kv::SharedPages::reset(); }

    // Pushes a fresh cart page over whatever is on top and points cart at it. Set up the store
    // before calling this when the page should open on that state. A second call, as in
    // backArrowAndBackGesture, makes the helpers look at the new page.
    void open() {
        cart = new kv::ViewOrderM;
        navigator()->push(cart);
        settle(); // the earlier KOTs load on the next turn
        settle();
    }
    // Pages are told apart by their object name, so this also shows whether a dialog is still
    // lying over the cart page.
    QString topName() const { return navigator()->topRoute()->widget()->objectName(); }
    // Searches below the cart page only. Dialogs and panels are routes of their own, so tests look
    // up their buttons through the top route's widget instead.
    template <typename T = QAbstractButton> T* find(const char* name) const {
        return cart->findChild<T*>(QString::fromUtf8(name));
    }
    // A missing widget and a hidden one both give false. Since isVisible() also depends on the
    // parents, a widget inside a hidden box counts as not shown.
    bool shows(const char* name) const {
        QWidget* widget = find<QWidget>(name);
        return widget && widget->isVisible();
    }
    // The button must exist and be visible before the mouse event is sent. The settle afterwards
    // lets the page react, so callers can check the result on the next line.
    void click(const char* name) {
        auto* button = find(name);
        QVERIFY2(button && button->isVisible(), name);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // A take-away order stored with two KOTs and selected in the cart, as the history's reopen
    // leaves it.
    void storeOpenOrder(const QString& number) {
        // The method, the lines and the customer name go in before getOrderObj() is called,
        // because the stored order is built from what the store holds at that moment.
        hub().updateSelectedOrderMethod(t("Take Away"));
        addPlainItems({menutest::Samosa});
        hub().customerNameController().setText(t("Asha"));
        // The insert is a task, so it has to finish before the update below can find the order
        // under its number.
        QVERIFY(kvtest::waitForTask(
            hub().insertIntoOfflineOrderList(number, hub().getOrderObj(), false)));
        // Emptied so that the second KOT carries the coffee alone and not the samosa again.
        hub().clearCartItems();
        addPlainItems({menutest::Coffee});
        QVERIFY(hub().updateOfflineOrderStatus(number, hub().cartItemList(), hub().cartTaxList(),
                                               hub().cartTotalAmount()));
        hub().clearCartItems();
        // With the name field blank, "Asha" can only return from the stored order, which is what
        // openOrderWithANewLine checks.
        hub().customerNameController().clear();
        AppPref::setSelectedOrderId(number);
    }
    // Gives -1 when no order is stored under the number, which keeps that apart from a stored
    // order with an empty KOT list.
    int storedKots(const QString& number) {
        auto order = hub().orderBox().get(kv::BoxKey(number));
        return order ? int(order->kotList.size()) : -1;
    }
};

} // namespace

// Qt Test runs each private slot as a test, apart from initTestCase, which runs once before them,
// and the slots ending in _data, which supply the rows for their namesakes. Each test builds its
// own CartPage.
class ViewOrderMTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KitFonts::install(); }

    void newCart() {
        CartPage run;
        run.addPlainItems({menutest::Samosa, menutest::Coffee});
        run.open();
        QCOMPARE(run.find<QLabel>("viewOrderTag")->text(), t("New Order"));
        QCOMPARE(run.cart->findChildren<kv::CartItemCard*>().size(), 2);
        QVERIFY(!run.shows("viewOrderActiveBox"));
        QVERIFY(!run.shows("viewOrderSettle"));
        QVERIFY(run.shows("viewOrderPlace"));
        QVERIFY(!run.shows("viewOrderPrintBill"));
        // Samosa 20 with 5 % tax and coffee 30.5.
        QCOMPARE(run.find<QLabel>("viewOrderTotal")->text(), t("Rs. 51.50"));
        // The take-away tab is the lit one.
        auto* takeAway = run.find<kv::MenuScreenButton>("viewOrderTakeAway");
        QCOMPARE(takeAway->fillColor(), CustomColors().primaryColor);
        QCOMPARE(run.find<kv::MenuScreenButton>("viewOrderDineIn")->fillColor(), QColor(Qt::white));

        // "Add Item" floats 20 % of the height above the foot while there is a total.
        auto* addItem = run.find("viewOrderAddItem");
        // QRect::bottom() is the last row inside the rectangle, hence the extra 1. On a page 800
        // high the gap should be 160: the button's bottom is then 639, and 800 - 639 - 1 = 160.
        QCOMPARE(run.cart->height() - addItem->geometry().bottom() - 1,
                 int(run.cart->height() * 0.20));

        run.click("viewOrderQuickSettle");
        QCOMPARE(run.topName(), t("QuickSettleOrderM"));
        // The cart was pushed over the test page, making two routes. A depth of still 2 shows that
        // quick settle replaced the cart, where a push would give 3.
        QCOMPARE(run.navigator()->depth(), 2); // in the cart's place
    }

    void emptyCartRefusesAndOffersTheMenu() {
        CartPage run;
        run.open();
        QVERIFY(run.shows("viewOrderEmptyCart"));
        QVERIFY(!run.shows("viewOrderTotalRow"));
        auto* addItem = run.find("viewOrderAddItem");
        // Without a total row the button sits lower, at 15 % of the height instead of the 20 %
        // checked in newCart.
        QCOMPARE(run.cart->height() - addItem->geometry().bottom() - 1,
                 int(run.cart->height() * 0.15));
        // Both refusals leave the cart page on top, so the second click still finds its button and
        // the toasts arrive in click order.
        run.click("viewOrderPlace");
        run.click("viewOrderQuickSettle");
        QCOMPARE(run.takeToasts(), (QStringList{t("Cart is Empty!"), t("Cart is Empty!")}));
        // Set to something other than 1 first, so that the 1 checked at the end must come from the
        // "Add Item" click.
        run.hub().updateSelectedOption(3);
        run.click("viewOrderAddItem");
        QCOMPARE(run.topName(), t("HomePageM"));
        QCOMPARE(run.navigator()->depth(), 2);
        QCOMPARE(run.hub().selectedOption(), 1);
    }

    // The earlier KOTs under "Active", the new line under "New"; placing the line makes it a
    // third KOT of the stored order, and the page stays on the order.
    void openOrderWithANewLine() {
        CartPage run;
        run.storeOpenOrder(t("700"));
        run.addPlainItems({menutest::Roll});
        run.open();
        QCOMPARE(run.find<QLabel>("viewOrderTag")->text(), t("Order Id: 700"));
        QVERIFY(run.shows("viewOrderActiveBox"));
        QVERIFY(run.shows("viewOrderNewBox"));
        QCOMPARE(run.find<QWidget>("viewOrderActiveBox")->findChildren<kv::OldKotCard*>().size(),
                 2);
        QCOMPARE(run.find<QWidget>("viewOrderNewBox")->findChildren<kv::CartItemCard*>().size(), 1);
        QCOMPARE(run.find("viewOrderSettle")->text(), t("Settle Order"));
        QCOMPARE(run.find<QLabel>("viewOrderTotal")->text(), t("Rs. 94.50"));

        // Neither action goes ahead while an unplaced line is in the cart. Each click leaves only
        // its toast, in the order clicked.
        run.click("viewOrderSettle");
        run.click("viewOrderPrintBill");
        QCOMPARE(run.takeToasts(),
                 (QStringList{t("Please clear New cart to settle order!"),
                              t("Please remove items form New Cart to Print Bill!")}));

        run.click("viewOrderPlace");
        // Placing first opens a panel as the top route. The KOT is stored only once the panel's
        // own button is clicked.
        auto* dialog = qobject_cast<kv::PlaceOrderPanel*>(run.navigator()->topRoute()->widget());
        QVERIFY(dialog);
        // The order's own customer is preset.
        QCOMPARE(run.hub().customerNameController().text(), t("Asha"));
        QTest::mouseClick(dialog->placeButton(), Qt::LeftButton);
        run.settle();
        QCOMPARE(run.takeToasts(), QStringList{t("Order Placed!")});
        // Two KOTs from storeOpenOrder plus the one just placed.
        QCOMPARE(run.storedKots(t("700")), 3);
        QCOMPARE(run.topName(), t("ViewOrderM"));
        QVERIFY(!run.shows("viewOrderNewBox"));
        QVERIFY(!run.shows("viewOrderTotalRow"));
    }

    void openOrderSettlesOnItsPage() {
        CartPage run;
        run.storeOpenOrder(t("700"));
        run.open();
        // With no new line in the cart the same button that was refused in openOrderWithANewLine
        // now leads to the settle page.
        run.click("viewOrderSettle");
        QCOMPARE(run.topName(), t("SettleOrderM"));
        auto* page = qobject_cast<kv::SettleOrderM*>(run.navigator()->topRoute()->widget());
        // Samosa 20 with 5 % tax is 21, and coffee 30.5 brings it to 51.5. The page gives the
        // plain number here, not the two-decimal form of the cart's label.
        QCOMPARE(page->total(), t("51.5"));
        QCOMPARE(AppPref::getSelectedOrderId(), t("700"));
    }

    // "Yes" empties the cart and forgets the order; the order itself stays stored.
    void clearCart() {
        CartPage run;
        run.storeOpenOrder(t("700"));
        run.addPlainItems({menutest::Roll});
        run.open();
        run.click("viewOrderClearCart");
        QWidget* dialog = run.navigator()->topRoute()->widget();
        auto* no = dialog->findChild<QPushButton*>(t("viewOrderClearCartNo"));
        QVERIFY(no);
        QCOMPARE(dialog->findChild<QLabel*>(t("viewOrderClearCartQuestion"))->text(),
                 t("Are you sure you want to clear cart?"));
        QTest::mouseClick(no, Qt::LeftButton);
        run.settle();
        // "No" leaves the unplaced roll where it was.
        QCOMPARE(run.hub().cartItemList().size(), 1);

        run.click("viewOrderClearCart");
        // The first dialog was closed by "No", so the button is looked up afresh in the dialog now
        // on top.
        auto* yes = run.navigator()->topRoute()->widget()->findChild<QPushButton*>(
            t("viewOrderClearCartYes"));
        QTest::mouseClick(yes, Qt::LeftButton);
        run.settle();
        QCOMPARE(run.topName(), t("ViewOrderM"));
        QVERIFY(run.shows("viewOrderEmptyCart"));
        QVERIFY(run.hub().cartItemList().isEmpty());
        QVERIFY(run.hub().oldKotList().isEmpty());
        QCOMPARE(AppPref::getSelectedOrderId(), QString());
        QCOMPARE(run.find<QLabel>("viewOrderTag")->text(), t("New Order"));
        // Still the two KOTs stored at the start: the roll was never placed, and clearing did not
        // touch the stored order.
        QCOMPARE(run.storedKots(t("700")), 2);
    }

    // The back arrow replaces the page with the home frame; the back gesture pops it.
    void backArrowAndBackGesture() {
        CartPage run;
        run.open();
        // The Escape key stands for the back gesture. It uncovers the test page below, so the
        // depth falls from 2 to 1, while the arrow further down keeps it at 2.
        QTest::keyClick(run.cart, Qt::Key_Escape);
        run.settle();
        QCOMPARE(run.navigator()->depth(), 1);
        QCOMPARE(run.topName(), t("testPage"));

        run.open();
        run.click("viewOrderBack");
        QCOMPARE(run.navigator()->depth(), 2);
        QCOMPARE(run.topName(), t("HomePageM"));
    }

    // Each close of a checkout step empties the customer's fields and the mobile composed from
    // them, so the next cart, its mobile field untouched, never carries this customer's number.
    void closingACheckoutStepForgetsTheMobile_data() {
        // Each row names a dialog to open and the object name of the button that closes it.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("close");
        QTest::newRow("keypad") << t("keypad") << t("settleKeypadClose");
        QTest::newRow("customer details") << t("details") << t("customerDetailsClose");
        QTest::newRow("amount to pay") << t("amountToPay") << t("amountToPayClose");
        QTest::newRow("quick settle change") << t("quickSettle") << t("quickSettleClose");
    }
    void closingACheckoutStepForgetsTheMobile() {
        QFETCH(QString, dialog);
        QFETCH(QString, close);
        CartPage run;
        run.addPlainItems({menutest::Samosa});
        run.open();
        // The typed number and the composed one are held separately, so both are filled here and
        // both are checked after the close.
        run.hub().customerMobileController().setText(t("9876543210"));
        run.hub().setCustomerMobileWithCode(t("91-9876543210-IN"));
        kv::CustomAlertDialog holder;
        // Exactly one of these four conditions holds per row. A new row needs its own branch here,
        // or no dialog opens and the close button is not found.
        if (dialog == t("keypad")) holder.showBillSettleAlertDialog(run.cart, QString());
        if (dialog == t("details")) holder.showCustomerDetailsAlertDialog(run.cart);
        if (dialog == t("amountToPay")) holder.showAmountToPayAlertDialog(run.cart, t("0.0"));
        if (dialog == t("quickSettle"))
            holder.showQuickSettleAmountToPayAlertDialog(run.cart, t("0.0"));
        run.settle();
        auto* button = run.navigator()->topRoute()->widget()->findChild<QAbstractButton*>(close);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        run.settle();
        QCOMPARE(run.topName(), t("ViewOrderM"));
        QCOMPARE(run.hub().customerMobileController().text(), QString());
        QCOMPARE(run.hub().customerMobileWithCode(), QString());
        // The fallback "?" makes a missing key fail the comparison, so the order must carry
        // "user_mobile" and it must be empty.
        QCOMPARE(
            QString::fromStdString(run.hub().getOrderObj().value("user_mobile", std::string("?"))),
            QString());
        // Closing the step forgets the customer but keeps the samosa in the cart.
        QCOMPARE(run.hub().cartItemList().size(), 1);
    }

    void snapshot_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("direction");
        // Two kinds in two directions give four rows, each tagged with the name its picture is
        // saved under.
        for (const char* kind : {"newCart", "openOrder"})
            for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
                const QString name = kvtest::snapshotName(t("viewOrderM-") + t(kind),
                                                          kvtest::phoneWindow, direction);
                QTest::newRow(name.toUtf8().constData()) << t(kind) << int(direction);
            }
    }
    void snapshot() {
        QFETCH(QString, kind);
        QFETCH(int, direction);
        // The direction travels through the test table as an int and is turned back into the enum
        // here.
        const auto dir = Qt::LayoutDirection(direction);
        CartPage run(dir);
        // The order is stored before the new lines are added, because storeOpenOrder() clears the
        // cart on its way.
        if (kind == t("openOrder")) run.storeOpenOrder(t("700"));
        run.addPlainItems({menutest::Samosa, menutest::Roll});
        run.open();
        const auto file = kvtest::saveSnapshot(
            run.window(), kvtest::snapshotName(t("viewOrderM-") + kind, kvtest::phoneWindow, dir));
        // The test passes once a picture that is not empty has been written; it does not compare
        // the picture with an earlier one.
        QVERIFY2(file, qPrintable(file.errorMessage()));
        QVERIFY(QFileInfo(file.value()).size() > 0);
    }
};

QTEST_MAIN(ViewOrderMTest)
#include "view_order_m_test.moc"
