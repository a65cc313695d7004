// The open-KOT card of the order history on a real window: what it shows by status, its line
// rows, item and order voids, the reopen tap, the status dialog it picks, and its prints reaching
// a network printer on this machine; pictures of cards in several states.
#include "esc_pos/esc_pos_decoder.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/svg_picture.h"
#include "history/card_kot_logic.h"
#include "history/order_details_provider.h"
#include "history/screens/change_order_status_alert_dialog.h"
#include "history/screens/order_details_card.h"
#include "menu/screens/line_detail_rows.h"
#include "menu/screens/menu_screens_fixture.h"
#include "menu/screens/menu_text.h"
#include "printing/printer_provider.h"
#include "support/failing_box_writer.h"
#include "support/printed_tickets.h"
#include "support/test_files.h"
#include "tables/tables_provider.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QToolButton>

using menutest::Json;
using menutest::t;

namespace {

// The defaults go in first and extra is laid over them, so a test names just the keys it cares
// about. The subTotal argument fills both the price and the subTotal and is not multiplied by the
// quantity: line("Masala Tea", 20, 2) holds 20 in both and 2 as the quantity. The same
// order_itemid, 101, goes on every line made here, so two lines in a KOT cannot be told apart by
// it.
Json line(const char* name, double subTotal, int quantity, const Json& extra = Json::object()) {
    Json map = {{"order_itemCategory", 11111},
                {"order_item_price", subTotal},
                {"subTotal", subTotal},
                {"order_item_qty", quantity},
                {"order_itemid", 101},
                {"order_itemname", name},
                {"order_size", ""},
                {"item_notes", ""},
                {"item_tax", Json::array()}};
    // A key that has a default is overwritten, as "order_size" changes from "" to "Large", and a
    // key without one, such as "custom_desc", is added.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        map[it.key()] = it.value();
    return map;
}

// The lines are stored as dumped text, not as a nested array, so a reader has to parse "item_list"
// again. An order's KOT carries neither a time nor a total here; the time its card shows is the
// order's delivery_datetime, set in storeOrder().
Json orderKot(const char* id, const Json& lines, const char* status) {
    return {{"kot_id", id}, {"item_list", lines.dump()}, {"status", status}};
}

// A table's KOT uses other keys than an order's: "kot" for "kot_id" and "orderDetail" for
// "item_list". It also carries its own time and a total held as text. The total is whatever the
// caller passes and is not worked out from the lines, which lets voidItem() store one that
// disagrees with them or does not read as a number.
Json tableKot(const char* id, const Json& lines, const char* total, const char* status) {
    return {{"kot", id},       {"orderDetail", lines.dump()},        {"orderTotalAmount", total},
            {"taxList", "[]"}, {"dateTime", "15 Dec 2026 06:30 PM"}, {"status", status}};
}

// The lines come to 20 x 2 + 60 x 1 = 100, which is the "100.0" the tests give as the table total.
// There being two of them is also why looksByStatus() expects either 2 void icons or 0.
const Json TwoLines = Json::array({line("Masala Tea", 20, 2), line("Veg Sandwich", 60, 1)});

// The order history's run: the cashier's state objects, the boxes, and stand-ins for the home
// frames and the phone cart, each a plain page named after what it stands for.
struct CardRun : menutest::MenuScreens {
    // The base class is built before this body runs, so its registry is already there to be
    // filled. Tests must make the run before they store records, show the window or add cards.
    CardRun() {
        registry->add<kv::TablesProvider>(t("TablesProvider"), [] {
            auto tables = std::make_unique<kv::TablesProvider>();
            // The history is looked up when the refresh is called, not when it is set, so it does
            // no harm that OrderDetailsProvider is registered after this one.
            tables->setOpenKotsRefresh(
                [] { kv::AppRegistry::get<kv::OrderDetailsProvider>().initActiveOrdersList(); });
            return tables;
        });
        registry->add<kv::OrderDetailsProvider>(t("OrderDetailsProvider"));
        registry->add<kv::PrinterProvider>(t("PrinterProvider"));
        // The signed-in name differs from the users on the stored records, Suresh and Meena, so a
        // card that showed the signed-in cashier as captain would fail looksByStatus().
        kv::AppPref::setUserName(t("cashier1"));
        using Page = kv::SharedPages::Page;
        kv::SharedPages::set(Page::CashierHome, [](bool phone) {
            return standIn(phone ? "phoneHomeStandIn" : "homeStandIn");
        });
        kv::SharedPages::set(Page::PhoneCart, [](bool) { return standIn("phoneCartStandIn"); });
    }
    ~CardRun() { kv::SharedPages::reset(); }

    // The page is made without a parent and carries nothing but its object name, which is what
    // topPageName() reads back.
    static QWidget* standIn(const char* name) {
        auto* page = new QWidget;
        page->setObjectName(t(name));
        return page;
    }

    // These accessors ask the registry at each call and keep no pointer of their own, so the tests
    // work on the objects the registry hands out.
    kv::OrderDetailsProvider& history() { return kv::AppRegistry::get<kv::OrderDetailsProvider>(); }
    kv::TablesProvider& tables() { return kv::AppRegistry::get<kv::TablesProvider>(); }
    kv::PrinterProvider& printer() { return kv::AppRegistry::get<kv::PrinterProvider>(); }

