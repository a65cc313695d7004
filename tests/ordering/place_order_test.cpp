// Placing a cart as a KOT: on a free table, on a table with KOTs, as a new or a further take-away
// KOT, with each printing mode; the refusals; the button's customer presets and the customer's
// composed mobile, which must never outlive its customer.
#include "ordering/place_order.h"
#include "place_order_fixture.h"
#include "support/failing_box_writer.h"
#include "support/printed_tickets.h"

using namespace placetest;
using kv::PlaceOrder;
using Outcome = PlaceOrder::Outcome;

// Drives the placing of a cart through real boxes and preferences and compares what it leaves in
// the hub, the stored order or table, the KOT count and the printed tickets. A storage test builds
// its own Run, stores earlier KOTs, selects method, table and order, fills the cart, types the
// customer, and then places. That order matters, because the storing helpers go through the same
// cart and customer fields and empty what they used. The tables, orders and preferences are read
// back after placing, so a result counts once it is stored. The metatype lets an outcome kind be a
// column of test data.
Q_DECLARE_METATYPE(PlaceOrder::Outcome::Kind)

namespace {

// JSON values compared by their text, which also tells "2" from 2.
QString js(const Json& json) {
    return QString::fromStdString(json.dump());
}

// Waits for the placing task to finish, so a test can read the boxes, the cart and the ticket log
// right after the call. Hub, tables and printer come from the run's registry, the same objects its
// helpers fill.
Outcome place(Run& run) {
    return kvtest::waitForTask(PlaceOrder::place(nullptr, run.hub(), run.tables(), run.printer()));
}

// What every successful placing leaves: an empty "Take Away" cart, no table, no open order, the
// inputs and the composed mobile empty.
void verifyReadyForNextOrder(Run& run) {
    auto& hub = run.hub();
    QVERIFY(hub.cartItemList().isEmpty());
    QVERIFY(hub.oldKotList().isEmpty());
    // The floating-point QCOMPARE is relative, so against 0.0 it accepts an exact zero alone. A
    // residue such as 0.1 + 0.2 - 0.3 left in the total would fail here.
    QCOMPARE(hub.cartGrandTotal(), 0.0);
    QCOMPARE(hub.selectedOrderMethod(), QStringLiteral("Take Away"));
    QVERIFY(hub.selectedTableNumber().isEmpty());
    // The selected order lives in the preferences and not in the hub, so clearing the hub's fields
    // would not clear it. Left set, it would turn the next take-away cart into a further KOT of
    // this order.
    QVERIFY(AppPref::getSelectedOrderId().isEmpty());
    QVERIFY(hub.customerNameController().isEmpty());
    QVERIFY(hub.customerMobileController().isEmpty());
    QVERIFY(hub.customerEmailController().isEmpty());
    // The composed mobile is kept apart from the mobile input, so an empty input above does not
    // prove that this one is empty too.
    QVERIFY(hub.customerMobileWithCode().isEmpty());
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills rows, and the slot it is
// named after then runs once for each row. As the storage tests create their Run inside the slot,
// a row starts from reset preferences and boxes and cannot depend on the row before it.
class PlaceOrderTest : public QObject {
    Q_OBJECT
private slots:
    void composedMobile_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("dialCode");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("expected");
        // The plus sign is dropped and the three parts are joined with dashes: "+91", "555" and
        // "IN" give "91-555-IN".
        QTest::newRow("take away on India") << "Take Away"
                                            << "+91"
                                            << "555"
                                            << "IN"
                                            << "91-555-IN";
        QTest::newRow("dine in elsewhere") << "Dine In"
                                           << "+1"
                                           << "5550100"
                                           << "US"
                                           << "1-5550100-US";
        // Delivery gets plain digits with no dashes and no country, so this form cannot be split
        // into its parts again.
        QTest::newRow("delivery on India") << "Home Delivery"
                                           << "+91"
                                           << "555"
                                           << "IN"
                                           << "91555";
        // No number gives an empty text and not "91--IN", so a dial code alone does not count as a
        // mobile.
        QTest::newRow("input emptied") << "Take Away"
                                       << "+91"
                                       << ""
                                       << "IN"
                                       << "";
    }
    void composedMobile() {
        QFETCH(QString, method);
        QFETCH(QString, dialCode);
        QFETCH(QString, number);
        QFETCH(QString, country);
        QFETCH(QString, expected);
        QCOMPARE(PlaceOrder::composeFullMobileNumber(method, dialCode, number, country), expected);
        // The way back is checked for the dashed form alone: the delivery text has no separators,
        // and an empty number composes to nothing that could be split.
        if (method != QStringLiteral("Home Delivery") && !number.isEmpty()) {
            const auto parts = PlaceOrder::splitStoredMobile(expected);
            QVERIFY(parts);
            // The expected side drops the plus sign with mid(1), since the composed text carries
            // digits only: "91" + "555" + "IN" on both sides for the first row.
            QCOMPARE(parts->dialDigits + parts->number + parts->countryCode,
                     dialCode.mid(1) + number + country);
        }
    }

    // Splitting wants exactly three dashed parts. One run of digits, an empty text and four parts
    // ("91-5-5-IN") all give no result, so a caller has to test the result before using it.
    void storedMobileOtherwise() {
        QVERIFY(!PlaceOrder::splitStoredMobile(QStringLiteral("91555")));
        QVERIFY(!PlaceOrder::splitStoredMobile(QString()));
        QVERIFY(!PlaceOrder::splitStoredMobile(QStringLiteral("91-5-5-IN")));
    }

    // The button fills the inputs from the stored table or order, and the composed mobile with
    // them; a record that has gone leaves everything as it was and keeps the dialog closed.
    void buttonPresets_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("storedOrder"); // "" none; otherwise the open order's customer
        QTest::addColumn<bool>("tableKot");
        QTest::addColumn<QString>("orderId");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("cart");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("inputs"); // name, mobile input, e-mail, composed mobile

        // The same values the test types before opening the dialog, in the order of the inputs
        // column. Rows using this list expect that no field was overwritten.
        const QStringList untouched = {QStringLiteral("Typed"), QStringLiteral("777"), QString(),
                                       QStringLiteral("91-777-IN")};
        // Order 700 is stored and selected, so its customer could be filled in. The empty cart has
        // to be refused before that happens, or "Asha" would replace "Typed".
        QTest::newRow("empty cart") << "Take Away"
                                    << "Asha" << false << "700"
                                    << ""
                                    << ""
                                    << "Cart is Empty!" << untouched;
        // Both the mobile input and the composed mobile receive the stored dashed text, not just
        // the number part "700".
        QTest::newRow("open order")
            << "Take Away"
            << "Asha" << false << "700"
            << ""
            << "0"
            << ""
            << QStringList{QStringLiteral("Asha"), QStringLiteral("91-700-IN"),
                           QStringLiteral("asha@mail.in"), QStringLiteral("91-700-IN")};
        // The "-" stands for an order whose customer has no name entry at all; the name input then
        // falls back to "Guest" while mobile and e-mail are still filled.
        QTest::newRow("open order without a name")
            << "Take Away"
            << "-" << false << "700"
            << ""
            << "0"
            << ""
            << QStringList{QStringLiteral("Guest"), QStringLiteral("91-700-IN"),
                           QStringLiteral("asha@mail.in"), QStringLiteral("91-700-IN")};
        // Order 700 is selected but was not stored in this row, which is how an order that has
        // gone looks to the dialog.
        QTest::newRow("open order gone") << "Take Away"
                                         << "" << false << "700"
                                         << ""
                                         << "0"
                                         << "No Order Found!" << untouched;
        QTest::newRow("table with KOTs")
            << "Dine In"
            << "" << true << ""
            << "T1"
            << "0"
            << ""
            << QStringList{QStringLiteral("Ravi"), QStringLiteral("91-321-IN"), QString(),
                           QStringLiteral("91-321-IN")};
        // Order 700 is selected here but does not exist. For "Dine In" the table decides, so the
        // customer comes from T1 and there is no "No Order Found!".
        QTest::newRow("table with KOTs, open order selected")
            << "Dine In"
            << "" << true << "700"
            << "T1"
            << "0"
            << ""
            << QStringList{QStringLiteral("Ravi"), QStringLiteral("91-321-IN"), QString(),
                           QStringLiteral("91-321-IN")};
        // T1 has a record but no KOTs, so there is no earlier guest to take over and what was
        // typed stays.
        QTest::newRow("free table keeps the inputs") << "Dine In"
                                                     << "" << false << ""
                                                     << "T1"
                                                     << "0"
                                                     << "" << untouched;
        QTest::newRow("new take-away order keeps the inputs") << "Take Away"
                                                              << "" << false << ""
                                                              << ""
                                                              << "0"
                                                              << "" << untouched;
        // The KOTs are loaded while T1 is selected, and then the selection moves to T2, which has
        // no record. KOTs already loaded must not hide the missing table.
        QTest::newRow("table gone") << "Dine In"
                                    << "" << true << "700"
                                    << "T2"
                                    << "0"
                                    << "No Table Found!" << untouched;
    }
    void buttonPresets() {
        QFETCH(QString, method);
        QFETCH(QString, storedOrder);
        QFETCH(bool, tableKot);
        QFETCH(QString, orderId);
        QFETCH(QString, table);
        QFETCH(QString, cart);
        QFETCH(QString, error);
        QFETCH(QStringList, inputs);

        Run run;
        // T1 exists in all rows and T2 in none, so a row picks a present or a missing table by its
        // number alone.
        run.addTable(QStringLiteral("T1"));
        if (tableKot)
            run.storeTableKot(QStringLiteral("T1"), QStringLiteral("4"), QStringLiteral("321"),
                              QStringLiteral("Ravi"), QStringLiteral("91-321-IN"));
        if (!storedOrder.isEmpty()) {
            run.storeOpenOrder(QStringLiteral("700"), QStringLiteral("4"),
                               storedOrder == QStringLiteral("-") ? QString() : storedOrder,
                               QStringLiteral("91-700-IN"), QStringLiteral("asha@mail.in"));
            if (storedOrder == QStringLiteral("-")) {
                // Works on a copy of the stored record and puts it back, so that the removal of
                // the name goes through the box like any other write.
                auto record = std::make_shared<kv::OfflineActiveOrderListModel>(
                    *run.openOrder(QStringLiteral("700")));
                record->customerDetails.erase("user_name");
                QVERIFY(run.hub().orderBox().put(kv::BoxKey(QStringLiteral("700")), record));
            }
        }
        // The old KOTs are loaded for T1, then the order screen may point elsewhere.
        run.select(method, QStringLiteral("T1"), orderId, true);
        run.hub().updateSelectedTableNumber(table);
        run.addItems(cart);
        // Typed after the storing above, because storeOpenOrder blanks the customer fields when it
        // ends.
        run.setCustomer(QStringLiteral("Typed"), QStringLiteral("777"), QString(),
                        QStringLiteral("91-777-IN"));

        const kv::Status ready = PlaceOrder::prepareDialog(run.hub());
        // A status without an error has an empty message, so this one comparison covers the rows
        // that open the dialog as well as the refusals.
        QCOMPARE(ready.errorMessage(), error);
        auto& hub = run.hub();
        // The extra parentheses are needed: without them the preprocessor would take the commas
        // inside the braces as further macro arguments. Comparing one list also shows the four
        // fields changing together or not at all.
        QCOMPARE(
            (QStringList{hub.customerNameController().text(), hub.customerMobileController().text(),
                         hub.customerEmailController().text(), hub.customerMobileWithCode()}),
            inputs);
    }

