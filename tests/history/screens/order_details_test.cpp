// The desktop order history as a cashier uses it: the rail's counts and choices, the searches of
// both lists, the settled-order table and its details dialog, the Past refresh and the date box,
// and pictures of the grid, the table and an order's details at desktop and phone width, in
// English and in Arabic.
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "foundation/connectivity_source.h"
#include "foundation/general_provider.h"
#include "foundation/screens/date_time_pickers.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/toast_overlay.h"
#include "harness/test_folders.h"
#include "history/order_details_provider.h"
#include "history/order_details_search.h"
#include "history/screens/order_details.h"
#include "history/screens/order_details_card.h"
#include "history/screens/order_details_dialog.h"
#include "local_backend/local_backend.h"
#include "local_backend/order_endpoints.h"
#include "menu/menu_screen_provider.h"
#include "printing/printer_provider.h"
#include "printing/screens/screen_print_reporter.h"
#include "support/accessible_action.h"
#include "support/event_turns.h"
#include "support/page_window.h"
#include "support/snapshot/snapshot.h"
#include "tables/tables_provider.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <optional>

using Json = nlohmann::ordered_json;

namespace {

using kvtest::t;

// One tea line shared by the open KOTs: 2 cups at 15 come to 30, which is the "30.0" that
// storeTable writes as the table's total. Change the quantity or price here and that total has to
// follow.
const Json TeaLines = Json::array({{{"order_itemname", "Masala Tea"},
                                    {"order_item_qty", 2},
                                    {"order_size", ""},
                                    {"order_item_price", 15},
                                    {"item_notes", ""}}});

// The lines go in as dumped JSON text, not as a nested array, so item_list is a string inside the
// KOT object.
Json orderKot(const char* id) {
    return {{"kot_id", id}, {"item_list", TeaLines.dump()}, {"status", "Cooking"}};
}

// A settled order as the history's past list holds it.
Json pastEntry(const char* id, const char* name, const char* mobile, const char* method,
               const char* table, const char* total, const char* discount,
               const char* payment = "Cash") {
    // Both item lines are shaped for rowOpensItsDetails. The first uses numbers (2 x 12.5 = 25.0)
    // and fills the size, choice, preference and note fields. The second gives quantity and price
    // as strings ("3" x "10" = 30.0) and leaves size and note empty, so the dialog has to handle
    // both forms. Totals and discounts are strings too.
    return {{"currency", "Rs."},
            {"delivery_method", method},
            {"payment_method_id", 111},
            {"items", Json::array({{{"order_item_qty", 2},
                                    {"order_itemname", "Paneer Tikka"},
                                    {"order_size", "Large"},
                                    {"order_item_price", 12.5},
                                    {"custom_desc", Json::array({{{"item_cust_category", "Dip"},
                                                                  {"item_cust_values", "Mint,"}}})},
                                    {"preference_names", ",Spice:Hot"},
                                    {"item_notes", "no onion"}},
                                   {{"order_item_qty", "3"},
                                    {"order_itemname", "Lime Soda"},
                                    {"order_size", ""},
                                    {"order_item_price", "10"},
                                    {"item_notes", ""}}})},
            {"payment_method", payment},
            {"discounted_amount", discount},
            {"table_no", table},
            {"total_amount", total},
            {"user_mobile", mobile},
            {"user_name", name},
            {"delivery_datetime", "15 Dec 2026 06:30 PM"},
            {"pos_user_name", "cashier1"},
            {"pos_order_id", id}};
}

// The values are picked so that the searches and cells can tell the orders apart: 98765 is the
// last order's number and also the start of Meera's mobile digits, Arjun has no mobile, and he
// alone has a table number. Several tests address these orders by row, so their order here
// matters.
Json pastList() {
    return Json::array(
        {pastEntry("12345", "Meera", "91-9876543210-IN", "Take Away", "", "250.00", "25"),
         pastEntry("204", "Arjun", "", "Dine In", "4", "120.00", "0", "Card"),
         pastEntry("98765", "Guest", "91-5550001234-IN", "Home Delivery", "", "80.50", "0.5",
                   "Other")});
}

// Keeps the order of the list, so comparing the result with an expected list checks the sequence
// as well as the matches.
QStringList searchedIdsOf(const Json& list, const char* key) {
    QStringList out;
    for (const auto& entry : list)
        out << kv::OrderDetailsSearch::textOf(entry, key);
    return out;
}

// Everything one test needs to run the history screen: temporary folders, the registered state
// objects and the window that shows the page. A test stores its orders first, then calls show(),
// then taps. The members are declared so that the folders outlive the page and the registry, since
// members are destroyed in reverse order.
struct HistoryRun {
    kvtest::TestFolders folders;
    std::optional<kv::AppRegistry> registry;
    // Not owned: it points into the source held by the GeneralProvider and stays null until the
    // factory in the constructor has run. It must not be used once the registry is reset.
    kv::ManualConnectivitySource* connectivity = nullptr;
    kvtest::PageWindow page;