    // The Json is taken by value and moved into the record. The settled state is a bool on an
    // order, while storeTable() has to write it as text.
    void storeOrder(const QString& number, const char* method, Json kots, bool settled,
                    const char* customer = "Ravi") {
        auto order = std::make_shared<kv::OfflineActiveOrderListModel>();
        order->kotList = std::move(kots);
        order->customerDetails = {
            {"user_name", customer}, {"user_id", "1234"}, {"user_mobile", "91-98765-IN"},
            {"user_email", ""},      {"user_type", "G"},  {"user_address", ""}};
        // The 06:00 PM here differs from the 06:30 PM of tableKot(), so a card or ticket that took
        // its time from the wrong place would show it. The payment "Card" is the one
        // printSettledOrder() looks for on the bill, against another set in the preferences.
        order->orderDetails = {{"currency", "Rs."},
                               {"delivery_method", method},
                               {"delivery_datetime", "15 Dec 2026 06:00 PM"},
                               {"payment_method_id", 222},
                               {"payment_method", "Card"},
                               {"discounted_amount", "10"}};
        order->isSettled = settled;
        order->orderNumber = number;
        order->orderShopId = t("42");
        order->orderUserName = t("Suresh");
        // A failed QVERIFY returns from this helper alone: the test is marked as failed, but its
        // caller carries on with the next statement.
        QVERIFY(hub().orderBox().put(kv::BoxKey(number), order));
    }
    // The order number 345 is kept apart from the table number, mostly "07", so the tests can see
    // which of the two is used: the card shows 07, while a tap stores 345 and the bill is printed
    // under 345.
    void storeTable(const QString& number, Json kots, bool settled) {
        auto table = std::make_shared<kv::OfflineTableListModel>();
        table->tableStatus = t("Cooking");
        table->tableNumber = number;
        table->guestName = t("Asha");
        table->kotList = std::move(kots);
        table->orderNumber = kv::BoxValue(t("345"));
        table->tableShopId = t("42");
        table->tableUserName = t("Meena");
        // A table's settled state is the text "true" or an empty string, not a bool.
        table->settledMark = settled ? t("true") : QString();
        QVERIFY(hub().tableBox().put(kv::BoxKey(number), table));
    }
    // One order of the kind with one KOT of these lines, listed first.
    void storeOne(const QString& method, const char* status, bool settled,
                  const Json& lines = TwoLines) {
        // Take-away orders are stored as 41 and any other type but dine-in as 17. The bytes of the
        // method text are a temporary that lives until the end of the statement, by which time
        // storeOrder() has copied them into its Json.
        if (method == u"Dine In")
            storeTable(t("07"), Json::array({tableKot("AB-1", lines, "100.0", status)}), settled);
        else
            storeOrder(method == u"Take Away" ? t("41") : t("17"), method.toUtf8().constData(),
                       Json::array({orderKot("AB-1", lines, status)}), settled);
        // The list is built after the record is in its box, so the new KOT stands at position 0
        // when a card is added.
        history().initActiveOrdersList();
    }

    // The argument is a place in the displayed list, not a KOT number, so the list has to be
    // filled first. The layout gives the card its parent, and settle() runs before the card is
    // returned to be read or clicked.
    kv::OrderDetailsCard* addCard(int position) {
        auto* card = new kv::OrderDetailsCard(position);
        pageLayout->addWidget(card, 0, Qt::AlignTop);
        settle();
        return card;
    }
    // Without a route the name is empty, which then shows up as a plain mismatch in the
    // comparison.
    QString topPageName() const {
        return navigator()->topRoute() ? navigator()->topRoute()->widget()->objectName()
                                       : QString();
    }
    // The search goes through the whole window and gives the first match, or null. Where several
    // widgets share a name, as the void icons of a card's lines do, tests use findChildren() and
    // an index instead.
    template <typename T> T* named(const QString& name) const {
        return window()->findChild<T*>(name);
    }
    // The check comes before the click so that a missing button is reported by its name and no
    // null widget is clicked. As in storeOrder(), a failure leaves this helper and not the test.
    void click(const QString& buttonName) {
        auto* button = named<QPushButton>(buttonName);
        QVERIFY2(button, qPrintable(buttonName));
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
};

template <typename T> QString textOf(const kv::OrderDetailsCard* card, const char* name) {
    const T* widget = card->findChild<T*>(t(name));
    return widget ? widget->text() : t("<none>");
}

// A hidden icon would be found by findChildren() too, so visibility is counted rather than
// existence. isVisible() is true only when every parent is shown as well, so the run's window must
// be shown before this is called.
int visibleVoidIcons(const kv::OrderDetailsCard* card) {
    int shown = 0;
    for (const QToolButton* icon : card->findChildren<QToolButton*>(t("orderDetailsCardVoidItem")))
        shown += icon->isVisible() ? 1 : 0;
    return shown;
}

// KV_SOURCE_DIR must name the source tree. When it is unset the variable reads as empty and the
// path starts at "/tests", where the expected files are not looked for by intent, so
// reprintOrder() would compare against the wrong text.
QString casesFolder() {
    return qEnvironmentVariable("KV_SOURCE_DIR") + t("/tests/history/cases/card_reprint_kot/");
}

} // namespace

// The tests that drive a card share one path: fill the boxes, let the history rebuild its list,
// show the window, add a card by position, click, then read the boxes, preferences and routes
// back. Each of them makes its own CardRun, so data rows start from fresh records.
class OrderDetailsCardTest : public QObject {
    Q_OBJECT
private slots:
    // This runs once before all tests. The checks on whether text fits depend on the widths of the
    // font in use, so the fonts have to be in place before a card is made.
    void initTestCase() { KitFonts::install(); }

