// The phone form factor as a person uses it: the program's own phone window, started as main
// starts it, over fresh folders and the demo shop, every press made at a point of the window
// (through its hit-testing) and every text typed into the field the press focused. The cashier
// fills a cart and quick-settles it; the owner adds an item from the catalogue and drags one
// category below another; a web order is accepted from the phone order screen.
#include "app_machine.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/responsive.h"
#include "history/order_details_provider.h"
#include "local_backend/online_order_endpoints.h"
#include "online/online_order.h"
#include "online/screens/order_list_card_m.h"
#include "ordering/screens/menu_screen_m.h"

#include <QLabel>
#include <QPushButton>

using e2etest::t;
using Json = nlohmann::ordered_json;

// Each step of a road stops the road when it fails; the steps after it would only fail too.
#define STEP(step)                                                                                 \
    do {                                                                                           \
        step;                                                                                      \
        if (QTest::currentTestFailed()) return;                                                    \
    } while (false)

namespace {

using e2etest::rms;

// Null stands both for no shown menu and for one still loading, so callers can simply poll:
// startPhoneCashier waits on it, and menuTile finds no tile until loading ends.
kv::MenuScreenM* loadedPhoneMenu(const e2etest::Machine& machine) {
    auto* menu = machine.shown<kv::MenuScreenM>("MenuScreenM");
    return menu && !menu->isScreenLoading() ? menu : nullptr;
}

// The shown menu tile of that dish, or null.
QWidget* menuTile(const e2etest::Machine& machine, const QString& dish) {
    kv::MenuScreenM* menu = loadedPhoneMenu(machine);
    auto* grid = menu ? menu->findChild<kv::MenuScreenItemGrid*>(t("itemGridTiles")) : nullptr;
    if (!grid) return nullptr;
    // Hidden tiles are passed over because the press lands on a point of the window. The cast is
    // unchecked and relies on the grid's tiles being ItemCards.
    for (QWidget* tile : grid->tiles())
        if (tile->isVisible() && static_cast<kv::ItemCard*>(tile)->nameText() == dish) return tile;
    return nullptr;
}

// The phone window as the start-up gives it, signed in as the demo cashier through the welcome
// page's "Watch Demo".
bool startPhoneCashier(e2etest::Machine& machine) {
    // Both overrides go in before the start, so the demo account is in place whenever the program
    // reads it.
    kv::Settings::setOverride(t(kv::Settings::DemoUserName), t("democashier"));
    kv::Settings::setOverride(t(kv::Settings::DemoUserPassword), t("2468"));
    if (!machine.startAs(kv::FormFactor::Phone)) return false;
    // This helper returns a bool, so it waits with qWaitFor instead of the QTRY macros, whose bare
    // return needs a void function; the caller turns false into a failure with QVERIFY.
    if (!QTest::qWaitFor([&] { return machine.topName() == u"DashBoardPageM"; })) return false;
    machine.tapAt("watchDemoButton");
    // One wait of up to 30 seconds covers both the demo sign-in and the loading of the menu.
    return QTest::qWaitFor([&] { return loadedPhoneMenu(machine) != nullptr; }, 30000);
}

// The phone order list card of that web order, or null.
QWidget* webOrderCard(const e2etest::Machine& machine, const QString& orderId) {
    // The search covers the whole window, so cards that exist but are not visible have to be
    // skipped before the order id is compared.
    for (auto* card : machine.window.findChildren<kv::OrderListCardM*>())
        if (card->isVisible() && kv::onlineOrderId(card->order()) == orderId) return card;
    return nullptr;
}

} // namespace