    void placeOnFreeTable() {
        Run run;
        run.addTable(QStringLiteral("T1"));
        // Mode 2 prints the KOT as part of placing; mode 1 and an unset mode do not, as the
        // printingModes rows show.
        AppPref::setPrintingMode(2);
        // Fixes the number a new order gets, so that the outcome and the table record can both be
        // compared with 4242.
        run.hub().setOrderIdSource([] { return 4242; });
        run.select(QStringLiteral("Dine In"), QStringLiteral("T1"), QString(), false);
        run.addItems(QStringLiteral("0,3"));
        run.setCustomer(QStringLiteral("Ravi"), QStringLiteral("555"), QStringLiteral("r@v.in"),
                        QStringLiteral("91-555-IN"));
        // Set up before placing, so that the KOT printed during the call is in its log.
        kvtest::PrintedTickets tickets(run.printer());

        const Outcome out = place(run);
        QCOMPARE(out.kind, Outcome::Kind::Placed);
        QCOMPARE(out.message, QStringLiteral("Order Placed!"));
        // "AB" is the staff code set by the fixture, and 1 is the first KOT count after the
        // preferences were reset.
        QCOMPARE(out.kotId, QStringLiteral("AB-1"));
        QCOMPARE(out.orderNumber, QStringLiteral("4242"));

        const auto table = run.table(QStringLiteral("T1"));
        // Placing moves the record from "Available" to "Cooking" and gives it the order number and
        // the guest, so a later KOT for T1 can find both there.
        QCOMPARE(table->tableStatus, QStringLiteral("Cooking"));
        QCOMPARE(table->orderNumber.toText(), QStringLiteral("4242"));
        QCOMPARE(table->guestName, QStringLiteral("Ravi"));
        QCOMPARE(table->guestMobile, QStringLiteral("91-555-IN"));
        QCOMPARE(table->kotList.size(), std::size_t(1));

        // The first KOT prints the table's whole order.
        QCOMPARE(tickets.log(), QStringList{QStringLiteral("kot AB-1")});
        const QStringList kot = tickets.lines(0);
        QVERIFY(kot.contains(QStringLiteral("Dine In")));
        QVERIFY(kot.contains(QStringLiteral("Table Number: T1")));
        QVERIFY(kot.contains(QStringLiteral("Ravi")));
        QCOMPARE(tickets.items(0),
                 QStringList({QStringLiteral("1 X Tea"), QStringLiteral("1 X Meal")}));
        verifyReadyForNextOrder(run);
    }