    // The header, bands and icons for each kind of entry (the status ground is ARGB, 0 for none).
    void looksByStatus_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<uint>("ground");
        QTest::addColumn<QString>("print");
        // In these rows the line icons go away where the entry is both settled and past Cooking. A
        // settled KOT still cooking keeps its 2, and so does an open one that is ready or served.
        QTest::addColumn<int>("voidIcons");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("picture");
        // Orders expect 06:00 PM, from the order's delivery time, and tables 06:30 PM, from the
        // KOT's own time.
        QTest::addColumn<QString>("time");
        QTest::newRow("open take-away cooking")
            << t("Take Away") << t("Cooking") << false << 0xFFC02032u << t("Print KOT") << 2
            << t("#41") << t("take_away") << t("06:00 PM");
        QTest::newRow("settled take-away ready")
            << t("Take Away") << t("Ready to Pick-Up") << true << 0xFFDF8432u << t("Print") << 0
            << t("#41") << t("take_away") << t("06:00 PM");
        QTest::newRow("settled dine-in cooking")
            << t("Dine In") << t("Cooking") << true << 0xFFC02032u << t("Print") << 2
            << t("#TableNo: 07") << t("tables") << t("06:30 PM");
        QTest::newRow("open dine-in served")
            << t("Dine In") << t("Served") << false << 0xFF0AA89Eu << t("Print KOT") << 2
            << t("#TableNo: 07") << t("tables") << t("06:30 PM");
        QTest::newRow("settled delivery delivered")
            << t("Home Delivery") << t("Delivery") << true << 0xFF0AA89Eu << t("Print") << 0
            << t("#17") << t("delivery") << t("06:00 PM");
        QTest::newRow("open delivery ready")
            << t("Home Delivery") << t("Ready to Delivery") << false << 0xFFDF8432u
            << t("Print KOT") << 2 << t("#17") << t("delivery") << t("06:00 PM");
        // A status that matches no known kind leaves the header without a ground, but the card
        // still shows the text "Packed" and keeps its icons and print label.
        QTest::newRow("status of no kind")
            << t("Take Away") << t("Packed") << false << 0u << t("Print KOT") << 2 << t("#41")
            << t("take_away") << t("06:00 PM");
    }
    void looksByStatus() {
        QFETCH(QString, method);
        QFETCH(QString, status);
        QFETCH(bool, settled);
        QFETCH(uint, ground);
        CardRun run;
        run.storeOne(method, status.toUtf8().constData(), settled);
        run.show();
        const auto* card = run.addCard(0);

        // An invalid QColor still gives opaque black, 0xFF000000, from rgba(), so validity is
        // asked first to map "no ground" to the 0 used in the rows.
        QCOMPARE(card->headerGround().isValid() ? card->headerGround().rgba() : 0u, ground);
        QCOMPARE(textOf<QLabel>(card, "orderDetailsCardType"), method);
        QCOMPARE(textOf<QLabel>(card, "orderDetailsCardKot"), t("AB-1"));
        QTEST(textOf<QLabel>(card, "orderDetailsCardTime"), "time");
        QFETCH(QString, picture);
        // The label keeps the resource path in its "picture" property, so the test can name the
        // picture without comparing pixels: take_away gives ":/assets/history_card_take_away.svg".
        QCOMPARE(card->findChild<QLabel*>(t("orderDetailsCardTypePicture"))
                     ->property("picture")
                     .toString(),
                 t(":/assets/history_card_") + picture + t(".svg"));
        QCOMPARE(card->findChild<QLabel*>(t("orderDetailsCardPaid"))->isVisible(), settled);
        QTEST(textOf<kv::FittingLabel>(card, "orderDetailsCardPrintText"), "print");
        QTEST(visibleVoidIcons(card), "voidIcons");
        QTEST(textOf<kv::ElidedLabel>(card, "orderDetailsCardNumber"), "number");
        QCOMPARE(textOf<QPushButton>(card, "orderDetailsCardStatus"), status);
        // The captain is the user stored on the table or order, and the customer below is the
        // guest name or the order's user_name, so both texts depend on which box the entry came
        // from.
        QCOMPARE(textOf<kv::ElidedLabel>(card, "orderDetailsCardCaptain"),
                 method == u"Dine In" ? t("Captain: #Meena") : t("Captain: #Suresh"));
        QCOMPARE(textOf<kv::ElidedLabel>(card, "orderDetailsCardCustomer"),
                 method == u"Dine In" ? t("Asha") : t("Ravi"));
        // Voiding the whole order is offered in every row, also in those where the line icons are
        // gone.
        QVERIFY(card->findChild<QToolButton*>(t("orderDetailsCardVoidOrder"))->isVisible());
    }