    // The order of steps counts. State kept in statics is cleared first, because an earlier test
    // in the same process may have left some; preferences are initialised before the currency and
    // shop id are set, and the boxes are opened under this run's own folders before any state
    // object is registered.
    HistoryRun() {
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
        kv::SharedPages::reset();
        QVERIFY(kv::AppPref::init());
        QVERIFY(kv::Boxes::openAll(folders.documents() + QStringLiteral("/KavrelloPOS")));
        kv::AppPref::setShopCurrency(QStringLiteral("Rs."));
        // The same "12" is written as the shop id of the orders and tables stored below, so they
        // belong to the current shop.
        kv::AppPref::setShopId(QStringLiteral("12"));
        registry.emplace();
        registry->add<kv::MenuScreenProvider>(QStringLiteral("MenuScreenProvider"));
        registry->add<kv::TablesProvider>(QStringLiteral("TablesProvider"));
        registry->add<kv::OrderDetailsProvider>(QStringLiteral("OrderDetailsProvider"));
        // The raw pointer is taken before the source is moved into the provider, because the
        // unique_ptr is empty afterwards. The lambda captures this, so a HistoryRun has to stay
        // where it was built.
        registry->add<kv::GeneralProvider>(QStringLiteral("GeneralProvider"), [this] {
            auto source = std::make_unique<kv::ManualConnectivitySource>();
            connectivity = source.get();
            return std::make_unique<kv::GeneralProvider>(std::move(source));
        });
        // Installs a reporter built on the screen's widget, so that a printing problem shows up as
        // a toast; rowOpensItsDetails reads "No Printer Found!" that way.
        registry->add<kv::PrinterProvider>(QStringLiteral("PrinterProvider"), [] {
            auto printing = std::make_unique<kv::PrinterProvider>();
            printing->setReporterFactory(
                [](QWidget* context) -> std::unique_ptr<kv::PrintReporter> {
                    return std::make_unique<kv::ScreenPrintReporter>(context);
                });
            return printing;
        });
    }
    // Takes things down in the opposite order to their use: the page goes first because its
    // widgets work with the state objects, then the registry, and the box store after the state
    // objects that read it. Locale and layout direction are global to the process, so an Arabic
    // snapshot would otherwise carry over into the next test.
    ~HistoryRun() {
        page.close();
        registry.reset();
        kv::SharedPages::reset();
        kv::BoxStore::instance().reset();
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // These look the object up in the registry on each call instead of keeping a reference, so
    // they are valid only while the registry is filled.
    kv::OrderDetailsProvider& history() { return kv::AppRegistry::get<kv::OrderDetailsProvider>(); }
    kv::MenuScreenProvider& hub() { return kv::AppRegistry::get<kv::MenuScreenProvider>(); }
    kv::GeneralProvider& general() { return kv::AppRegistry::get<kv::GeneralProvider>(); }
    // Calling general() comes first so that the provider, and with it the connectivity pointer,
    // exists before deliver() is used. The closing check stops a test from going on with the wrong
    // network state unnoticed.
    void setOnline(bool online) {
        general().checkNetwork();
        connectivity->deliver(online ? QStringLiteral("wifi") : QStringLiteral("none"));
        QCOMPARE(general().isOnline(), online);
    }

    // Puts an open order straight into the offline box, without going through the screens. The
    // order number is the box key, so storing the same number twice replaces the first order. One
    // order may carry several KOTs, and the active list counts KOTs, not orders.
    void storeOpenOrder(const char* number, const char* method, Json kots, const char* name) {
        auto order = std::make_shared<kv::OfflineActiveOrderListModel>();
        order->kotList = std::move(kots);
        order->customerDetails = {{"user_name", name}, {"user_mobile", ""}, {"user_email", ""}};
        order->orderDetails = {{"delivery_method", method},
                               {"delivery_datetime", "15 Dec 2026 06:00 PM"}};
        order->orderNumber = t(number);
        order->orderShopId = QStringLiteral("12");
        order->orderUserName = QStringLiteral("cashier1");
        auto box = kv::BoxStore::instance()
                       .box<kv::OfflineActiveOrderListModel>(kv::Boxes::offlineOrderListDatabase())
                       .value();
        QVERIFY(box.put(kv::BoxKey(t(number)), order).ok());
    }
    // A table holds its KOTs in another shape than an order does: the number is under "kot" and
    // the lines are dumped text under "orderDetail". The box key is the table number, while the
    // order number 345 is a separate field.
    void storeTable(const char* number, const char* kot, const char* guest) {
        auto table = std::make_shared<kv::OfflineTableListModel>();
        table->tableStatus = QStringLiteral("Cooking");
        table->tableNumber = t(number);
        table->guestName = t(guest);
        table->kotList = Json::array({{{"kot", kot},
                                       {"orderDetail", TeaLines.dump()},
                                       {"orderTotalAmount", "30.0"},
                                       {"taxList", "[]"},
                                       {"dateTime", "15 Dec 2026 06:30 PM"},
                                       {"status", "Cooking"}}});
        table->orderNumber = kv::BoxValue(QStringLiteral("345"));
        table->tableShopId = QStringLiteral("12");
        auto box = kv::BoxStore::instance()
                       .box<kv::OfflineTableListModel>(kv::Boxes::offlineTableListDatabase())
                       .value();
        QVERIFY(box.put(kv::BoxKey(t(number)), table).ok());
    }
    // Two take-away KOTs of Ravi, a table KOT of Asha and a home-delivery KOT of Abdul.
    void storeOpenKots() {
        // The KOTs number 2 + 1 + 1 = 4, the count the rail is expected to show. They are numbered
        // so that the table's AB-4 is listed ahead of the delivery's AB-3, and activeSearch checks
        // that sequence.
        storeOpenOrder("41", "Take Away", Json::array({orderKot("AB-1"), orderKot("AB-2")}),
                       "Ravi");
        storeTable("07", "AB-4", "Asha");
        storeOpenOrder("17", "Home Delivery", Json::array({orderKot("AB-3")}), "Abdul");
    }
    // The synced flag is what the refresh tests turn on: online, a synced order is dropped from
    // the box and fetched anew, while one not yet uploaded has to survive because the box holds it
    // for upload.
    void storeSettled(const char* number, bool synced) {
        auto record = std::make_shared<kv::OfflinePastOrdersListModel>();
        record->orderObject = pastEntry(number, "Meera", "", "Take Away", "", "50.00", "0");
        record->isSynced = synced;
        record->orderNumber = t(number);
        record->closedByUserName = QStringLiteral("cashier1");
        record->orderShopId = QStringLiteral("12");
        QVERIFY(hub().pastOrderBox().put(kv::BoxKey(t(number)), record).ok());
    }

    // Orders must be stored before this call, since the screen reads the open KOTs while the
    // events below are processed. The returned pointer is for looking into the screen; the page's
    // navigator has been given the widget.
    kv::OrderDetails* show(QSize size = kvtest::desktopWindow,
                           Qt::LayoutDirection direction = Qt::LeftToRight) {
        auto* screen = new kv::OrderDetails;
        page.build()->push(screen);
        page.stage(size, direction);
        page.addToasts();
        // The start reads the open KOTs once the page is up.
        QCoreApplication::processEvents();
        return screen;
    }
    // Looks through the whole tree under the page's widget by object name and type, and gives null
    // when either does not match. Hidden widgets are found too, so finding one says nothing about
    // it being visible.
    template <typename T = QAbstractButton> T* find(const char* name) {
        return page.widget()->findChild<T*>(t(name));
    }
    // Sends a real mouse click instead of calling the slot, then runs the pending events so that
    // the caller can check the result at once. A missing button fails with its name as the
    // message.
    void tap(const char* name) {
        auto* button = find<QAbstractButton>(name);
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Past chosen offline, then the crafted settled orders put where the table reads them (the
    // past list of the box is rebuilt by the state object).
    void showPast(const Json& list) {
        // Going offline before the tap keeps the choice of Past from fetching orders. The crafted
        // list has to come after the tap, because the tap makes the state object build its own
        // list and would replace it. The run stays offline afterwards.
        setOnline(false);
        tap("orderDetailsPastEntry");
        history().setDisplayedPastOrdersList(list);
        QCoreApplication::processEvents();
    }
};

} // namespace

// Each slot that shows the screen builds its own HistoryRun, so no test relies on what another one
// stored. A slot ending in _data supplies the rows for the slot of the same name.
class OrderDetailsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and every data row, also when the test failed.
    void cleanup() { kv::AppLocalizations::setCurrentLocale(u"en"); }

    void railCountsAndChoices() {
        HistoryRun run;
        run.storeOpenKots();
        run.show();
        QCOMPARE(run.find("orderDetailsActiveEntry")->text(), t("Active Orders (4)"));
        QCOMPARE(run.find("orderDetailsPastEntry")->text(), t("Past Orders (0)"));
        QVERIFY(run.find("orderDetailsActiveEntry")->isChecked());
        QVERIFY(!run.find("orderDetailsPastEntry")->isChecked());
        QVERIFY(run.find("orderDetailsTypeAll")->isChecked());

        run.tap("orderDetailsTypeTakeAway");
        // Type 2 is take-away, which leaves Ravi's two KOTs out of the four.
        QCOMPARE(run.history().selectedOrderListOrderType(), 2);
        run.history().initActiveOrdersList(); // the state object's own rebuild on a type change
        QVERIFY(run.find("orderDetailsTypeTakeAway")->isChecked());
        QVERIFY(!run.find("orderDetailsTypeAll")->isChecked());
        QCOMPARE(run.find("orderDetailsActiveEntry")->text(), t("Active Orders (2)"));
        // The selected entry runs its action again.
        run.tap("orderDetailsTypeTakeAway");
        // A second tap on a checkable button could switch it off; the entry has to stay chosen.
        QVERIFY(run.find("orderDetailsTypeTakeAway")->isChecked());

        run.showPast(pastList());
        QVERIFY(run.find("orderDetailsPastEntry")->isChecked());
        QVERIFY(!run.find("orderDetailsActiveEntry")->isChecked());
        QCOMPARE(run.find("orderDetailsPastEntry")->text(), t("Past Orders (3)"));
        QCOMPARE(run.find<QStackedWidget>("orderDetailsContent")->currentWidget()->objectName(),
                 t("orderDetailsPast"));

        run.tap("orderDetailsActiveEntry");
        // The timeline is 2 for the active orders and 3 for the past ones. Both the state value
        // and the page in the stack are checked, so a rail that only changes its look would fail.
        QCOMPARE(run.history().selectedOrderListTimeline(), 2);
        QCOMPARE(run.find<QStackedWidget>("orderDetailsContent")->currentWidget()->objectName(),
                 t("orderDetailsActive"));
    }

    // The rail as an assistive tool drives it: the entry's default accessible action does what
    // a tap does (the timeline shown changes, not only the look), and only the chosen entry
    // reports itself selected, as a tab does.
    void railChosenAsATapChoosesIt_data() {
        QTest::addColumn<bool>("accessible");
        QTest::newRow("tap") << false;
        QTest::newRow("accessible action") << true;
    }
    // The two entries are looked up once and used again after the choice, so the rail has to
    // update these buttons and not replace them.
    void railChosenAsATapChoosesIt() {
        QFETCH(bool, accessible);
        HistoryRun run;
        run.storeOpenKots();
        run.show();
        // Offline, choosing Past works from the box and sends no request.
        run.setOnline(false);
        auto* past = run.find("orderDetailsPastEntry");
        auto* active = run.find("orderDetailsActiveEntry");
        QCOMPARE(QAccessible::queryAccessibleInterface(past)->role(), QAccessible::PageTab);
        QVERIFY(kvtest::accessibleSelected(active) && !kvtest::accessibleSelected(past));
        QVERIFY(!QAccessible::queryAccessibleInterface(past)->text(QAccessible::Name).isEmpty());
        if (accessible)
            QVERIFY(kvtest::doFirstAccessibleAction(past));
        else
            run.tap("orderDetailsPastEntry");
        // Needed for the accessible action, which does not go through tap() and so has not had its
        // events processed yet.
        QCoreApplication::processEvents();
        QCOMPARE(run.history().selectedOrderListTimeline(), 3);
        QCOMPARE(run.find<QStackedWidget>("orderDetailsContent")->currentWidget()->objectName(),
                 t("orderDetailsPast"));
        QVERIFY(kvtest::accessibleSelected(past) && !kvtest::accessibleSelected(active));
    }

    void menuLeadsBackToTheOrderScreen() {
        HistoryRun run;
        // Starts on another option than the expected 1, so the check below proves that the button
        // changed it.
        run.hub().updateSelectedOption(2);
        run.show();
        run.tap("orderDetailsMenuButton");
        QCOMPARE(run.hub().selectedOption(), 1);
    }

    void noOpenKotShowsOnlyThePicture() {
        HistoryRun run;
        run.show();
        // With no KOT at all, the picture stands alone. The search box and the "no KOT found"
        // label exist but are hidden; that label is for a search without a match, as activeSearch
        // shows.
        QVERIFY(run.find<QWidget>("orderDetailsNoActiveOrders")->isVisible());
        QVERIFY(!run.find<QLineEdit>("orderDetailsActiveSearch")->isVisible());
        QVERIFY(!run.find<QLabel>("orderDetailsNoKotFound")->isVisible());
        QCOMPARE(run.find("orderDetailsActiveEntry")->text(), t("Active Orders (0)"));
    }

    void activeSearch_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("kots");
        // The list order of the unfiltered screen: Ravi's two KOTs, then the table's, then the
        // home delivery's.
        const QStringList all = {t("AB-1"), t("AB-2"), t("AB-4"), t("AB-3")};
        QTest::newRow("empty: the whole list") << QString() << all;
        QTest::newRow("digits: the KOT number") << t("2") << QStringList{t("AB-2")};
        QTest::newRow("letters: the customer, any case")
            << t("RAV") << QStringList{t("AB-1"), t("AB-2")};
        // "ab" is in every KOT number but only in one customer's name.
        QTest::newRow("letters never the KOT number") << t("ab") << QStringList{t("AB-3")};
        // One digit is enough to search the KOT number, and case is ignored there as well: "b-4"
        // finds AB-4.
        QTest::newRow("letters with a digit: the KOT number") << t("b-4") << QStringList{t("AB-4")};
        QTest::newRow("nothing matches") << t("zz") << QStringList();
    }
    void activeSearch() {
        QFETCH(QString, query);
        QFETCH(QStringList, kots);
        HistoryRun run;
        run.storeOpenKots();
        auto* screen = run.show();
        auto* box = run.find<QLineEdit>("orderDetailsActiveSearch");
        // The keys arrive one at a time, as from a cashier, so the list may be filtered several
        // times; the checks look at the state after the last key. An empty query types nothing and
        // leaves the whole list.
        QTest::keyClicks(box, query);
        QCoreApplication::processEvents();
        // The same result is checked in three places: the state object's list, the cards on the
        // screen and the count in the rail, which follows the search. For "RAV" all three stand at
        // two.
        QCOMPARE(searchedIdsOf(run.history().displayedActiveOrdersList(), "kot_no"), kots);
        QCOMPARE(screen->cards().size(), kots.size());
        QCOMPARE(run.find("orderDetailsActiveEntry")->text(),
                 t("Active Orders (%1)").arg(kots.size()));
        // The box has to stay visible even without a match, or the cashier could not clear the
        // search.
        QVERIFY(box->isVisible());
        QCOMPARE(run.find<QLabel>("orderDetailsNoKotFound")->isVisible(), kots.isEmpty());

        // Clearing the box shows the whole list again.
        box->clear();
        QCoreApplication::processEvents();
        QCOMPARE(run.history().displayedActiveOrdersList().size(), 4u);
        QCOMPARE(screen->cards().size(), 4);
    }