    void placeOnTableWithKots() {
        Run run;
        run.addTable(QStringLiteral("T1"));
        // This earlier KOT of one Platter uses up AB-1, which is why the placing below gets AB-2.
        // It also gives the table order number 321.
        run.storeTableKot(QStringLiteral("T1"), QStringLiteral("4"), QStringLiteral("321"),
                          QStringLiteral("Ravi"), QStringLiteral("91-321-IN"));
        AppPref::setPrintingMode(2);
        run.select(QStringLiteral("Dine In"), QStringLiteral("T1"), QString(), true);
        // The same item added twice becomes one cart line with quantity 2, and prints as "2 X
        // Bun".
        run.addItems(QStringLiteral("1,1"));
        run.setCustomer(QStringLiteral("Ravi K"), QStringLiteral("321"), QString(),
                        QStringLiteral("91-321-IN"));
        kvtest::PrintedTickets tickets(run.printer());

        const Outcome out = place(run);
        QCOMPARE(out.kind, Outcome::Kind::Placed);
        QCOMPARE(out.kotId, QStringLiteral("AB-2"));
        const auto table = run.table(QStringLiteral("T1"));
        QCOMPARE(table->kotList.size(), std::size_t(2));
        // A further KOT joins the order already on the table. A fresh order number here would
        // split one table's bill into two orders.
        QCOMPARE(table->orderNumber.toText(), QStringLiteral("321"));
        QCOMPARE(table->guestName, QStringLiteral("Ravi K"));

        // Only the new lines go to the kitchen, for the table and the customer as now typed.
        QCOMPARE(tickets.log(), QStringList{QStringLiteral("kot AB-2")});
        const QStringList kot = tickets.lines(0);
        QCOMPARE(tickets.items(0), QStringList{QStringLiteral("2 X Bun")});
        QVERIFY(kot.contains(QStringLiteral("Dine In")));
        QVERIFY(kot.contains(QStringLiteral("Table Number: T1")));
        QVERIFY(kot.contains(QStringLiteral("Ravi K")));
        // The time comes from the clock, so its shape is matched instead of its value: two-digit
        // day, capitalised three-letter month, four-digit year and a time with AM or PM. The count
        // of 1 also catches a line printed twice.
        QCOMPARE(kot.filter(QRegularExpression(QStringLiteral(
                                "^Ordered at \\d\\d [A-Z][a-z]{2} \\d{4} \\d\\d:\\d\\d [AP]M$")))
                     .size(),
                 1);
        // The name last used stays in the preferences, although the name input is emptied for the
        // next order.
        QCOMPARE(AppPref::getCustomerName(), std::optional<QString>(QStringLiteral("Ravi K")));
        verifyReadyForNextOrder(run);
    }