// Each test keeps its Machine as a local, so it is torn down on every way out, including the early
// returns of STEP and the QTRY macros.
class PhoneFormFactorE2eTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, so the fonts are installed before a window is
    // built.
    void initTestCase() { KitFonts::install(); }

    void cashierQuickSettlesACart() {
        e2etest::Machine counter;
        QVERIFY(startPhoneCashier(counter));
        QVERIFY(counter.window.width() < Responsive::phoneWidthLimit);
        QCOMPARE(counter.topName(), t("HomePageM"));
        kv::AppRegistry::get<kv::MenuScreenProvider>().setUploadPause(0);

        // The wait only proves that the tile is there; it is looked up again for the tap, so a
        // grid rebuilt in between leaves no stale pointer. On a timeout the message names the
        // missing dish.
        for (const QString& dish : {t("Masala Tea"), t("Filter Coffee")}) {
            QTRY_VERIFY2(menuTile(counter, dish), qPrintable(dish));
            STEP(counter.tapAt(menuTile(counter, dish)));
        }
        STEP(counter.tapAt("viewCartButton"));
        QTRY_COMPARE(counter.topName(), t("ViewOrderM"));
        STEP(counter.tapAt("viewOrderQuickSettle"));
        QTRY_COMPARE(counter.topName(), t("QuickSettleOrderM"));
        QVERIFY(kvtest::saveSnapshot(&counter.window, t("phone_form_factor-quick-settle")));
        STEP(counter.typeInto("settleFormName", t("Asha")));
        STEP(counter.tapAt("paymentTileCash"));
        STEP(counter.tapAt("settleFormProceed"));
        QTRY_VERIFY(counter.shown("billSettleAlertDialog"));
        // The digits are pressed one by one, 5, 0, 0, for 500. STEP is a macro, so a failed press
        // leaves the whole test and not just this loop.
        for (const char* key : {"settleKeypadKey5", "settleKeypadKey0", "settleKeypadKey0"})
            STEP(counter.tapAt(key));
        STEP(counter.tapAt("settleKeypadSettle"));
        STEP(counter.tapAt("quickSettleSettleOrder"));
        if (QTest::currentTestFailed()) return;
        QTRY_VERIFY(!counter.shown("billSettleAlertDialog"));

        // The box holds the order settled, paid in cash, with both dishes.
        auto& history = kv::AppRegistry::get<kv::OrderDetailsProvider>();
        // The settled order reaches the history some time after the dialog closes, hence the wait.
        // It also makes at(0) below valid. The history supplies only the id; the order itself is
        // then read from the box under that id.
        QTRY_COMPARE(history.activeOrdersList().size(), size_t(1));
        const QString order = QString::fromStdString(
            history.activeOrdersList().at(0).value("order_id", std::string()));
        const auto stored =
            kv::AppRegistry::get<kv::MenuScreenProvider>().orderBox().get(kv::BoxKey(order));
        QVERIFY(stored);
        QVERIFY(stored->isSettled);
        // With an empty string as the default, a missing key shows up as a failed comparison
        // instead of an exception.
        QCOMPARE(stored->orderDetails.value("payment_method", std::string()), "Cash");
        QCOMPARE(stored->customerDetails.value("user_name", std::string()), "Asha");
        // Both names are looked for in the text of the first entry alone, so the two dishes must
        // have gone into the same one; their order within it does not matter.
        const std::string kot = stored->kotList.at(0).dump();
        QVERIFY2(kot.find("Masala Tea") != std::string::npos &&
                     kot.find("Filter Coffee") != std::string::npos,
                 kot.c_str());
        // Nothing is tapped here: settling has to lead back to the home page by itself.
        QTRY_COMPARE(counter.topName(), t("HomePageM"));
        counter.settle();
    }

    void ownerAddsAnItemAndReordersCategories() {
        e2etest::Machine owner;
        QVERIFY(owner.startAs(kv::FormFactor::Phone));
        QTRY_COMPARE(owner.topName(), t("DashBoardPageM"));
        STEP(owner.tapAt("loginButton"));
        QTRY_COMPARE(owner.topName(), t("LoginScreenM"));
        STEP(owner.tapAt("adminTile"));
        STEP(owner.typeInto("emailFieldEdit", t("owner@example.com")));
        STEP(owner.typeInto("passwordFieldEdit", t("DemoOwner#2024")));
        // The welcome page has a button of this same name, tapped above; the wait for LoginScreenM
        // in between ensures that this press is meant for the login form.
        STEP(owner.tapAt("loginButton"));
        QTRY_COMPARE_WITH_TIMEOUT(owner.topName(), t("AdminPanelM"), 15000);
        STEP(owner.tapAt("manageMenuTile"));
        QTRY_COMPARE(owner.topName(), t("ManageMenuM"));
        QTRY_VERIFY(owner.shown("AllProducts"));
        owner.settle();

        // "Items": the floating button adds Gulab Jamun at 60 in Pizza.
        STEP(owner.tapAt("manageMenuMTab_1"));
        QTRY_VERIFY(owner.shown("itemRow_101"));
        owner.settle();
        STEP(owner.tapAt("manageMenuMAddButton"));
        STEP(owner.typeInto("phoneAddItemName", t("Gulab Jamun")));
        STEP(owner.typeInto("phoneAddItemPrice", t("60")));
        STEP(owner.tapAt("phoneAddItemCategory"));
        // The number in a picker row's name is a place counted from 0, not a category id. With
        // Beverages, Pizza, Rice, row 1 is Pizza, although Pizza's id is 2 in the position check
        // at the end. Item rows differ: itemRow_101 carries the item's id.
        QTRY_VERIFY(owner.shown("selectCategorySheet") && owner.shown("selectCategoryRow_1"));
        QCOMPARE(owner.shown<QLabel>("selectCategoryName_1")->text(), t("Pizza"));
        STEP(owner.tapAt("selectCategoryRow_1"));
        QTRY_VERIFY(!owner.shown("selectCategorySheet"));
        STEP(owner.tapAt("phoneAddItemFoodType"));
        STEP(owner.tapAt("foodTypeRowVeg"));
        // The food types may be shown as a sheet or as a dialog; the step is over once neither is
        // on screen.
        QTRY_VERIFY(!owner.shown("foodTypeSheet") && !owner.shown("foodTypeDialog"));
        STEP(owner.tapAt("phoneAddItemQuickAdd"));
        QTRY_VERIFY(!owner.shown("phoneAddItemSheet"));
        // The new item's id is not known beforehand, so it is read from the helper once the sheet
        // has closed, and the expected row's name is built from it.
        const QString itemId = kv::AppRegistry::get<kv::GeneralHelper>().addedItemId();
        const QByteArray row = "itemRow_" + itemId.toUtf8();
        QTRY_VERIFY2(owner.shown(row.constData()), row.constData());
        owner.settle();
        const Json added = e2etest::catalogueBodies(owner.backend, "QuickAddStoreItem").last();
        QCOMPARE(added.value("Item_Name", std::string()), "Gulab Jamun");

        // "Categories": the first card dragged below the third by its handle, then saved.
        STEP(owner.tapAt("manageMenuMTab_2"));
        // The starting order is pinned first, since the drag below goes by position. The extra
        // parentheses keep the commas of the braced list from splitting the macro's arguments.
        QTRY_COMPARE(e2etest::categoryCardNames(owner.window),
                     (QStringList{t("Beverages"), t("Pizza"), t("Rice")}));
        owner.settle();
        // Card 0 is Beverages, and 3 is the place past the last of the three cards, so Pizza and
        // Rice each move up by one.
        STEP(owner.dragCategoryCard(0, 3));
        if (QTest::currentTestFailed()) return;
        QTRY_COMPARE(e2etest::categoryCardNames(owner.window),
                     (QStringList{t("Pizza"), t("Rice"), t("Beverages")}));
        STEP(owner.tapAt("allCategoriesSave"));
        // Saving sends one request per category, three here, and not one request with the whole
        // list.
        QTRY_COMPARE_WITH_TIMEOUT(
            e2etest::catalogueBodies(owner.backend, "UpdateCategoryPosition").size(), 3, 10000);
        QTRY_VERIFY(!owner.shown("allCategoriesSave"));
        QVERIFY(kvtest::saveSnapshot(&owner.window, t("phone_form_factor-categories-reordered")));
        owner.settle();
        // The bodies are read again after the window has settled, so a surplus late request would
        // lengthen the list and fail the comparison below.
        const QList<Json> positions =
            e2etest::catalogueBodies(owner.backend, "UpdateCategoryPosition");
        QStringList order;
        // Each body contributes the id of its first list entry, and the sequence of requests gives
        // the new order: 2, 3, 1 stands for Pizza, Rice, Beverages.
        for (const Json& position : positions)
            order << kv::CatalogueRecords::textOf(position["categoryList"][0], "category_id");
        QCOMPARE(order, (QStringList{t("2"), t("3"), t("1")}));
    }

    void webOrderAcceptedFromThePhone() {
        e2etest::Machine counter;
        QVERIFY(startPhoneCashier(counter));
        STEP(counter.tapAt("onlineOrdersButton"));
        QTRY_COMPARE(counter.topName(), t("OnlineOrderPageM"));
        // The card appears only once the order has arrived from the back end, hence the longer
        // limit. The lookup right below uses the card without a null check and depends on this
        // wait.
        QTRY_VERIFY_WITH_TIMEOUT(webOrderCard(counter, t("5001")), 15000);
        QVERIFY(kvtest::saveSnapshot(&counter.window, t("phone_form_factor-online-orders")));
        counter.settle();
        // The button is searched for inside this order's card and tapped as a widget, because
        // other cards can hold a button of the same name.
        QWidget* accept =
            webOrderCard(counter, t("5001"))->findChild<QWidget*>(t("orderListCardAccept"));
        QVERIFY(accept);
        STEP(counter.tapAt(accept));
        STEP(counter.tapAt("acceptOrderDialogConfirm"));
        QTRY_COMPARE(counter.backend.requestsTo(rms + t("Order_ApproveWD")).size(), 1);
        // Only the start of the query is compared, which fixes the order id and the sequence of
        // the parameters but leaves the ready time open. Index 0 is valid because the line above
        // waited for exactly one request.
        QVERIFY(counter.backend.requestsTo(rms + t("Order_ApproveWD"))[0].rawQuery.startsWith(
            "OrderID=5001&ready_time="));
        QTRY_VERIFY(counter.shown("customAlertDialogMessage"));
        QCOMPARE(counter.shown<QLabel>("customAlertDialogMessage")->text(),
                 t("Order Approved Successfully"));
        STEP(counter.tapAt("customAlertDialogOk"));
        QTRY_VERIFY(!counter.shown("customAlertDialogMessage"));
        counter.settle();
    }
};

// Supplies main with an application object and runs the private slots as tests. The moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(PhoneFormFactorE2eTest)
#include "phone_form_factor_e2e_test.moc"
