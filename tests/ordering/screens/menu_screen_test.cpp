// The desktop order screen as a cashier drives it: the searches, the order-type tabs and what the
// cart column shows for each kind of order, the empty states, and the online-orders pulse over a
// real real-time channel and back end.
#include "checkout_fixture.h"

#include "foundation/custom_colors.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "local_backend/local_backend.h"
#include "menu/screens/cart_item_card.h"
#include "menu/screens/item_card.h"
#include "menu/screens/item_customization_pop_up.h"
#include "menu/screens/old_kot_card.h"
#include "online/order_channel.h"
#include "online/screens/pos_list_screen.h"
#include "ordering/screens/menu_screen.h"
#include "ordering/screens/menu_screen_widgets.h"
#include "support/socket_io_peer.h"

#include <QLabel>
#include <QLineEdit>

#include <memory>

using checkouttest::Checkout;
using checkouttest::Json;
using checkouttest::part;
using checkouttest::shows;
using kv::MenuScreen;
using kv::MenuScreenButton;

namespace {

// The hub takes and returns the order method as one of these texts, so the tests both set and
// compare them; they must match the application's own spelling exactly.
const QString takeAway = QStringLiteral("Take Away");
const QString dineIn = QStringLiteral("Dine In");
const QString delivery = QStringLiteral("Home Delivery");

// Reads the names from the tiles on screen, in tile order, and not from the hub. The cast is
// unchecked and relies on the grid holding nothing but ItemCard tiles.
QStringList gridNames(const QWidget* screen) {
    QStringList names;
    const auto* grid = part<kv::MenuScreenItemGrid>(screen, "itemGridTiles");
    for (QWidget* tile : grid->tiles())
        names << static_cast<kv::ItemCard*>(tile)->nameText();
    return names;
}

// The hub's side of the comparison: put next to gridNames, it shows whether the tiles follow the
// list in both content and order.
QStringList names(const QList<kv::MenuItem>& items) {
    QStringList out;
    for (const auto& item : items)
        out << item.itemName();
    return out;
}

// Stores the given cart as one earlier KOT of the table or the open order, then empties the cart.
void storeKot(Checkout& run, const QString& table, const QString& orderId) {
    run.addPlainItems({menutest::Samosa});
    // A non-empty table decides the branch and orderId is then ignored; the table's record is
    // added first so that the KOT has somewhere to go. With an empty table the KOT is stored under
    // orderId.
    if (!table.isEmpty()) {
        run.addTable(table);
        auto kot = run.tables().updateOrderListIntoOfflineTableList(
            table, QString::fromStdString(kv::toJsonList(run.hub().cartItemList()).dump()),
            QStringLiteral("20.0"),
            QString::fromStdString(kv::toJsonList(run.hub().cartTaxList()).dump()), QString(),
            QStringLiteral("5001"), QString(), QString(), false);
        QVERIFY2(kot.ok(), qPrintable(kot.errorMessage()));
    } else {
        // getOrderObj describes the order from the current cart, and the insert is a task, so it
        // is waited for here before the cart is cleared below.
        auto kot = kvtest::waitForTask(
            run.hub().insertIntoOfflineOrderList(orderId, run.hub().getOrderObj(), false));
        QVERIFY2(kot.ok(), qPrintable(kot.errorMessage()));
    }
    // Leaves the cart empty so that lines a test adds later count as the new cart and do not mix
    // with the KOT.
    run.hub().clearCartItems();
}

// The screen as the frame makes it, once its loading has run.
MenuScreen* openScreen(Checkout& run) {
    // A test that has already shown the window keeps it; otherwise it is shown here, before the
    // screen is added to it.
    if (!run.window()) run.show();
    auto* screen = new MenuScreen;
    run.pageLayout->addWidget(screen);
    run.settle();
    // QVERIFY returns without a value and cannot be used in a function that returns a pointer, so
    // this only warns. Tests that depend on finished loading check isScreenLoading themselves.
    if (screen->isScreenLoading()) qWarning("still loading");
    return screen;
}

} // namespace