    void placeNewTakeAwayOrder() {
        Run run;
        AppPref::setPrintingMode(2);
        AppPref::setDiscountedAmount(QStringLiteral("0.00"));
        run.hub().setOrderIdSource([] { return 77; });
        run.select(QStringLiteral("Take Away"), QString(), QString(), false);
        run.addItems(QStringLiteral("3,5"));
        run.setCustomer(QStringLiteral("Asha"), QStringLiteral("555"), QStringLiteral("a@b.in"),
                        QStringLiteral("91-555-IN"));
        kvtest::PrintedTickets tickets(run.printer());

        const Outcome out = place(run);
        QCOMPARE(out.kind, Outcome::Kind::Placed);
        QCOMPARE(out.orderNumber, QStringLiteral("77"));
        const auto order = run.openOrder(QStringLiteral("77"));
        QVERIFY(order);
        // The dashed text is stored whole, not the bare "555" of the input, so the dialog can
        // later restore dial code and country from it.
        QCOMPARE(js(order->customerDetails["user_mobile"]), js(Json("91-555-IN")));
        QCOMPARE(js(order->customerDetails["user_name"]), js(Json("Asha")));
        QCOMPARE(kv::orderKotsFromJson(order->kotList).size(), 1);
        // The id list is kept beside the order box, so a new order has to reach both.
        QVERIFY(AppPref::getOfflineOrderIdList().contains(QStringLiteral("77")));

        // A take-away KOT has no table row.
        QCOMPARE(tickets.log(), QStringList{QStringLiteral("kot ") + out.kotId});
        const QStringList kot = tickets.lines(0);
        QVERIFY(kot.contains(QStringLiteral("Take Away")));
        QVERIFY(kot.filter(QStringLiteral("Table Number")).isEmpty());
        QCOMPARE(tickets.items(0),
                 QStringList({QStringLiteral("1 X Meal"), QStringLiteral("1 X Soup")}));
        verifyReadyForNextOrder(run);
        // The order just placed is not shown: the screen starts a new one.
        QVERIFY(AppPref::getSelectedOrderId().isEmpty());
    }