    // The rows pin down how a query picks its field. Without a digit it searches the customer's
    // name. With a digit and up to five characters it searches the order number, and from six
    // characters on the mobile.
    void pastSearch_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("orders");
        QTest::newRow("empty: the whole list")
            << QString() << QStringList{t("12345"), t("204"), t("98765")};
        QTest::newRow("no digit: the customer") << t("MEE") << QStringList{t("12345")};
        // "98765" is also in Meera's mobile: five characters with a digit are an order number.
        QTest::newRow("five digits: the order number") << t("98765") << QStringList{t("98765")};
        QTest::newRow("short digits: the order number") << t("20") << QStringList{t("204")};
        QTest::newRow("six digits: the mobile") << t("987654") << QStringList{t("12345")};
        QTest::newRow("six with letters and a digit: the mobile")
            << t("0001234-in") << QStringList{t("98765")};
        // Four characters with a digit are taken as an order number, so nothing is found although
        // the last order's mobile ends in "4-IN".
        QTest::newRow("no match") << t("4-IN") << QStringList();
    }
    // Calls the search directly on a list, so it needs no screen, boxes or state objects.
    void pastSearch() {
        QFETCH(QString, query);
        QFETCH(QStringList, orders);
        QCOMPARE(
            searchedIdsOf(kv::OrderDetailsSearch::pastMatches(pastList(), query), "pos_order_id"),
            orders);
    }