// Each test builds its own Checkout, prepares the hub and the stored preferences, and only then
// opens the screen, because most expectations are about what the screen makes of the state it
// finds on opening.
class MenuScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every test function and every data row, also after a failed one, so
    // the real-time address set by onlineOrdersPulse does not reach the tests after it.
    void cleanup() { kv::Settings::clearOverrides(); }

    void everyShowingStartsAtTheFirstCategoryWithAnEmptyNameSearch() {
        Checkout run;
        // Leaves another category chosen and a code typed before the screen exists. Opening must
        // go back to category 0 but keep the code, which the field takes from the hub's
        // controller.
        run.hub().getCategoryItemsList(menutest::Pizza);
        run.hub().itemCodeController().setText(QStringLiteral("10"));
        auto* screen = openScreen(run);
        QVERIFY(!screen->isScreenLoading());
        QVERIFY(!shows(screen, "commonLoader"));
        QCOMPARE(run.hub().selectedCategoryIndex(), 0);
        QCOMPARE(gridNames(screen), names(run.hub().categoryItemList()));
        // The fixed count keeps the comparison above from passing with two empty lists, and shows
        // that the code "10" left in its field does not narrow the grid on opening.
        QCOMPARE(gridNames(screen).size(), 6);
        QCOMPARE(part<QLineEdit>(screen, "itemNameField")->text(), QString());
        QCOMPARE(part<QLineEdit>(screen, "itemCodeField")->text(), QStringLiteral("10"));
        // The tiles share one object name and come back in the order they were added, so an index
        // here is a category index.
        const auto tiles = screen->findChildren<MenuScreenButton*>(QStringLiteral("categoryTile"));
        QCOMPARE(tiles.size(), 4);
        QVERIFY(tiles[0]->isChecked());
        QVERIFY(!tiles[2]->isChecked());
    }

    void nameSearch_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("any case") << QStringLiteral("pIz")
                                  << QStringList{QStringLiteral("Farmhouse Pizza")};
        QTest::newRow("inside a word")
            << QStringLiteral("OLL") << QStringList{QStringLiteral("Chicken Roll")};
        // Samosa, Plain Dosa, Farmhouse Pizza and Veg Biryani contain an "a"; Filter Coffee and
        // Chicken Roll do not. The expected names stand in menu order, since the filter must not
        // sort.
        QTest::newRow("several") << QStringLiteral("a")
                                 << QStringList{QStringLiteral("Samosa"),
                                                QStringLiteral("Plain Dosa"),
                                                QStringLiteral("Farmhouse Pizza"),
                                                QStringLiteral("Veg Biryani")};
        // The empty list also switches the two visibility checks in nameSearch: the message is
        // expected and the grid is not.
        QTest::newRow("no match") << QStringLiteral("xyz") << QStringList();
    }
    void nameSearch() {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        Checkout run;
        auto* screen = openScreen(run);
        auto* field = part<QLineEdit>(screen, "itemNameField");
        // Typed key by key as a cashier would, so the grid is filtered through the field's own
        // signals and not by a call to the hub.
        QTest::keyClicks(field, typed);
        QCOMPARE(gridNames(screen), shown);
        QCOMPARE(shows(screen, "noItemFound"), shown.isEmpty());
        QCOMPARE(shows(screen, "itemGrid"), !shown.isEmpty());

        // Emptying the field shows the whole category again.
        field->clear();
        QCOMPARE(gridNames(screen).size(), 6);
        QVERIFY(!shows(screen, "noItemFound"));

        // Another category shows all of its items although the field still holds text.
        QTest::keyClicks(field, typed);
        const auto tiles = screen->findChildren<MenuScreenButton*>(QStringLiteral("categoryTile"));
        QTest::mouseClick(tiles[menutest::Snacks], Qt::LeftButton);
        // In the "pIz" row none of these four names match the text, so their presence proves that
        // choosing a category ignores the name search.
        QCOMPARE(gridNames(screen),
                 (QStringList{QStringLiteral("Samosa"), QStringLiteral("Filter Coffee"),
                              QStringLiteral("Chicken Roll"), QStringLiteral("Plain Dosa")}));
        QCOMPARE(field->text(), typed);
        QVERIFY(tiles[menutest::Snacks]->isChecked());
    }

    void enterWithASharedCodeAddsEachMatchOnce() {
        // Two items share code "7" and a third has "77", which tells apart the two ways a code is
        // compared: typing narrows the grid to codes that contain the text, while Enter adds only
        // items whose code equals it.
        Json tea = menutest::item(105, "Masala Tea", 15);
        tea["item_code"] = "7";
        Json samosa = menutest::item(101, "Samosa", 20);
        samosa["item_code"] = "7";
        Json coffee = menutest::item(102, "Filter Coffee", 30);
        coffee["item_code"] = "77";
        Checkout run(
            Json::array({menutest::category(1, "Snacks", Json::array({samosa, coffee, tea}))}));
        auto* screen = openScreen(run);
        auto* code = part<QLineEdit>(screen, "itemCodeField");

        QTest::keyClicks(code, QStringLiteral("7"));
        QCOMPARE(gridNames(screen).size(), 3); // "77" contains the typed code too
        // "7" equals the code of Samosa and of Masala Tea, so both are added with one unit each,
        // in menu order. Filter Coffee is still in the grid but stays out of the cart.
        QTest::keyClick(code, Qt::Key_Return);

        QStringList inCart;
        for (const auto& line : run.hub().cartItemList())
            inCart << line.orderItemName();
        QCOMPARE(inCart, (QStringList{QStringLiteral("Samosa"), QStringLiteral("Masala Tea")}));
        QCOMPARE(run.hub().cartItemCount(), 2);
        QCOMPARE(code->text(), QString());
        // The field and the hub's controller are checked separately, because a code left in either
        // could be used again by the next Enter.
        QCOMPARE(run.hub().itemCodeController().text(), QString());
        QCOMPARE(gridNames(screen).size(), 3);

        // A second Enter on the emptied field adds nothing more.
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(run.hub().cartItemCount(), 2);
    }

    void codeMatchWithOptionsOpensTheCustomisationPopUp() {
        Checkout run;
        auto* screen = openScreen(run);
        run.hub().getCategoryItemsList(menutest::Pizza);
        auto* code = part<QLineEdit>(screen, "itemCodeField");
        // Farmhouse Pizza has options to choose, so Enter cannot add it straight away: the pop-up
        // opens and the cart stays at 0 until the cashier confirms. The code is cleared all the
        // same.
        QTest::keyClicks(code, QStringLiteral("201"));
        // Key_Enter is the number pad's key and Key_Return the main one; the test above uses
        // Return, so between them both are covered.
        QTest::keyClick(code, Qt::Key_Enter);
        run.settle();
        auto* popUp = run.top<kv::ItemCustomizationPopUp>();
        QVERIFY(popUp);
        QCOMPARE(popUp->headerName(), QStringLiteral("Farmhouse Pizza"));
        QCOMPARE(run.hub().cartItemCount(), 0);
        QCOMPARE(code->text(), QString());
    }

    // What the cart column shows for each kind of order. kots: earlier KOTs stored for the table
    // or the open order; tap: a tab tapped after the screen has loaded.
    void cartColumn_data() {
        // Rows are streamed by position, so a new column must be added at the same place in each
        // row. Plain "" literals are accepted for the QString columns.
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("orderId");
        QTest::addColumn<int>("kots");
        QTest::addColumn<int>("cartItems");
        QTest::addColumn<QString>("tap");
        QTest::addColumn<QString>("context");
        // "boxes": the Active box (and New box when the cart has lines); "empty": the
        // picture; "lines": plain cart lines.
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("firstRow"); // the buttons' labels, "|" between
        QTest::addColumn<QString>("secondRow");

        QTest::newRow("new take-away, empty cart") << takeAway << ""
                                                   << "" << 0 << 0 << ""
                                                   << "New Order"
                                                   << "empty"
                                                   << "Place Order"
                                                   << "Quick Settle";
        QTest::newRow("new take-away with a cart") << takeAway << ""
                                                   << "" << 0 << 2 << ""
                                                   << "New Order"
                                                   << "lines"
                                                   << "Place Order"
                                                   << "Quick Settle";
        // Compared with a new order, one stored KOT brings Settle Order into the first row and
        // puts Print Bill in place of Quick Settle.
        QTest::newRow("open order with a KOT") << takeAway << ""
                                               << "3141" << 1 << 0 << ""
                                               << "Order Id: 3141"
                                               << "boxes"
                                               << "Settle Order|Place Order"
                                               << "Print Bill";
        QTest::newRow("open order with a KOT and a cart") << takeAway << ""
                                                          << "3141" << 1 << 2 << ""
                                                          << "Order Id: 3141"
                                                          << "boxes+new"
                                                          << "Settle Order|Place Order"
                                                          << "Print Bill";
        // The order id alone is enough for the label and the Active box, even with no KOT to put
        // in it, so the empty-cart picture stays away. The buttons follow the KOTs and are those
        // of a new order.
        QTest::newRow("open order without a record") << takeAway << ""
                                                     << "2718" << 0 << 0 << ""
                                                     << "Order Id: 2718"
                                                     << "boxes"
                                                     << "Place Order"
                                                     << "Quick Settle";
        QTest::newRow("table with a KOT and a cart") << dineIn << "05"
                                                     << "" << 1 << 1 << ""
                                                     << "Table No: 05"
                                                     << "boxes+new"
                                                     << "Settle Order|Place Order"
                                                     << "Print Bill";
        // With a table but no KOT there are no boxes: the lines are shown plainly and the buttons
        // are those of a new order.
        QTest::newRow("table without KOTs") << dineIn << "05"
                                            << "" << 0 << 1 << ""
                                            << "Table No: 05"
                                            << "lines"
                                            << "Place Order"
                                            << "Quick Settle";
        QTest::newRow("table without a record") << dineIn << "09"
                                                << "" << 0 << 0 << ""
                                                << "Table No: 09"
                                                << "empty"
                                                << "Place Order"
                                                << "Quick Settle";
        // Delivery has no context label and offers Print Bill without any KOT, unlike the other
        // new orders.
        QTest::newRow("delivery") << delivery << ""
                                  << "" << 0 << 1 << ""
                                  << ""
                                  << "lines"
                                  << "Place Order"
                                  << "Print Bill";
        // The tap changes the order type but leaves the table's KOT in the hub. The column turns
        // to plain lines under "New Order", while the buttons still follow the KOT and keep Settle
        // Order and Print Bill.
        QTest::newRow("table with KOTs, then Take Away") << dineIn << "05"
                                                         << "" << 1 << 1 << "orderTypeTakeAway"
                                                         << "New Order"
                                                         << "lines"
                                                         << "Settle Order|Place Order"
                                                         << "Print Bill";
        // Here the KOT is still in the hub as well, yet Delivery shows neither its box nor Settle
        // Order.
        QTest::newRow("table with KOTs, then Delivery") << dineIn << "05"
                                                        << "" << 1 << 0 << "orderTypeDelivery"
                                                        << ""
                                                        << "empty"
                                                        << "Place Order"
                                                        << "Print Bill";
    }
    void cartColumn() {
        QFETCH(QString, method);
        QFETCH(QString, table);
        QFETCH(QString, orderId);
        QFETCH(int, kots);
        QFETCH(int, cartItems);
        QFETCH(QString, tap);
        QFETCH(QString, context);
        QFETCH(QString, lines);
        QFETCH(QString, firstRow);
        QFETCH(QString, secondRow);

        Checkout run;
        // Comes before the cart is filled because storeKot ends by emptying the cart. It stores
        // exactly one KOT, so a row may ask for 0 or 1; a larger number would fail the oldKotList
        // check below.
        if (kots > 0) storeKot(run, table, orderId);
        run.hub().updateSelectedOrderMethod(method);
        run.hub().updateSelectedTableNumber(table);
        // Method, table and order id are all in place before openScreen, whose loading picks the
        // earlier KOTs by them.
        kv::AppPref::setSelectedOrderId(orderId);
        if (cartItems > 0) run.addPlainItems({menutest::Samosa, menutest::Coffee});
        // For a single line both items are added and the second, the coffee, is deleted again,
        // leaving the samosa. The check that follows catches a row asking for a number this cannot
        // produce.
        if (cartItems == 1) run.hub().deleteCartLine(1);
        QCOMPARE(run.hub().cartItemList().size(), cartItems);

        auto* screen = openScreen(run);
        QVERIFY(!screen->isScreenLoading());
        QCOMPARE(run.hub().oldKotList().size(), kots);
        if (!tap.isEmpty()) {
            QTest::mouseClick(part<QWidget>(screen, tap.toLatin1().constData()), Qt::LeftButton);
            // The tabs never touch the cart or the earlier KOTs.
            QCOMPARE(run.hub().cartItemList().size(), cartItems);
            QCOMPARE(run.hub().oldKotList().size(), kots);
        }

        auto* label = part<QLabel>(screen, "contextLabel");
        // isVisibleTo looks only at what is hidden between the label and the screen, so the answer
        // does not depend on the window being visible on the desktop.
        QCOMPARE(label->isVisibleTo(screen), !context.isEmpty());
        if (!context.isEmpty()) QCOMPARE(label->text(), context);

        // "boxes+new" also starts with "boxes", so it expects both boxes; "boxes" expects only the
        // Active one, "empty" only the picture, and "lines" none of the three.
        QCOMPARE(shows(screen, "activeKotBox"), lines.startsWith(u"boxes"));
        QCOMPARE(shows(screen, "newCartBox"), lines == u"boxes+new");
        QCOMPARE(shows(screen, "emptyCartPicture"), lines == u"empty");
        const int cards = screen->findChildren<kv::CartItemCard*>().size();
        const int kotCards = screen->findChildren<kv::OldKotCard*>().size();
        QCOMPARE(cards, lines == u"empty" || lines == u"boxes" ? 0 : cartItems);
        // findChildren returns hidden widgets too, so 0 means that the cards are gone and not
        // merely out of sight. After a tap on another tab this is 0 although the hub still holds
        // one KOT.
        QCOMPARE(kotCards, lines.startsWith(u"boxes") ? kots : 0);

        QStringList first;
        // The order of the joined labels comes from this list of names, not from where the buttons
        // stand on the screen.
        for (const char* name : {"settleOrderButton", "placeOrderButton"})
            if (shows(screen, name)) first << part<MenuScreenButton>(screen, name)->text();
        QCOMPARE(first.join(u'|'), firstRow);
        QStringList second;
        for (const char* name : {"quickSettleButton", "printBillButton"})
            if (shows(screen, name)) second << part<MenuScreenButton>(screen, name)->text();
        QCOMPARE(second.join(u'|'), secondRow);

        // The totals cover the new cart only, and only while it has units.
        QCOMPARE(shows(screen, "cartTotalsBlock"), cartItems > 0);
    }

    void totalsOfTheNewCart() {
        Checkout run;
        run.addPlainItems({menutest::Samosa, menutest::Samosa, menutest::Coffee});
        auto* screen = openScreen(run);
        // Looks the label up again at each call, so it reads the current text even if the totals
        // block has been rebuilt.
        auto text = [screen](const char* name) { return part<QLabel>(screen, name)->text(); };
        QCOMPARE(text("cartTotalLabel"), QStringLiteral("Cart Total:"));
        QCOMPARE(text("cartTotalAmount"), QStringLiteral("Rs. 70.50"));
        QStringList taxes;
        const auto names = screen->findChildren<QLabel*>(QStringLiteral("cartTaxName"));
        const auto amounts = screen->findChildren<QLabel*>(QStringLiteral("cartTaxAmount"));
        // Names and amounts are paired by index, which relies on the screen adding one amount
        // label for each tax name, in the same order.
        for (int i = 0; i < names.size(); ++i)
            taxes << names[i]->text() + u'=' + amounts[i]->text();
        QCOMPARE(taxes,
                 (QStringList{QStringLiteral("CGST=Rs. 1.00"), QStringLiteral("SGST=Rs. 1.00")}));
        // 70.50 for the items plus 1.00 CGST and 1.00 SGST makes 72.50.
        QCOMPARE(text("grandTotalAmount"), QStringLiteral("Rs. 72.50"));

        // The last unit goes: the block goes with it.
        run.hub().clearCartItems();
        // There is no settling in between: the screen has to follow the hub's change at once.
        QVERIFY(!shows(screen, "cartTotalsBlock"));
        QVERIFY(shows(screen, "emptyCartPicture"));
    }

    void dineInTab_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("methodAfter");
        QTest::addColumn<QString>("tableAfter");
        QTest::addColumn<QString>("orderIdAfter");
        // Dine In without a table cannot go on, so the tap falls back to Take Away, drops the
        // order id and leaves the cashier at option 3 to pick a table.
        QTest::newRow("no table: clears the order and the table")
            << QString() << takeAway << QString() << QString();
        QTest::newRow("a table: keeps them")
            << QStringLiteral("05") << dineIn << QStringLiteral("05") << QStringLiteral("77");
    }
    void dineInTab() {
        QFETCH(QString, table);
        QFETCH(QString, methodAfter);
        QFETCH(QString, tableAfter);
        QFETCH(QString, orderIdAfter);
        Checkout run;
        run.hub().updateSelectedTableNumber(table);
        kv::AppPref::setSelectedOrderId(QStringLiteral("77"));
        kv::AppPref::setSelectedOrderObj(QStringLiteral("{\"order\":1}"));
        // Starts from a different page name, so that a switch to "OrderingPage" can be told from
        // no change at all.
        run.general().setVisibleScreen(QStringLiteral("PrinterSettingPage"));
        run.addPlainItems({menutest::Samosa});
        auto* screen = openScreen(run);

        QTest::mouseClick(part<QWidget>(screen, "orderTypeDineIn"), Qt::LeftButton);
        QCOMPARE(run.hub().selectedOption(), 3);
        QCOMPARE(run.hub().selectedOrderMethod(), methodAfter);
        QCOMPARE(run.hub().selectedTableNumber(), tableAfter);
        QCOMPARE(kv::AppPref::getSelectedOrderId(), orderIdAfter);
        // table.isEmpty() serves as the expected value: without a table the order is cleared and
        // the visible page becomes "OrderingPage"; with table "05" the order stays and the page is
        // left alone.
        QCOMPARE(kv::AppPref::getSelectedOrderObj().isEmpty(), table.isEmpty());
        QCOMPARE(run.general().visibleScreen() == u"OrderingPage", table.isEmpty());
        // The samosa survives in both rows, since the tab resets the order and never the cart.
        QCOMPARE(run.hub().cartItemCount(), 1);
    }

    void takeAwayAndDeliveryTabsStartANewOrder_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("method");
        QTest::newRow("Take Away") << QStringLiteral("orderTypeTakeAway") << takeAway;
        QTest::newRow("Delivery") << QStringLiteral("orderTypeDelivery") << delivery;
    }
    void takeAwayAndDeliveryTabsStartANewOrder() {
        QFETCH(QString, tab);
        QFETCH(QString, method);
        Checkout run;
        // Everything the tab must reset is first given a value, otherwise the checks for empty
        // texts below would pass even if the tap did nothing.
        run.hub().updateSelectedOrderMethod(dineIn);
        run.hub().updateSelectedTableNumber(QStringLiteral("05"));
        kv::AppPref::setSelectedOrderId(QStringLiteral("77"));
        kv::AppPref::setSelectedOrderObj(QStringLiteral("{\"order\":1}"));
        run.general().setVisibleScreen(QStringLiteral("PrinterSettingPage"));
        auto* screen = openScreen(run);
        auto* button = part<MenuScreenButton>(screen, tab.toLatin1().constData());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(run.hub().selectedOrderMethod(), method);
        QCOMPARE(run.hub().selectedTableNumber(), QString());
        QCOMPARE(kv::AppPref::getSelectedOrderId(), QString());
        QCOMPARE(kv::AppPref::getSelectedOrderObj(), QString());
        QCOMPARE(run.general().visibleScreen(), QStringLiteral("OrderingPage"));
        QCOMPARE(run.hub().selectedOption(), 1);
        // The chosen tab is the filled one.
        QCOMPARE(button->fillColor(), CustomColors().primaryColor);
        // Dine In was the method when the screen opened, so white here shows that the old tab lost
        // its fill when the new one gained it.
        QCOMPARE(part<MenuScreenButton>(screen, "orderTypeDineIn")->fillColor(), QColor(Qt::white));
    }

    // Nothing to show is an empty screen, never a busy animation left turning.
    void emptyStates_data() {
        QTest::addColumn<bool>("storeMenu");
        QTest::addColumn<Json>("categories");
        // The three rows empty the menu at different depths: no stored entry at all, an entry with
        // no categories, and a category with no items. Only the last one has a tile.
        QTest::newRow("no stored menu") << false << Json::array();
        QTest::newRow("a menu without categories") << true << Json::array();
        QTest::newRow("a category without items")
            << true << Json::array({menutest::category(9, "Soon", Json::array())});
    }
    void emptyStates() {
        QFETCH(bool, storeMenu);
        QFETCH(Json, categories);
        Checkout run(categories);
        // The fixture is given a list even in this row, so the stored entry is deleted to get a
        // shop whose menu was never saved.
        if (!storeMenu)
            QVERIFY(run.hub().menuBox().deleteKey(kv::BoxKey(kv::Boxes::offlineMenuKey())));
        // An open order that has no record either.
        kv::AppPref::setSelectedOrderId(QStringLiteral("404"));
        auto* screen = openScreen(run);
        QVERIFY(!screen->isScreenLoading());
        QVERIFY(!shows(screen, "commonLoader"));
        QVERIFY(shows(screen, "noItemFound"));
        QCOMPARE(part<QLabel>(screen, "noItemFound")->text(), QStringLiteral("No Item Found"));
        QCOMPARE(gridNames(screen), QStringList());
        // Gives 0, 0 and 1 tiles for the three rows: a category without items still gets its tile.
        QCOMPARE(screen->findChildren<MenuScreenButton*>(QStringLiteral("categoryTile")).size(),
                 int(categories.size()));
        QCOMPARE(part<QLabel>(screen, "contextLabel")->text(), QStringLiteral("Order Id: 404"));

        // Typing and tapping on an empty menu changes nothing and breaks nothing.
        QTest::keyClicks(part<QLineEdit>(screen, "itemNameField"), QStringLiteral("a"));
        auto* code = part<QLineEdit>(screen, "itemCodeField");
        QTest::keyClicks(code, QStringLiteral("1"));
        // Enter on a code that matches nothing must add nothing and open no pop-up.
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(run.hub().cartItemCount(), 0);
        QVERIFY(shows(screen, "noItemFound"));
    }

    void topButtons() {
        Checkout run;
        // One open order and one table with a KOT are stored, which together make the "(2)"
        // expected on the button later.
        storeKot(run, QString(), QStringLiteral("11"));
        storeKot(run, QStringLiteral("05"), QString());
        auto* screen = openScreen(run);
        auto* active = part<MenuScreenButton>(screen, "activeOrdersButton");
        auto* online = part<MenuScreenButton>(screen, "onlineOrdersButton");
        // The number is missing until the history's list has been loaded, and the two trailing
        // spaces are part of the label, so the text must be compared with them.
        QCOMPARE(active->text(), QStringLiteral("Active Orders  "));
        QCOMPARE(online->text(), QStringLiteral("Online Orders"));
        QCOMPARE(online->badgeCount(), 0);

        run.history().initActiveOrdersList();
        QCOMPARE(active->text(), QStringLiteral("Active Orders  (2)"));
        // The badge counts the entries of this list, so three objects with nothing but an id are
        // enough for 3.
        run.online().setNewOrders(
            Json::array({{{"OrderId", 1}}, {{"OrderId", 2}}, {{"OrderId", 3}}}));
        QCOMPARE(online->badgeCount(), 3);
        // The badge alone never lights the pulse: that is this screen's own fetch.
        QVERIFY(!online->showsPulse());

        QTest::mouseClick(active, Qt::LeftButton);
        QCOMPARE(run.hub().selectedOption(), 2);
    }

    void onlineOrdersReplacesTheFrame() {
        Checkout run;
        run.show();
        // Puts the screen in a route of its own, as the button replaces the top route; openScreen
        // would place it in the fixture's page, where there is no such route to replace.
        auto* frame = new QWidget;
        auto* layout = new QVBoxLayout(frame);
        auto* screen = new MenuScreen;
        layout->addWidget(screen);
        run.navigator()->push(frame);
        run.settle();
        run.addPlainItems({menutest::Samosa});
        // The screen belongs to the frame and is deleted with it. The QPointer turns null at that
        // moment, which is how the test learns that the old route is really gone.
        QPointer<MenuScreen> alive(screen);

        QTest::mouseClick(part<QWidget>(screen, "onlineOrdersButton"), Qt::LeftButton);
        // These two checks use the raw pointer and so must stay ahead of any wait: the event loop
        // deletes the replaced frame. They show that the pulse and the channel are released on the
        // tap, not only on deletion.
        QVERIFY(!screen->isPulseRunning());
        QCOMPARE(screen->socket(), nullptr);
        // Still 2 after the tap: the online-orders page took the frame's place. Had it been pushed
        // on top, the depth would be 3 and the frame would live on.
        QCOMPARE(run.navigator()->depth(), 2);
        QVERIFY(qobject_cast<kv::PosListScreen*>(run.navigator()->topRoute()->widget()));
        QTRY_VERIFY(alive.isNull());
        QCOMPARE(run.hub().cartItemCount(), 1);
    }

    // The pulse over a real channel: the npm socket.io server announces orders, the local back
    // end answers the fetch of new online orders.
    void onlineOrdersPulse() {
        // The peer runs under Node, so a machine without it skips this test and does not fail it.
        if (!kvtest::SocketIoPeer::nodeAvailable())
            QSKIP(qPrintable(kvtest::SocketIoPeer::nodeMissingMessage()));
        Checkout run;
        kvtest::SocketIoPeer peer;
        QString error;
        QVERIFY2(peer.start(&error), qPrintable(error));
        // Both the real-time address and the back end must be in place before openScreen, because
        // the screen connects as it opens.
        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::RealtimeUrl), peer.setting());
        kvtest::LocalBackend backend;
        QVERIFY(backend.start());
        backend.useAsBackends();
        const QString path = QStringLiteral("/api/KavrelloRMS/GetDashboardNewOrdersWD");
        const Json orders = Json::array({{{"OrderId", 9001}, {"totalAmountN", "250.00"}},
                                         {{"OrderId", 9002}, {"totalAmountN", "80.00"}}});
        // Queued answers are used up one per request, and the standing answer serves once the
        // queue is empty. The first event gets two orders, the second uses up both drops and
        // fails, and the third gets the envelope without orders.
        backend.queueAnswer(path, kvtest::Answer::json(kvtest::apiEnvelope(orders.dump())));
        backend.queueAnswer(path, kvtest::Answer::drop());
        backend.queueAnswer(path, kvtest::Answer::drop());
        backend.setAnswer(path, kvtest::Answer::json(kvtest::apiEnvelope("")));

        auto* screen = openScreen(run);
        auto* online = part<MenuScreenButton>(screen, "onlineOrdersButton");
        // A running pulse is not yet a visible one: the animation starts with the screen, but the
        // border shows only once orders have been fetched.
        QVERIFY(screen->isPulseRunning());
        // Waiting for the client's shopId message makes sure the channel is open in both
        // directions; an event sent before that would reach nobody.
        QTRY_COMPARE_WITH_TIMEOUT(peer.count("event", QStringLiteral("shopId")), 1, 15000);
        QCOMPARE(QString::fromStdString(
                     peer.records("event", QStringLiteral("shopId")).first()["args"].dump()),
                 QStringLiteral(R"(["42"])"));
        QVERIFY(!online->showsPulse());

        // Keeps one entry per finished fetch, true when an answer was stored and false when the
        // fetch failed, so both the number of fetches and their results can be checked.
        QList<bool> fetches;
        connect(screen, &MenuScreen::newOnlineOrdersFetched, this,
                [&fetches](bool stored) { fetches << stored; });
        // fetchCount is the total so far, not the number for this event, so each call must pass
        // one more than the last. Returning only after the fetch has finished lets the checks that
        // follow read settled values.
        auto event = [&](const char* name, int fetchCount) {
            QVERIFY(peer.emitToAll(QString::fromLatin1(name), QStringLiteral("{\"x\":1}")));
            QTRY_COMPARE_WITH_TIMEOUT(fetches.size(), fetchCount, 15000);
        };

        event("sendOrderId", 1);
        QCOMPARE(fetches.last(), true);
        QCOMPARE(int(screen->newOnlineOrders().size()), 2);
        QVERIFY(screen->newOnlineOrders()[1]["OrderId"] == Json(9002));
        QVERIFY(online->showsPulse());
        QCOMPARE(backend.requestsTo(path).last().queryValue(QStringLiteral("ShopId")),
                 QStringLiteral("42"));
        // The border fades in with the animation: it takes more than one opacity.
        const qreal opacity = online->pulseOpacity();
        // Only a change of opacity is awaited, not a given value, because the moment at which the
        // first sample was taken is not fixed.
        QTRY_VERIFY_WITH_TIMEOUT(online->pulseOpacity() != opacity, 5000);

        // A failed fetch keeps the orders, and the pulse.
        event("sendOrderIdTemp", 2);
        QCOMPARE(fetches.last(), false);
        QCOMPARE(int(screen->newOnlineOrders().size()), 2);
        QVERIFY(online->showsPulse());

        // An answer without orders puts it out.
        event("sendOrderId", 3);
        // An empty answer is still a successful one, so it reports true and replaces the two
        // orders; the failed fetch before it reported false and left them in place.
        QCOMPARE(fetches.last(), true);
        QVERIFY(screen->newOnlineOrders().empty());
        QVERIFY(!online->showsPulse());

        // Closing releases the channel: the server sees the namespace left, no "disconnect" event.
        delete screen;
        QTRY_COMPARE_WITH_TIMEOUT(peer.count("disconnect"), 1, 15000);
        // The peer records the connection's end and messages named "disconnect" under different
        // kinds, so the two counts do not overlap: leaving must show up as the first and never as
        // the second.
        QCOMPARE(peer.count("event", QStringLiteral("disconnect")), 0);
    }

    void fetchAnsweredAfterTheScreenHasGoneIsDropped() {
        Checkout run;
        kvtest::LocalBackend backend;
        QVERIFY(backend.start());
        backend.useAsBackends();
        const QString path = QStringLiteral("/api/KavrelloRMS/GetDashboardNewOrdersWD");
        // The delay of 200 ms leaves time to delete the screen between the request's arrival and
        // its answer.
        backend.setAnswer(
            path, kvtest::Answer::json(kvtest::apiEnvelope(Json::array({{{"OrderId", 1}}}).dump()))
                      .delayed(200));
        auto* screen = openScreen(run);
        bool fetched = false;
        connect(screen, &MenuScreen::newOnlineOrdersFetched, this, [&fetched] { fetched = true; });
        // The task is held by the test and not by the screen, so it can still be awaited after the
        // screen has been deleted.
        auto fetch = screen->getSocketData();
        // Deleting before the request has reached the back end would test a fetch that never
        // started, so the test first waits for it to arrive.
        QTRY_COMPARE(backend.requestsTo(path).size(), 1);
        delete screen;
        // Runs the event loop until the answer has come and the task has ended. From here on the
        // fetch has to finish without touching the deleted screen, and fetched staying false shows
        // that no signal was sent.
        QCoro::waitFor(std::move(fetch));
        QVERIFY(!fetched);
    }
};

QTEST_MAIN(MenuScreenTest)
#include "menu_screen_test.moc"