    void placeFurtherTakeAwayKot() {
        Run run;
        AppPref::setPrintingMode(2);
        // The first KOT is one Meal: 100 with 4.5 % GST, which gives the 4.5 that the tax sum
        // below starts from.
        run.storeOpenOrder(QStringLiteral("700"), QStringLiteral("3"), QStringLiteral("Asha"),
                           QStringLiteral("91-700-IN"));
        run.select(QStringLiteral("Take Away"), QString(), QStringLiteral("700"), true);
        run.addItems(QStringLiteral("5,3"));
        // The cashier changed the number of the preset customer.
        run.setCustomer(QStringLiteral("Asha R"), QStringLiteral("701"), QString(),
                        QStringLiteral("91-701-IN"));
        kvtest::PrintedTickets tickets(run.printer());

        const Outcome out = place(run);
        QCOMPARE(out.kind, Outcome::Kind::Placed);
        const auto order = run.openOrder(QStringLiteral("700"));
        // The placing appends to the KOTs of order 700: one from storeOpenOrder and one from this
        // cart.
        QCOMPARE(kv::orderKotsFromJson(order->kotList).size(), 2);
        // 100 + 50 + 100: the stored subtotal grows by the cart's.
        QCOMPARE(order->runningSubtotal, QStringLiteral("250.0"));
        // GST 4.5 of the first KOT plus 4.5 + 2.5 of this one, under one name.
        QCOMPARE(order->orderTaxList.size(), std::size_t(1));
        QCOMPARE(js(order->orderTaxList[0]["tax_name"]), js(Json("GST")));
        // Meal gives 100 x 4.5 % = 4.5 in both KOTs and Soup gives 50 x 5 % = 2.5, so 4.5 + 4.5 +
        // 2.5 = 11.5.
        QCOMPARE(order->orderTaxList[0]["tax_amount"].get<double>(), 11.5);
        QCOMPARE(js(order->customerDetails["user_name"]), js(Json("Asha R")));
        // Kept in the stored form, like every take-away mobile.
        QCOMPARE(js(order->customerDetails["user_mobile"]), js(Json("91-701-IN")));

        QCOMPARE(tickets.log(), QStringList{QStringLiteral("kot ") + out.kotId});
        QCOMPARE(tickets.items(0),
                 QStringList({QStringLiteral("1 X Soup"), QStringLiteral("1 X Meal")}));
        verifyReadyForNextOrder(run);
    }