    void pastTableCells() {
        HistoryRun run;
        auto* screen = run.show();
        run.showPast(pastList());
        QTableWidget* table = screen->pastTable();
        QVERIFY(table->isVisible());
        QStringList headers;
        for (int c = 0; c < table->columnCount(); ++c)
            headers << table->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, kv::OrderDetails::pastTableHeaders());
        QCOMPARE(headers.at(7), t("Payent Method"));
        QCOMPARE(table->rowCount(), 3);
        // Works only for cells that hold a table item; item() gives null for a cell without one,
        // and the payment column is read through its widget below.
        const auto cell = [table](int row, int column) { return table->item(row, column)->text(); };
        // The stored "15 Dec 2026 06:30 PM" is split into a numeric date and a time on a second
        // line.
        QCOMPARE(cell(0, 0), t("15/12/2026\n06:30 PM"));
        QCOMPARE(cell(0, 1), t("12345"));
        QCOMPARE(cell(0, 2), t("cashier1"));
        QCOMPARE(cell(0, 4), t("91-9876543210-IN"));
        QCOMPARE(cell(0, 5), t("Take Away"));
        // The cell shows the total less the discount: 250.00 - 25 = 225.00 here, and 80.50 - 0.5 =
        // 80.00 in the third row.
        QCOMPARE(cell(0, 6), t("225.00"));
        // An empty mobile shows as a dash, and a dine-in order gets its table number added to the
        // delivery method.
        QCOMPARE(cell(1, 4), t("-"));
        QCOMPARE(cell(1, 5), t("Dine In #4"));
        QCOMPARE(cell(2, 6), t("80.00"));
        // The payment method sits on a push button inside a cell widget, so its text is read from
        // that button.
        auto* pay = table->cellWidget(1, 7)->findChild<QPushButton*>();
        QCOMPARE(pay->text(), t("Card"));
        // Equal, fixed columns.
        for (int c = 1; c < 8; ++c)
            QCOMPARE(table->columnWidth(c), table->columnWidth(0));
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QCOMPARE(run.find<QWidget>("orderDetailsNoPastOrders")->isVisible(), false);