    // The order or table number at the end of the column headings shows whole wherever the
    // band has room for it: on the desktop grid the cards are wide enough for any of these.
    void numberShowsWhole_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("number");
        // Table numbers are free text with letters and dashes, so the heading varies from
        // "#TableNo: 4" to "#TableNo: A-15".
        for (const char* table : {"4", "07", "T1", "12", "A-15", "101", "T-3"})
            QTest::addRow("table %s", table) << t("Dine In") << t(table);
        for (const char* order : {"41", "1", "2048"})
            QTest::addRow("take-away %s", order) << t("Take Away") << t(order);
    }
    void numberShowsWhole() {
        QFETCH(QString, method);
        QFETCH(QString, number);
        CardRun run;
        if (method == u"Dine In")
            run.storeTable(number, Json::array({tableKot("AB-1", TwoLines, "100.0", "Cooking")}),
                           false);
        else
            run.storeOrder(number, "Take Away",
                           Json::array({orderKot("AB-1", TwoLines, "Cooking")}), false);
        run.history().initActiveOrdersList();
        run.show(kvtest::desktopWindow);
        // One column of the desktop grid's three.
        auto* card = new kv::OrderDetailsCard(0);
        // The four gaps of 12 are the two outer margins and the two spaces between three columns,
        // as in the grid that snapshot() builds. A window 1248 wide would give (1248 - 48) / 3 =
        // 400. If that grid's spacing changes, this has to follow.
        card->setFixedWidth((kvtest::desktopWindow.width() - 4 * 12) / 3);
        run.pageLayout->addWidget(card, 0, Qt::AlignTop | Qt::AlignLeading);
        run.settle();
        auto* shown = card->findChild<kv::ElidedLabel*>(t("orderDetailsCardNumber"));
        // The pointer is tested first, so a missing label ends the test here before its text is
        // read.
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(shown->text(), method == u"Dine In" ? t("#TableNo: ") + number : t("#") + number);
        // text() is the whole heading and displayedText() what is left of it after eliding, so the
        // two are equal only when nothing was cut.
        QCOMPARE(shown->displayedText(), shown->text());
    }

    // A time stored in another form is shown as it is stored.
    void kotTime_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("evening") << t("15 Dec 2026 06:30 PM") << t("06:30 PM");
        QTest::newRow("just after noon") << t("01 Jan 2027 12:05 PM") << t("12:05 PM");
        // The whole stored text comes back, date included, and not just its 18:30.
        QTest::newRow("another form") << t("2026-12-15 18:30") << t("2026-12-15 18:30");
        QTest::newRow("empty") << QString() << QString();
    }
    void kotTime() {
        QFETCH(QString, stored);
        // The function is static and works on the text alone, so no run, box or window is needed
        // here.
        QTEST(kv::CardKotLogic::kotTimeText(stored), "shown");
    }

    // The dialog of each order type and status, given the table or the order number; none for
    // a final status or an unknown type.
    void statusDialog_data() {
        using Dialogs = kv::ChangeOrderStatusAlertDialog;
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("status");
        // The function to open is carried as an integer, since a test column needs a type Qt's
        // meta-type system knows; 0 stands for no dialog.
        QTest::addColumn<quintptr>("opener");
        QTest::addColumn<QString>("key");
        // Taking a StatusOpener as the parameter makes the compiler check the signature of each
        // show function before the cast drops its type.
        const auto opener = [](kv::ChangeOrderStatusAlertDialog::StatusOpener open) {
            return reinterpret_cast<quintptr>(open);
        };
        QTest::newRow("dine-in cooking")
            << t("Dine In") << t("Cooking") << opener(&Dialogs::showCookingAlertDialogDineIn)
            << t("07");
        QTest::newRow("dine-in ready")
            << t("Dine In") << t("Ready to Served")
            << opener(&Dialogs::showReadyToServedAlertDialogDineIn) << t("07");
        QTest::newRow("dine-in served") << t("Dine In") << t("Served") << quintptr(0) << t("07");
        QTest::newRow("take-away cooking")
            << t("Take Away") << t("Cooking") << opener(&Dialogs::showCookingAlertDialogTakeAway)
            << t("41");
        QTest::newRow("take-away ready")
            << t("Take Away") << t("Ready to Pick-Up")
            << opener(&Dialogs::showReadyToServedAlertDialogTakeAway) << t("41");
        // The status counts together with the order type: "Ready to Served" opens a dialog for
        // dine-in, but a take-away order needs "Ready to Pick-Up".
        QTest::newRow("take-away with a dine-in status")
            << t("Take Away") << t("Ready to Served") << quintptr(0) << t("41");
        QTest::newRow("take-away picked up")
            << t("Take Away") << t("Pick-Up") << quintptr(0) << t("41");
        QTest::newRow("delivery cooking") << t("Home Delivery") << t("Cooking")
                                          << opener(&Dialogs::showCookingAlertDialog27) << t("41");
        QTest::newRow("delivery ready")
            << t("Home Delivery") << t("Ready to Delivery")
            << opener(&Dialogs::showReadyToDeliveryAlertDialog27) << t("41");
        QTest::newRow("delivery delivered")
            << t("Home Delivery") << t("Delivery") << quintptr(0) << t("41");
        QTest::newRow("unknown type")
            << t("Drive Through") << t("Cooking") << quintptr(0) << QString();
    }
    void statusDialog() {
        QFETCH(QString, method);
        QFETCH(QString, status);
        // The entry holds an order number and a table number side by side, so the key that comes
        // back shows which one the type selected: 07 for dine-in, 41 for the others.
        const Json entry = {{"kot_no", "AB-1"},
                            {"delivery_method", method.toStdString()},
                            {"order_id", "41"},
                            {"order_status", status.toStdString()},
                            {"table_no", "07"}};
        const auto dialog = kv::ChangeOrderStatusAlertDialog::statusDialogFor(entry);
        QTEST(reinterpret_cast<quintptr>(dialog.open), "opener");
        // The key is compared just where a dialog is found. The numbers in the rows with opener 0
        // are therefore not checked.
        if (dialog.open) QTEST(dialog.key, "key");
    }

    // The rows under a line's name: size with its price, add-ons, each comma-separated preference
    // (the text begins with a comma, so the first row is empty) and the note; a plain line has
    // none.
    void lineRows() {
        CardRun run;
        const Json lines =
            Json::array({line("Farmhouse Pizza", 40, 2,
                              {{"order_size", "Large"},
                               {"order_item_price", 40},
                               {"custom_desc", Json::array({{{"item_cust_category", "Toppings"},
                                                             {"item_cust_values", "Cheese,"}}})},
                               {"preference_names", ",Spice:Hot,Crust:Thin"},
                               {"item_notes", "less oil"}}),
                         line("Masala Tea", 20, 1)});
        run.storeOne(t("Take Away"), "Cooking", false, lines);
        run.show();
        const auto* card = run.addCard(0);
        const auto rows = card->findChildren<kv::LineDetailRows*>();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0]->nameText(), t("Farmhouse Pizza"));
        // ",Spice:Hot,Crust:Thin" splits at its commas into an empty text, "Spice:Hot" and
        // "Crust:Thin", and each part takes a row. The comma at the end of "Cheese," is not a
        // separator here and stays in the add-on's row.
        QCOMPARE(rows[0]->rowTexts(),
                 (QStringList{t("Size: Large (+Rs. 40)"), t("Toppings - Cheese,"), QString(),
                              t("Spice:Hot"), t("Crust:Thin"), t("Item Note: less oil")}));
        QCOMPARE(rows[1]->rowTexts(), QStringList());
        QStringList quantities;
        // The quantities are read in the order findChildren() returns them, which the test expects
        // to be the order of the stored lines: 2 for the pizza, then 1 for the tea.
        for (const QLabel* quantity : card->findChildren<QLabel*>(t("orderDetailsCardLineQty")))
            quantities << quantity->text();
        QCOMPARE(quantities, (QStringList{t("2X"), t("1X")}));
    }

    // Voiding a line removes the one tapped, also when another line has its name, and a table
    // KOT's total loses that line's unit price times its quantity, whatever the other KOTs hold.
    void voidItem_data() {
        QTest::addColumn<QString>("method");
        // The lines travel as dumped text, because a Json column would first have to be declared
        // to Qt's meta-type system; voidItem() parses them back.
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<int>("tapped");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("stored");   // the KOT's stored total before (dine-in)
        QTest::addColumn<QString>("total");    // the KOT's stored total afterwards (dine-in)
        QTest::addColumn<QStringList>("left"); // name/note of the KOT's lines afterwards
        const QByteArray teaAndCake =
            Json::array({line("Tea", 50, 2), line("Cake", 100, 2)}).dump().c_str();
        // The names differ in case alone and the item ids are equal, so a void that looked a line
        // up by id, or by name without regard to case, would find the first one. The note "hot"
        // marks the line that has to stay when the second is tapped.
        const QByteArray twoTeas =
            Json::array({line("Tea", 50, 2, {{"item_notes", "hot"}}), line("TEA", 30, 1)})
                .dump()
                .c_str();
        // 50 x 2 = 100 comes off the stored 300.0 and leaves 200.0.
        QTest::newRow("dine-in 300.0 less 50 x 2")
            << t("Dine In") << teaAndCake << 0 << false << t("300.0") << t("200.0")
            << QStringList{t("Cake/")};
        // 30 x 1 comes off 300.0 and leaves 270.0. The lines themselves add up to 130, so the row
        // also shows that the new total is taken from the stored one: adding up what remains would
        // give 100.0.
        QTest::newRow("dine-in, the tapped one of two of a name")
            << t("Dine In") << twoTeas << 1 << false << t("300.0") << t("270.0")
            << QStringList{t("Tea/hot")};
        // An order's KOT holds no total, so both total columns stay empty and are not compared.
        QTest::newRow("take-away, the tapped one of two of a name")
            << t("Take Away") << twoTeas << 1 << false << QString() << QString()
            << QStringList{t("Tea/hot")};
        // With its last line gone the KOT is removed, so there is no total left to compare, and
        // the empty list of lines stands for "no such KOT" in the checks.
        QTest::newRow("the only line takes the KOT along")
            << t("Dine In") << QByteArray(Json::array({line("Tea", 50, 1)}).dump().c_str()) << 0
            << false << t("50.0") << QString() << QStringList();
        QTest::newRow("dine-in on a phone") << t("Dine In") << teaAndCake << 0 << true << t("300.0")
                                            << t("200.0") << QStringList{t("Cake/")};
        // A total that does not read as a number would be stored made up: nothing is voided.
        QTest::newRow("unreadable total leaves the KOT")
            << t("Dine In") << teaAndCake << 0 << false << t("n/a") << t("n/a")
            << QStringList{t("Tea/"), t("Cake/")};
    }
    void voidItem() {
        QFETCH(QString, method);
        QFETCH(QByteArray, lines);
        QFETCH(int, tapped);
        QFETCH(bool, phone);
        QFETCH(QString, stored);
        QFETCH(QString, total);
        QFETCH(QStringList, left);
        CardRun run;
        const Json kotLines = Json::parse(lines.toStdString());
        // A second KOT keeps the table or order in use when AB-1 disappears, so its record can
        // still be read back, and shows that the void leaves its neighbour alone.
        const Json other = Json::array({line("Soup", 80, 1)});
        if (method == u"Dine In")
            run.storeTable(
                t("07"),
                Json::array({tableKot("AB-1", kotLines, stored.toUtf8().constData(), "Cooking"),
                             tableKot("AB-2", other, "80.0", "Cooking")}),
                false);
        else
            run.storeOrder(t("41"), "Take Away",
                           Json::array({orderKot("AB-1", kotLines, "Cooking"),
                                        orderKot("AB-2", other, "Cooking")}),
                           false);
        run.history().initActiveOrdersList();
        // The cart is put on dine-in at table 07 beforehand; otherwise the later checks for
        // take-away and no table could pass without the void having changed anything.
        run.hub().updateSelectedOrderMethod(t("Dine In"));
        run.hub().updateSelectedTableNumber(t("07"));
        run.show(phone ? kvtest::phoneWindow : kvtest::desktopWindow);
        auto* card = run.addCard(0);

        // The icon is picked by its index among the card's void icons, which stands for the index
        // of the line in the KOT.
        QTest::mouseClick(
            card->findChildren<QToolButton*>(t("orderDetailsCardVoidItem")).at(tapped),
            Qt::LeftButton);
        run.settle();
        auto* question = run.named<QLabel>(t("voidItemQuestion"));
        QVERIFY(question);
        QVERIFY(question->text().startsWith(t("Are you sure you want to delete&nbsp;&nbsp;")));
        run.click(t("voidItemYes"));

        // The KOTs are read back from the box and not from the card, so the checks see what was
        // really stored.
        Json kots = method == u"Dine In" ? run.hub().tableBox().get(kv::BoxKey(t("07")))->kotList
                                         : run.hub().orderBox().get(kv::BoxKey(t("41")))->kotList;
        // This stays empty when AB-1 is no longer stored, which sets a removed KOT apart from one
        // with an empty list of lines.
        std::optional<Json> voided;
        for (const Json& kot : kots)
            if (kot.value(method == u"Dine In" ? "kot" : "kot_id", "") == "AB-1") voided = kot;
        QStringList shown;
        if (voided) {
            // The lines are text inside the KOT, so they are parsed a second time; a KOT without
            // the key would count as having none.
            const Json remaining = Json::parse(
                voided->value(method == u"Dine In" ? "orderDetail" : "item_list", "[]"));
            for (const Json& l : remaining)
                shown << QString::fromStdString(l["order_itemname"].get<std::string>() + "/" +
                                                l["item_notes"].get<std::string>());
            if (method == u"Dine In")
                QCOMPARE(QString::fromStdString(voided->value("orderTotalAmount", "")), total);
        }
        QCOMPARE(shown, left);
        QCOMPARE(voided.has_value(), !left.isEmpty());
        // The other KOT keeps its total and lines.
        for (const Json& kot : kots)
            if (kot.value("kot", "") == "AB-2") QCOMPARE(kot.value("orderTotalAmount", ""), "80.0");

        // The cart is left for a new take-away order and the history lists what is stored.
        QCOMPARE(run.hub().selectedOrderMethod(), t("Take Away"));
        // The table number is cleared along with the change of order type, so the next order does
        // not start on table 07.
        QCOMPARE(run.hub().selectedTableNumber(), QString());
        QStringList listed;
        // AB-2 is still stored, so the list is searched for AB-1 and not tested for being empty.
        for (const Json& entry : run.history().activeOrdersList())
            listed << QString::fromStdString(entry["kot_no"].get<std::string>());
        QCOMPARE(listed.contains(t("AB-1")), !left.isEmpty());

        // A phone's home takes the dialog's place over the history; a desktop's is the only page.
        QCOMPARE(run.navigator()->depth(), phone ? 2 : 1);
        QCOMPARE(run.topPageName(), phone ? t("phoneHomeStandIn") : t("homeStandIn"));
    }

    // Void order: every KOT goes (a table is freed, an open order deleted), the first entry of its
    // number leaves offlineOrderIdList, and a new home frame takes the page's place.
    void voidOrder_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("idsAfter");
        // 345 is the table's order number, not its table number. It stands twice in the list and
        // only the first entry goes: 345, 99, 345 becomes 99, 345.
        QTest::newRow("dine-in frees the table")
            << t("Dine In") << false << QStringList{t("345"), t("99"), t("345")}
            << QStringList{t("99"), t("345")};
        QTest::newRow("take-away deletes the open order")
            << t("Take Away") << false << QStringList{t("41"), t("99")} << QStringList{t("99")};
        QTest::newRow("take-away on a phone")
            << t("Take Away") << true << QStringList{t("99"), t("41")} << QStringList{t("99")};
    }
    void voidOrder() {
        QFETCH(QString, method);
        QFETCH(bool, phone);
        QFETCH(QStringList, ids);
        CardRun run;
        // These KOTs have the table's keys and serve the dine-in row; the take-away rows build
        // theirs again with orderKot(), since the two records name their fields differently.
        const Json kots = Json::array({tableKot("AB-1", TwoLines, "100.0", "Cooking"),
                                       tableKot("AB-2", TwoLines, "100.0", "Served")});
        if (method == u"Dine In")
            run.storeTable(t("07"), kots, false);
        else
            run.storeOrder(t("41"), "Take Away",
                           Json::array({orderKot("AB-1", TwoLines, "Cooking"),
                                        orderKot("AB-2", TwoLines, "Served")}),
                           false);
        run.history().initActiveOrdersList();
        kv::AppPref::setOfflineOrderIdList(ids);
        // The screen and the option start on values other than the expected ones, so the checks
        // below can tell that voiding really set them.
        run.general().setVisibleScreen(t("PrinterSettingPage"));
        run.hub().updateSelectedOption(3);
        run.show(phone ? kvtest::phoneWindow : kvtest::desktopWindow);
        // Position 1 is the card of AB-2, so the test also shows that voiding from the second
        // KOT's card takes the first one along.
        run.addCard(1);

        QTest::mouseClick(run.named<QToolButton>(t("orderDetailsCardVoidOrder")), Qt::LeftButton);
        run.settle();
        // The option changes from 3 to 2 on the tap that opens the dialog, before anything is
        // confirmed.
        QCOMPARE(run.hub().selectedOption(), 2);
        QVERIFY(run.named<SvgPicture>(t("voidOrderPicture"))->isValid());
        QCOMPARE(run.named<QLabel>(t("voidOrderWarning"))->text(),
                 t("* All KOTs of this order will be DELETED *"));
        run.click(t("voidOrderOk"));

        QTEST(kv::AppPref::getOfflineOrderIdList(), "idsAfter");
        // The table's record stays in its box and is reset, because the table itself goes on
        // existing, while an open order is taken out of its box altogether.
        if (method == u"Dine In") {
            const auto table = run.hub().tableBox().get(kv::BoxKey(t("07")));
            QCOMPARE(table->tableStatus, t("Available"));
            QVERIFY(table->kotList.empty());
            QCOMPARE(table->guestName, QString());
        } else {
            QVERIFY(!run.hub().orderBox().containsKey(kv::BoxKey(t("41"))));
        }
        QVERIFY(run.history().activeOrdersList().empty());
        QCOMPARE(run.general().visibleScreen(), t("OrderingPage"));
        QCOMPARE(run.hub().selectedOrderMethod(), t("Take Away"));
        // Here the home frame is the only page on a phone too, unlike after voidItem(), where the
        // history stays below it.
        QCOMPARE(run.navigator()->depth(), 1);
        QCOMPARE(run.topPageName(), phone ? t("phoneHomeStandIn") : t("homeStandIn"));
    }

    // The disk is full when a line or the whole order is voided: the KOTs stay as they were,
    // the order keeps its number on offlineOrderIdList, and the toast over the home frame says
    // that nothing changed.
    void aFullDiskKeepsWhatWasVoided_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("confirm");
        // Both kinds of record are tried with both voids, since the line and the whole order are
        // confirmed in different dialogs.
        for (const char* method : {"Dine In", "Take Away"}) {
            QTest::addRow("%s, a line", method)
                << t(method) << t("orderDetailsCardVoidItem") << t("voidItemYes");
            QTest::addRow("%s, the order", method)
                << t(method) << t("orderDetailsCardVoidOrder") << t("voidOrderOk");
        }
    }
    void aFullDiskKeepsWhatWasVoided() {
        QFETCH(QString, method);
        QFETCH(QString, icon);
        QFETCH(QString, confirm);
        CardRun run;
        const bool table = method == u"Dine In";
        if (table)
            run.storeTable(t("07"), Json::array({tableKot("AB-1", TwoLines, "100.0", "Cooking")}),
                           false);
        else
            run.storeOrder(t("41"), "Take Away",
                           Json::array({orderKot("AB-1", TwoLines, "Cooking")}), false);
        run.history().initActiveOrdersList();
        const QStringList ids{table ? t("345") : t("41")};
        kv::AppPref::setOfflineOrderIdList(ids);
        // The lambda reads the box anew at each call and returns a copy, so the Json kept in
        // before does not change along with the stored record.
        const auto kots = [&run, table] {
            return table ? run.hub().tableBox().get(kv::BoxKey(t("07")))->kotList
                         : run.hub().orderBox().get(kv::BoxKey(t("41")))->kotList;
        };
        const Json before = kots();
        run.show();
        run.addCard(0);

        // The disk fills up after the records, the id list and the window are in place, so the
        // writes that fail are those of the void. Being declared after run, it is also destroyed
        // before it.
        kvtest::FullDisk disk;
        QTest::mouseClick(run.window()->findChildren<QToolButton*>(icon).at(0), Qt::LeftButton);
        run.settle();
        // The confirm button is a QPushButton in the dialog, so the tap on the icon has to settle
        // before it can be found.
        run.click(confirm);
        QCOMPARE(run.takeToasts(),
                 QStringList{t("The change could not be saved. The order is as it was.")});
        QVERIFY(kots() == before);
        QCOMPARE(kv::AppPref::getOfflineOrderIdList(), ids);
        // The list still shows the one KOT, so the failed write has not removed it from what the
        // cashier sees either.
        QCOMPARE(run.history().activeOrdersList().size(), std::size_t(1));
        // The home frame opens although nothing was saved.
        QCOMPARE(run.topPageName(), t("homeStandIn"));
    }

    // A tap on the card: an open order opens exactly one page with its type and table chosen
    // (on the desktop the new frame is the only page); a settled delivery only stores its ids;
    // another settled order does nothing.
    void tapOnCard_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("page"); // empty: none opened
        QTest::addColumn<QString>("orderId");
        QTest::addColumn<QString>("kotId");
        // The option is set to 2 before the tap. It turns to 1 when an open order is taken up on
        // the desktop and stays at 2 on a phone or for a settled order.
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<QString>("table");
        QTest::newRow("open dine-in, desktop")
            << t("Dine In") << false << false << t("homeStandIn") << t("345") << t("AB-1") << 1
            << t("Dine In") << t("07");
        QTest::newRow("open dine-in, phone")
            << t("Dine In") << false << true << t("phoneCartStandIn") << t("345") << t("AB-1") << 2
            << t("Dine In") << t("07");
        QTest::newRow("open take-away, desktop")
            << t("Take Away") << false << false << t("homeStandIn") << t("41") << t("AB-1") << 1
            << t("Take Away") << QString();
        // The ids 17 and AB-1 are stored, but no page opens and the order type does not turn to
        // the delivery's.
        QTest::newRow("settled delivery")
            << t("Home Delivery") << true << false << QString() << t("17") << t("AB-1") << 2
            << t("Take Away") << QString();
        QTest::newRow("settled take-away")
            << t("Take Away") << true << false << QString() << QString() << QString() << 2
            << t("Take Away") << QString();
    }
    void tapOnCard() {
        QFETCH(QString, method);
        QFETCH(bool, settled);
        QFETCH(bool, phone);
        QFETCH(QString, page);
        CardRun run;
        run.storeOne(method, "Cooking", settled);
        run.hub().updateSelectedOption(2);
        run.show(phone ? kvtest::phoneWindow : kvtest::desktopWindow);
        auto* card = run.addCard(0);
        // The spy is attached after the page and the card are up, so it counts the route changes
        // caused by the tap alone.
        QSignalSpy routes(run.navigator(), &kv::Navigator::routesChanged);

        auto* body = card->findChild<QWidget*>(t("orderDetailsCardBody"));
        QTest::mouseClick(body, Qt::LeftButton, {}, QPoint(body->width() / 2, 20));
        run.settle();

        QTEST(kv::AppPref::getSelectedOrderId(), "orderId");
        // A key that was never written reads as an empty text, which is what the settled take-away
        // row expects.
        QTEST(kv::AppPref::store().getString(t("selectedKotId")).value_or(QString()), "kotId");
        QTEST(run.hub().selectedOption(), "option");
        QTEST(run.hub().selectedOrderMethod(), "orderType");
        QTEST(run.hub().selectedTableNumber(), "table");
        if (page.isEmpty()) {
            // Nothing was opened, so there is no signal and the test page is still on top; the
            // depth check below does not apply.
            QCOMPARE(routes.count(), 0);
            QCOMPARE(run.topPageName(), t("testPage"));
            return;
        }
        QCOMPARE(run.topPageName(), page);
        // The phone puts the cart over the history, so one page lies below it; the desktop frame
        // replaces what was there.
        QCOMPARE(run.navigator()->depth(), phone ? 2 : 1);
    }

    // The order a KOT reprint hands to the kitchen print, key for key in its fixed order.
    void reprintOrder_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("golden");
        QTest::newRow("take-away") << t("Take Away") << t("take_away.json");
        QTest::newRow("home delivery, which has no table")
            << t("Home Delivery") << t("home_delivery.json");
        QTest::newRow("dine-in") << t("Dine In") << t("dine_in.json");
    }
    // The expected files hold what line(), orderKot(), tableKot() and storeOrder() put in, so a
    // change to those defaults has to be carried over to the files.
    void reprintOrder() {
        QFETCH(QString, method);
        QFETCH(QString, golden);
        CardRun run;
        run.storeOne(method, "Cooking", false);
        // The number in the settle field differs from the customer's stored mobile, so the
        // expected files can tell which of the two ends up in the reprint.
        run.hub().settleMobileController().setText(t("98000 11111"));
        const Json order =
            kv::CardKotLogic::reprintKotOrder(run.history().displayedActiveOrdersList().at(0),
                                              run.hub().settleMobileController().text());
        // As text, so key order and 20 apart from 20.0 count.
        QCOMPARE(QString::fromStdString(order.dump(2)) + u'\n',
                 QString::fromUtf8(kvtest::readFile(casesFolder() + golden)));
    }

    // The reprinted KOT reaches the printer with this KOT's lines; a delivery has no table row.
    void reprintTicket_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("tableRow");
        QTest::newRow("home delivery") << t("Home Delivery") << QString();
        QTest::newRow("dine-in") << t("Dine In") << t("Table Number: 07");
    }
    void reprintTicket() {
        QFETCH(QString, method);
        QFETCH(QString, tableRow);
        CardRun run;
        // The printer side is set up before the click that prints, and is destroyed before the run
        // whose provider it was given.
        kvtest::PrintedTickets printed(run.printer(), 3);
        run.storeOne(method, "Cooking", false);
        run.show();
        run.addCard(0);
        run.click(t("orderDetailsCardPrint"));
        QCOMPARE(printed.log(), QStringList{t("kot AB-1")});

        // The log was checked to hold exactly one job, so the first connection's bytes are that
        // KOT's ticket.
        const kvtest::EscPosDecoded decoded =
            kvtest::decodeEscPos(printed.listener().connections().at(0).bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.text()));
        QString table;
        QStringList texts;
        // simplified() trims each line and folds runs of spaces into one, so the comparisons do
        // not depend on how the ticket pads its columns. The table text stays empty when no line
        // begins with "Table Number", which is what the delivery row expects.
        for (const kvtest::EscPosItem& item : decoded.lines()) {
            const QString text = item.lineText().simplified();
            texts << text;
            if (text.startsWith(u"Table Number")) table = text;
        }
        QCOMPARE(table, tableRow);
        // The ticket repeats the time the card shows: the table KOT's own 06:30 PM, or the order's
        // 06:00 PM for a delivery.
        QVERIFY2(texts.contains(t("Ordered at 15 Dec 2026 ") +
                                (method == u"Dine In" ? t("06:30 PM") : t("06:00 PM"))),
                 qPrintable(texts.join(u'\n')));
        const QString items = printed.items(0).join(u'|');
        QVERIFY2(items.contains(u"Masala Tea") && items.contains(u"Veg Sandwich"),
                 qPrintable(items));
    }

    // Print of a settled order: bill and KOT in one job, the bill of every KOT's lines under the
    // order number and the KOT under this card's number.
    void printSettledOrder_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("job");
        // The job is named by the order number and then the KOT number; AB-2 is expected because
        // the card at position 1 is the one printed.
        QTest::newRow("take-away") << t("Take Away") << t("billAndKot 41 AB-2");
        QTest::newRow("dine-in") << t("Dine In") << t("billAndKot 345 AB-2");
    }
    void printSettledOrder() {
        QFETCH(QString, method);
        CardRun run;
        kvtest::PrintedTickets printed(run.printer(), 4);
        // Each KOT gets a line of its own, so finding both names on the paper proves that the bill
        // collects the lines of AB-1 as well, though AB-2 was tapped.
        const Json tea = Json::array({line("Masala Tea", 20, 2)});
        const Json sandwich = Json::array({line("Veg Sandwich", 60, 1)});
        if (method == u"Dine In")
            run.storeTable(t("07"),
                           Json::array({tableKot("AB-1", tea, "40.0", "Served"),
                                        tableKot("AB-2", sandwich, "60.0", "Cooking")}),
                           true);
        else
            run.storeOrder(t("41"), "Take Away",
                           Json::array({orderKot("AB-1", tea, "Served"),
                                        orderKot("AB-2", sandwich, "Cooking")}),
                           true);
        run.history().initActiveOrdersList();
        // The payment and discount of the order being taken now.
        kv::AppPref::setPaymentMethod(111);
        // With the payment above set to 111, these differ from the 222 and 10 stored on the order,
        // so a bill that used the current order's values would not show "Card".
        kv::AppPref::setDiscountedAmount(t("0"));
        run.show();
        run.addCard(1);
        run.click(t("orderDetailsCardPrint"));
        QFETCH(QString, job);
        QCOMPARE(printed.log(), QStringList{job});
        const QString items = printed.items(0).join(u'|');
        QVERIFY2(items.contains(u"Masala Tea") && items.contains(u"Veg Sandwich"),
                 qPrintable(items));
        // A table keeps no payment of its own; an open order keeps the one it was settled with.
        if (method == u"Dine In") return;
        QString payment;
        for (const QString& text : printed.lines(0))
            if (text.startsWith(u"Payment Mode:")) payment = text;
        // "Card" is the payment_method text that storeOrder() put on the record.
        QCOMPARE(payment, t("Payment Mode: Card"));
    }

    // "Print KOT" in every language fits the print button on one line, shrunk rather than cut.
    void printLabelFits_data() {
        QTest::addColumn<QString>("language");
        for (const char* code : {"en", "hi", "gu", "ar"})
            QTest::newRow(code) << t(code);
    }
    void printLabelFits() {
        QFETCH(QString, language);
        CardRun run;
        // The language is chosen before the card is made, so its label is built in that language
        // from the start.
        kv::AppLocalizations::setCurrentLocale(language);
        run.storeOne(t("Take Away"), "Cooking", false);
        run.show(kvtest::phoneWindow);
        const auto* card = run.addCard(0);
        const auto* label = card->findChild<kv::FittingLabel*>(t("orderDetailsCardPrintText"));
        const kv::FittedText fitted = label->fitted();
        // One line means the text was not wrapped, and its being equal to the whole label means
        // that nothing was cut off; the size of the type is left open.
        QCOMPARE(fitted.lines.size(), 1);
        QCOMPARE(fitted.lines.at(0), label->text());
    }

    // The card shows whatever entry stands at its position now: a search result, or nothing
    // once the list no longer reaches it.
    void followsItsPosition() {
        CardRun run;
        run.storeOrder(t("41"), "Take Away", Json::array({orderKot("AB-1", TwoLines, "Cooking")}),
                       false);
        run.storeTable(t("07"), Json::array({tableKot("AB-2", TwoLines, "100.0", "Served")}),
                       false);
        run.history().initActiveOrdersList();
        run.show();
        // The same card object is kept to the end of the test; just the list behind it changes,
        // and its widgets have to follow.
        const auto* card = run.addCard(0);
        QCOMPARE(textOf<QLabel>(card, "orderDetailsCardKot"), t("AB-1"));

        // The displayed list is cut down to the second entry, as a search would do. That entry now
        // stands at position 0, so the card has to switch from AB-1 to AB-2 along with the number,
        // status and picture.
        run.history().setDisplayedActiveOrdersList(
            Json::array({run.history().activeOrdersList().at(1)}));
        run.settle();
        QCOMPARE(textOf<QLabel>(card, "orderDetailsCardKot"), t("AB-2"));
        QCOMPARE(textOf<QPushButton>(card, "orderDetailsCardStatus"), t("Served"));
        QCOMPARE(textOf<kv::ElidedLabel>(card, "orderDetailsCardNumber"), t("#TableNo: 07"));
        QCOMPARE(card->findChild<QLabel*>(t("orderDetailsCardTypePicture"))
                     ->property("picture")
                     .toString(),
                 t(":/assets/history_card_tables.svg"));

        // With no entry at position 0 the card hides its body but goes on existing, so it must not
        // read the list there.
        run.history().setDisplayedActiveOrdersList(Json::array());
        run.settle();
        QVERIFY(!card->findChild<QWidget*>(t("orderDetailsCardBody"))->isVisible());
    }

    // Cards in several states side by side, as a cashier sees them, and the two void dialogs.
    void snapshot_data() {
        kvtest::addSnapshotRows({t("cards"), t("voidItemDialog"), t("voidOrderDialog")});
    }
    void snapshot() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, direction);
        const auto dir = Qt::LayoutDirection(direction);
        CardRun run;
        kv::AppLocalizations::setCurrentLocale(dir == Qt::RightToLeft ? u"ar" : u"en");
        // This line fills every kind of detail row, so the picture shows a tall card next to short
        // ones.
        const Json pizza = line("Farmhouse Pizza", 40, 2,
                                {{"order_size", "Large"},
                                 {"order_item_price", 40},
                                 {"custom_desc", Json::array({{{"item_cust_category", "Toppings"},
                                                               {"item_cust_values", "Cheese,"}}})},
                                 {"preference_names", ",Spice:Hot"},
                                 {"item_notes", "less oil"}});
        // The customer name is long on purpose for the picture, to show how the card treats a name
        // wider than its place.
        run.storeOrder(t("41"), "Take Away",
                       Json::array({orderKot(
                           "AB-1", Json::array({pizza, line("Masala Tea", 20, 1)}), "Cooking")}),
                       false, "Ravindra Krishnamurthy Subramaniam");
        run.storeTable(t("07"),
                       Json::array({tableKot("AB-2", TwoLines, "100.0", "Ready to Served")}), true);
        run.storeOrder(
            t("17"), "Home Delivery",
            Json::array({orderKot("AB-3", Json::array({line("Veg Biryani", 180, 1)}), "Delivery")}),
            true);
        run.history().initActiveOrdersList();
        run.show(size, dir);
        // The history screens hold their cards in a scrolling grid or list.
        run.pageLayout->setContentsMargins(0, 0, 0, 0);
        // With a resizable widget the cards take the width of the visible area, and what does not
        // fit in height is scrolled.
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* cards = new QWidget;
        auto* grid = new QGridLayout(cards);
        grid->setContentsMargins(12, 12, 12, 12);
        grid->setSpacing(12);
        grid->setAlignment(Qt::AlignTop);
        // Windows narrower than 600 get one column and the rest three.
        const int columns = size.width() < 600 ? 1 : 3;
        // The three records hold one KOT each, so positions 0 to 2 are all filled. Card 2 lands in
        // row 0, column 2 of three columns, or in row 2 of a single one.
        for (int at = 0; at < 3; ++at)
            grid->addWidget(new kv::OrderDetailsCard(at), at / columns, at % columns, Qt::AlignTop);
        scroll->setWidget(cards);
        run.pageLayout->addWidget(scroll);
        run.settle();
        if (kind != u"cards") {
            const QString icon = kind == u"voidItemDialog" ? t("orderDetailsCardVoidItem")
                                                           : t("orderDetailsCardVoidOrder");
            // Several cards carry these icons, so the first one in the window is taken.
            QTest::mouseClick(run.window()->findChildren<QToolButton*>(icon).at(0), Qt::LeftButton);
            run.settle();
            // Without this check a dialog that failed to open would be saved as one more picture
            // of the cards.
            QVERIFY(run.navigator()->topRoute()->kind() == kv::RouteKind::Dialog);
        }
        // The event loop runs for 50 ms more, so pending layout and paint work is done before the
        // window is captured.
        QTest::qWait(50);
        const auto saved =
            kvtest::saveSnapshot(run.window(), kvtest::snapshotName(kind, size, dir));
        // The row fails when the picture cannot be saved; nothing here compares it with an earlier
        // one.
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
    }
};

// QTEST_MAIN makes a QApplication, which widgets cannot do without; the moc file is included
// because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(OrderDetailsCardTest)
#include "order_details_card_test.moc"