    void printingModes_data() {
        QTest::addColumn<int>("mode"); // -1: unset
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("prints"); // KOTs of the one placing
        QTest::newRow("automatic, take away") << 2 << "Take Away" << 1;
        QTest::newRow("manual, take away") << 1 << "Take Away" << 0;
        QTest::newRow("unset, take away") << -1 << "Take Away" << 0;
        QTest::newRow("automatic, table") << 2 << "Dine In" << 1;
        QTest::newRow("manual, table") << 1 << "Dine In" << 0;
        QTest::newRow("unset, table") << -1 << "Dine In" << 0;
    }
    void printingModes() {
        QFETCH(int, mode);
        QFETCH(QString, method);
        QFETCH(int, prints);
        Run run;
        run.addTable(QStringLiteral("T1"));
        // For -1 the preference is not written, so the row tests the state after a reset and not a
        // stored -1.
        if (mode >= 0) AppPref::setPrintingMode(mode);
        // T1 is selected for the take-away rows as well. A selected table must not stop a
        // take-away placing or change whether it prints.
        run.select(method, QStringLiteral("T1"), QString(), false);
        run.addItems(QStringLiteral("0"));
        kvtest::PrintedTickets tickets(run.printer());
        QCOMPARE(place(run).kind, Outcome::Kind::Placed);
        // No KOT was stored earlier in this run, so the one ticket is AB-1. In the other modes the
        // order is still placed, but the log stays empty.
        QCOMPARE(tickets.log(), prints ? QStringList{QStringLiteral("kot AB-1")} : QStringList());
    }