        // While a day's orders load the spinner takes the table's place.
        run.history().setPastOrdersLoading(true);
        // The loading flag is still set when the list is emptied below, which is how the picture
        // is shown to win over the spinner.
        QVERIFY(run.find<QWidget>("orderDetailsPastSpinner")->isVisible());
        QVERIFY(!table->isVisible());
        // An empty list shows its picture, loading or not.
        run.history().setDisplayedPastOrdersList(Json::array());
        QVERIFY(run.find<QWidget>("orderDetailsNoPastOrders")->isVisible());
    }

    void rowOpensItsDetails() {
        HistoryRun run;
        auto* screen = run.show();
        run.showPast(pastList());
        QTableWidget* table = screen->pastTable();
        // visualRect gives coordinates of the viewport, so the click has to go to the viewport and
        // not to the table itself. Row 1 is order 204, the dine-in one.
        const QRect rowTwo = table->visualRect(table->model()->index(1, 3));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rowTwo.center());
        QCOMPARE(run.page.topName(), t("orderDetailsDialog"));
        QWidget* dialog = run.page.navigator()->topRoute()->widget();
        QStringList amounts;
        for (auto* label : dialog->findChildren<QLabel*>(t("orderDetailsDialogAmount")))
            amounts << label->text();
        // Quantity times price for each line: 2 x 12.5 = 25.0 and "3" x "10" = 30.0, the second
        // from strings.
        QCOMPARE(amounts, (QStringList{t("25.0"), t("30.0")}));
        QStringList quantities;
        for (auto* label : dialog->findChildren<QLabel*>(t("orderDetailsDialogQty")))
            quantities << label->text();
        QCOMPARE(quantities, (QStringList{t("2 X"), t("3 X")}));
        QCOMPARE(dialog->findChild<QLabel*>(t("orderDetailsDialogTable"))->text(),
                 t("#TableNo: 4"));
        // The first line's size, choice, two preference rows and note; the second has none.
        QCOMPARE(dialog->findChildren<QWidget*>(t("orderDetailsDialogItemRow")).size(), 5);

        // A rebuild that moves the list (with a changed payment) prints the order shown, as it
        // stands now; a search that drops it prints it as it was opened.
        Json moved = pastList();
        // The swap moves order 204 from index 1 to index 0, and the payment change is then made at
        // index 0. Were the dialog to remember its row, it would now print Meera's order.
        std::swap(moved[0], moved[1]);
        moved[0]["payment_method"] = "Other";
        run.history().setDisplayedPastOrdersList(moved);
        // The cast relies on the topName check above, which has shown that this widget is the
        // details dialog.
        const auto* details = static_cast<kv::OrderDetailsDialog*>(dialog);
        QCOMPARE(kv::OrderDetailsSearch::textOf(details->orderToPrint(), "pos_order_id"), t("204"));
        QCOMPARE(kv::OrderDetailsSearch::textOf(details->orderToPrint(), "payment_method"),
                 t("Other"));
        // Order 204 is now first, so this drops it from the list. The dialog falls back on the
        // order it was opened with, whose payment is still "Card" and not the later "Other".
        moved.erase(moved.begin());
        run.history().setDisplayedPastOrdersList(moved);
        QCOMPARE(kv::OrderDetailsSearch::textOf(details->orderToPrint(), "payment_method"),
                 t("Card"));
        // Puts the full list back, because the last step of this test clicks row 0 and expects the
        // take-away order there.
        run.history().setDisplayedPastOrdersList(pastList());

        // Print reports the missing printer itself and leaves the dialog open.
        QTest::mouseClick(dialog->findChild<QPushButton*>(t("orderDetailsDialogPrint")),
                          Qt::LeftButton);
        // The report may come some event turns after the click, so this waits for a toast instead
        // of checking once.
        QTRY_VERIFY(run.page.overlay()->queue().current().has_value());
        QCOMPARE(run.page.takeToasts().first().message, t("No Printer Found!"));
        QCOMPARE(run.page.topName(), t("orderDetailsDialog"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(t("orderDetailsDialogClose")),
                          Qt::LeftButton);
        // Waits until the dialog is gone, since the next click has to reach the table beneath it.
        QTRY_COMPARE(run.page.topName(), t("OrderDetails"));

        // A take-away order shows no table number.
        const QRect rowOne = table->visualRect(table->model()->index(0, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rowOne.center());
        // The label is not created at all for an order with an empty table number, so the lookup
        // has to give null.
        QVERIFY(!run.page.navigator()->topRoute()->widget()->findChild<QLabel*>(
            t("orderDetailsDialogTable")));
    }

    void choosingPastShowsTodayOffline() {
        HistoryRun run;
        run.storeSettled("51", true);
        run.show();
        // Before a day has been chosen the box shows its plain caption; the tap on Past below sets
        // today's date.
        QCOMPARE(run.find<QPushButton>("orderDetailsDateBox")->text(), t("Date"));
        run.setOnline(false);
        run.tap("orderDetailsPastEntry");
        const QString today = QDate::currentDate().toString(t("dd/MM/yyyy"));
        QCOMPARE(run.history().selectedDateText(), today);
        QCOMPARE(run.find<QPushButton>("orderDetailsDateBox")->text(), today);
        QCOMPARE(run.history().selectedOrderListTimeline(), 3);
        // Offline nothing leaves the box.
        QVERIFY(run.hub().pastOrderBox().containsKey(kv::BoxKey(t("51"))));
    }

    void pastRefreshOnlineKeepsOrdersNotUploaded() {
        HistoryRun run;
        // Declared after the run, so the backend is shut down before the run is taken apart. Its
        // answer must be in place before the tap that sends the request.
        kvtest::LocalBackend backend;
        QVERIFY(backend.start());
        backend.useAsBackends();
        const Json served = pastEntry("61", "Nila", "", "Take Away", "", "40.00", "0");
        backend.setAnswer(kvtest::pastOrderPath(),
                          kvtest::pastOrdersAnswer(
                              Json::array({kvtest::serverPastOrder("61", served, "cashier2")})));
        // Two orders that differ only in number and synced flag: 51 should leave the box and 52
        // should stay.
        run.storeSettled("51", true);
        run.storeSettled("52", false);
        run.show();
        run.setOnline(true);
        run.tap("orderDetailsPastEntry");
        // Checked right after the tap without waiting: the synced orders go before the answer is
        // needed. Order 61 comes from the server, so its check has to wait.
        QVERIFY(!run.hub().pastOrderBox().containsKey(kv::BoxKey(t("51"))));
        QVERIFY(run.hub().pastOrderBox().containsKey(kv::BoxKey(t("52"))));
        QTRY_VERIFY(run.hub().pastOrderBox().containsKey(kv::BoxKey(t("61"))));
        const auto requests = backend.requestsTo(kvtest::pastOrderPath());
        // One tap must lead to exactly one request.
        QCOMPARE(requests.size(), 1);
        // "null" asks for today's orders.
        QCOMPARE(requests.first().queryValue(t("date")),
                 QDate::currentDate().toString(t("yyyy-MM-dd")));
        // An order that came from the server counts as synced, so a later online refresh may drop
        // it again like order 51.
        QVERIFY(run.hub().pastOrderBox().get(kv::BoxKey(t("61")))->isSynced);
    }

    void dateBoxOffline() {
        HistoryRun run;
        run.show();
        // This also leaves the run offline, which is the condition under test.
        run.showPast(pastList());
        run.tap("orderDetailsDateBox");
        const auto toasts = run.page.takeToasts();
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().message, t("Check Internet Connection!"));
        QCOMPARE(toasts.first().kind, ToastKind::Failure);
        // No picker: nothing on top of the page.
        QCOMPARE(run.page.topName(), t("OrderDetails"));
        // A refused tap must not leave the loading flag set, or the spinner would hide the table.
        QVERIFY(!run.history().isPastOrdersLoading());
    }

    void dateBoxOnlineAsksTheStateObject() {
        HistoryRun run;
        run.show();
        run.showPast(pastList());
        // Has to follow showPast, which switches the network off.
        run.setOnline(true);
        // The picker, once asked, is dismissed: nothing is fetched.
        kv::DateTimePickers::presetAnswers(QList<std::optional<QDate>>{std::nullopt});
        run.tap("orderDetailsDateBox");
        // No toast means the connection check let the tap through, unlike in dateBoxOffline; the
        // dismissed picker then leaves the loading flag unset.
        QVERIFY(run.page.takeToasts().isEmpty());
        QVERIFY(!run.history().isPastOrdersLoading());
        // The preset answers are shared by the whole process, so they are cleared before another
        // test opens a picker.
        kv::DateTimePickers::clearPresetAnswers();
    }

    void snapshots_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("arabic");
        // Three kinds, two sizes and two directions give 12 rows. The row's tag is also the name
        // its picture is saved under, so it has to be unique.
        for (const char* kind : {"active-grid", "past-table", "past-details"})
            for (const QSize size : {kvtest::desktopWindow, kvtest::phoneWindow})
                for (bool arabic : {false, true}) {
                    const QString name =
                        kvtest::snapshotName(t("order-details-") + t(kind), size,
                                             arabic ? Qt::RightToLeft : Qt::LeftToRight);
                    QTest::newRow(qPrintable(name)) << t(kind) << size << arabic;
                }
    }
    void snapshots() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(bool, arabic);
        HistoryRun run;
        run.storeOpenKots();
        // A second take-away order brings three more KOTs, so the grid has seven cards to lay out
        // instead of four.
        run.storeOpenOrder("44", "Take Away",
                           Json::array({orderKot("AB-5"), orderKot("AB-6"), orderKot("AB-7")}),
                           "Farah");
        // Has to come after the run is built, because its constructor sets English, and before
        // show(), so that the screen is built with Arabic texts and the mirrored direction.
        if (arabic) {
            kv::AppLocalizations::setCurrentLocale(u"ar");
            QApplication::setLayoutDirection(Qt::RightToLeft);
        }
        auto* screen = run.show(size, arabic ? Qt::RightToLeft : Qt::LeftToRight);
        // The table and the details both start from the past list; the details then open the
        // dine-in order, whose dialog also has a table number to show.
        if (kind != u"active-grid") run.showPast(pastList());
        if (kind == u"past-details") {
            QTableWidget* table = screen->pastTable();
            const QRect dineIn = table->visualRect(table->model()->index(1, 3));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, dineIn.center());
            QCOMPARE(run.page.topName(), t("orderDetailsDialog"));
        }
        QCoreApplication::processEvents();
        QCOMPARE(screen->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
        // The checks ask for a successful save and a file that is not empty; the path is read only
        // after ok() has been confirmed.
        const auto saved =
            kvtest::saveSnapshot(run.page.widget(), QString::fromUtf8(QTest::currentDataTag()));
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
        QVERIFY(QFileInfo(saved.value()).size() > 0);
    }
};

// Supplies main() with the application object that widgets need. The class with Q_OBJECT is
// defined in this source file, so its generated moc code has to be included here as well.
QTEST_MAIN(OrderDetailsTest)
#include "order_details_test.moc"