    // A refusal stores nothing and keeps the cart, the order context and the inputs.
    void refusals_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("orderId");
        QTest::addColumn<QString>("cart");
        QTest::addColumn<Outcome::Kind>("kind");
        QTest::addColumn<QString>("message");
        // The kind tells two sorts of refusal apart. In these rows a banner answers an order that
        // cannot be placed as selected (no table, delivery, empty cart), and a failure toast
        // answers a selected table or order whose record is not found.
        QTest::newRow("dine in without a table")
            << "Dine In"
            << ""
            << ""
            << "0" << Outcome::Kind::Banner << "Please Select Table Number";
        // The cart holds a Tea, so it is the method itself that is refused here and not an empty
        // cart.
        QTest::newRow("delivery") << "Home Delivery"
                                  << ""
                                  << ""
                                  << "0" << Outcome::Kind::Banner << "Failed to place order";
        QTest::newRow("empty cart") << "Take Away"
                                    << ""
                                    << ""
                                    << "" << Outcome::Kind::Banner << "Failed to place order";
        QTest::newRow("table without a record")
            << "Dine In"
            << "T9"
            << ""
            << "0" << Outcome::Kind::FailureToast << "No Table Found!";
        QTest::newRow("open order gone") << "Take Away"
                                         << ""
                                         << "900"
                                         << "0" << Outcome::Kind::FailureToast << "No Order Found!";
    }
    void refusals() {
        QFETCH(QString, method);
        QFETCH(QString, table);
        QFETCH(QString, orderId);
        QFETCH(QString, cart);
        QFETCH(Outcome::Kind, kind);
        QFETCH(QString, message);
        Run run;
        AppPref::setPrintingMode(2);
        run.select(method, table, orderId, false);
        run.addItems(cart);
        run.setCustomer(QStringLiteral("Asha"), QStringLiteral("555"), QStringLiteral("a@b.in"),
                        QStringLiteral("91-555-IN"));
        // Counted before placing because the rows differ: no line for the empty cart and one for
        // the others.
        const int lines = int(run.hub().cartItemList().size());
        kvtest::PrintedTickets tickets(run.printer());

        const Outcome out = place(run);
        QCOMPARE(out.kind, kind);
        QCOMPARE(out.message, message);
        auto& hub = run.hub();
        QCOMPARE(int(hub.cartItemList().size()), lines);
        QCOMPARE(hub.selectedOrderMethod(), method);
        QCOMPARE(hub.selectedTableNumber(), table);
        QCOMPARE(AppPref::getSelectedOrderId(), orderId);
        QCOMPARE(
            (QStringList{hub.customerNameController().text(), hub.customerMobileController().text(),
                         hub.customerEmailController().text(), hub.customerMobileWithCode()}),
            (QStringList{QStringLiteral("Asha"), QStringLiteral("555"), QStringLiteral("a@b.in"),
                         QStringLiteral("91-555-IN")}));
        // This run stored no order beforehand, so an empty box shows that the refused placing did
        // not leave one behind.
        QVERIFY(hub.orderBox().isEmpty());
        QCOMPARE(tickets.log(), QStringList());
        // The count is still unset, so a refusal does not use up a KOT number and the next placed
        // KOT can still be the first.
        QCOMPARE(AppPref::getKotCount(), std::optional<qint64>());
    }

    // The disk is full when a KOT is placed: the cart, the order context and the inputs stay, no
    // KOT is stored or printed, and the cashier reads that the order was not placed, whatever
    // kind of placing it was. Once there is room again the same placing goes through.
    void aFullDiskKeepsTheCart_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("orderId");
        const QString takeAway = QStringLiteral("Take Away");
        const QString dineIn = QStringLiteral("Dine In");
        // The rows cover the four places a KOT can go: a new order, an existing order, a free
        // table and a table already in use. These are different writes, and all must fail in the
        // same way.
        QTest::newRow("new take-away order") << takeAway << QString() << QString();
        QTest::newRow("further KOT of an open order")
            << takeAway << QString() << QStringLiteral("700");
        QTest::newRow("free table") << dineIn << QStringLiteral("T1") << QString();
        QTest::newRow("table with a KOT") << dineIn << QStringLiteral("T2") << QString();
    }
    void aFullDiskKeepsTheCart() {
        QFETCH(QString, method);
        QFETCH(QString, table);
        QFETCH(QString, orderId);
        Run run;
        AppPref::setPrintingMode(2);
        // All rows start with the same stored state: T1 free, T2 with one Tea KOT, and order 700
        // with one Bun KOT. A row differs only in what it selects afterwards.
        run.addTable(QStringLiteral("T1"));
        run.addTable(QStringLiteral("T2"));
        run.storeTableKot(QStringLiteral("T2"), QStringLiteral("0"), QStringLiteral("321"),
                          QStringLiteral("Ravi"), QStringLiteral("91-321-IN"));
        run.storeOpenOrder(QStringLiteral("700"), QStringLiteral("1"), QStringLiteral("Ravi"),
                           QStringLiteral("91-700-IN"));
        run.select(method, table, orderId, false);
        run.addItems(QStringLiteral("0,1"));
        run.setCustomer(QStringLiteral("Asha"), QStringLiteral("555"), QString(),
                        QStringLiteral("91-555-IN"));
        const auto openBefore = run.hub().orderBox().get(kv::BoxKey(QStringLiteral("700")));
        // The take-away rows have no table number and so no record to fetch, which is why the
        // table comparison further down depends on this result.
        const auto tableBefore = run.hub().tableBox().get(kv::BoxKey(table));
        kvtest::PrintedTickets tickets(run.printer());

        // Comes after all the setup, since the records above have to be written before writing
        // starts to fail.
        kvtest::FullDisk disk;
        const Outcome out = place(run);
        QCOMPARE(out.kind, Outcome::Kind::FailureToast);
        QCOMPARE(out.message, QStringLiteral("Failed to place order"));
        auto& hub = run.hub();
        QCOMPARE(int(hub.cartItemList().size()), 2);
        QCOMPARE(hub.selectedOrderMethod(), method);
        QCOMPARE(hub.selectedTableNumber(), table);
        QCOMPARE(AppPref::getSelectedOrderId(), orderId);
        QCOMPARE(hub.customerNameController().text(), QStringLiteral("Asha"));
        QCOMPARE(hub.customerMobileController().text(), QStringLiteral("555"));
        // Order 700 was there before, so the length stays at 1. A new order written in part would
        // make it 2.
        QCOMPARE(hub.orderBox().length(), 1);
        QVERIFY(hub.orderBox().get(kv::BoxKey(QStringLiteral("700")))->kotList ==
                openBefore->kotList);
        if (tableBefore) {
            const auto tableNow = hub.tableBox().get(kv::BoxKey(table));
            QCOMPARE(tableNow->tableStatus, tableBefore->tableStatus);
            QVERIFY(tableNow->kotList == tableBefore->kotList);
        }
        QCOMPARE(tickets.log(), QStringList());

        // The second placing runs on the kept cart, selection and customer with nothing entered
        // again, so it succeeds only if the failure left all of them usable.
        disk.free();
        QCOMPARE(place(run).kind, Outcome::Kind::Placed);
        verifyReadyForNextOrder(run);
        // The log covers both attempts, so a single ticket means that the failed one printed
        // nothing and the repeat printed once.
        QCOMPARE(tickets.log().size(), 1);
    }

    // One customer's number never reaches the next order: placing empties the composed mobile,
    // so an order placed without typing a number carries none.
    void mobileDoesNotCarryOver() {
        Run run;
        // The counter is static, so it goes on between calls: the first order gets 10 and the
        // second 11. With one fixed number the two orders could not be told apart in the box
        // below.
        run.hub().setOrderIdSource([] {
            static int next = 10;
            return next++;
        });
        run.select(QStringLiteral("Take Away"), QString(), QString(), false);
        run.addItems(QStringLiteral("0"));
        run.setCustomer(QStringLiteral("Asha"), QStringLiteral("555"), QString(),
                        QStringLiteral("91-555-IN"));
        const Outcome first = place(run);
        QCOMPARE(first.kind, Outcome::Kind::Placed);

        // Nothing is selected again for the second order. It relies on the first placing having
        // gone back to "Take Away" with no open order.
        run.addItems(QStringLiteral("1"));
        // Opens the dialog as the button would. With no order selected there is no customer to
        // preset, so this step must not bring the first number back either.
        QVERIFY(PlaceOrder::prepareDialog(run.hub()));
        const Outcome second = place(run);
        QCOMPARE(second.kind, Outcome::Kind::Placed);
        QCOMPARE(js(run.openOrder(first.orderNumber)->customerDetails["user_mobile"]),
                 js(Json("91-555-IN")));
        // An empty JSON string dumps as two quotes and a missing entry as null, so this requires
        // the mobile to be stored as an empty text.
        QCOMPARE(js(run.openOrder(second.orderNumber)->customerDetails["user_mobile"]),
                 js(Json("")));
        // A customer left blank is stored under "Guest", the same name the dialog shows for an
        // order without one.
        QCOMPARE(js(run.openOrder(second.orderNumber)->customerDetails["user_name"]),
                 js(Json("Guest")));
    }
};

// Runs the tests under QCoreApplication, so no display is needed. The moc output has to be
// included after the class because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(PlaceOrderTest)
#include "place_order_test.moc"
