// The status control's derivation: delivery method and status read from the order give the
// label, highlight, colour and stages; each stage gives the change it sends and whether it prints.
#include "online/order_status_options.h"
#include "support/event_turns.h"

#include <QTest>

using Json = nlohmann::ordered_json;
using kv::OrderStatus;
using kv::OrderStatusOptions;
using kv::StatusOption;

namespace {
using kvtest::t;
// The lists are compared whole, so the order of the stages counts as well as their names.
const QStringList kTakeAwayStages{t("Order Preparing"), t("Ready for Pickup"), t("Picked up")};
const QStringList kDeliveryStages{t("Order Preparing"), t("Ready to Deliver"),
                                  t("Picked up by Driver"), t("Delivered")};
// There is no ready stage here, though a dine-in order with status 100 still gets the label "Ready
// for Pickup", which is not in this list.
const QStringList kDineInStages{t("Order Preparing"), t("Order Delivered")};
} // namespace

// Two data tables cover the two directions: derive reads an order into what the control shows, and
// stages looks up what a chosen label sends. The remaining tests mix choose() and derive() on one
// object, where the state left by earlier calls matters.
class OrderStatusOptionsTest : public QObject {
    Q_OBJECT
private slots:
    void derive_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<bool>("orange");
        QTest::addColumn<QStringList>("options");
        // The method is put inside quotes but the status is inserted bare, so a row decides its
        // JSON type: 2 becomes a number, while "\"100\"" becomes a string.
        const auto order = [](const char* method, const char* status) {
            return t(R"({"OrderId": "77", "Delivery_method": "%1", "orderstatus": %2})")
                .arg(t(method), t(status));
        };
        QTest::newRow("take away preparing")
            << order("Take Away", "2") << t("Order Preparing") << false << false << kTakeAwayStages;
        // Status 5 has a stage only for home delivery; for take away it falls back to the
        // preparing label without highlight.
        QTest::newRow("take away 5 is no stage of its own")
            << order("Take Away", "5") << t("Order Preparing") << false << false << kTakeAwayStages;
        QTest::newRow("take away ready") << order("Take Away", "100") << t("Ready for Pickup")
                                         << true << false << kTakeAwayStages;
        // A method that is not recognised gets the take-away label and stages.
        QTest::newRow("another type counts as take away")
            << order("Curbside", "100") << t("Ready for Pickup") << true << false
            << kTakeAwayStages;
        QTest::newRow("dine in ready keeps the pickup label")
            << order("Dine In", "100") << t("Ready for Pickup") << true << false << kDineInStages;
        QTest::newRow("dine in preparing")
            << order("Dine In", "0") << t("Order Preparing") << false << false << kDineInStages;
        QTest::newRow("home delivery ready")
            << order("Home Delivery", "100") << t("Ready to Deliver") << true << false
            << kDeliveryStages;
        // The only row that turns orange: it takes both home delivery and status 5.
        QTest::newRow("home delivery picked by the driver")
            << order("Home Delivery", "5") << t("Picked up by Driver") << true << true
            << kDeliveryStages;
        QTest::newRow("home delivery preparing")
            << order("Home Delivery", "2") << t("Order Preparing") << false << false
            << kDeliveryStages;
        // The string "100" is not converted, so the order counts as preparing, unlike the number
        // 100.
        QTest::newRow("a status as text is no status")
            << order("Take Away", "\"100\"") << t("Order Preparing") << false << false
            << kTakeAwayStages;
        QTest::newRow("100.0 is 100") << order("Take Away", "100.0") << t("Ready for Pickup")
                                      << true << false << kTakeAwayStages;
        // The order id is a number here and text in the other rows; orderId() must give "77" for
        // both.
        QTest::newRow("status missing")
            << t(R"({"OrderId": 77, "Delivery_method": "Home Delivery"})") << t("Order Preparing")
            << false << false << kDeliveryStages;
    }
    void derive() {
        QFETCH(QString, order);
        OrderStatusOptions state(Json::parse(order.toStdString()));
        state.derive();
        // QTEST compares the value with the named column of the current row.
        QTEST(state.label(), "label");
        QTEST(state.highlighted(), "highlighted");
        QTEST(state.orange(), "orange");
        QTEST(state.options(), "options");
        QCOMPARE(state.orderId(), t("77"));
    }

    // Highlight has three values: on, off and unchanged, the last leaving the control as it was.
    // It is stored as an int, and the check converts the stage's value in the same way.
    void stages_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<OrderStatus>("status");
        QTest::addColumn<int>("highlight");
        QTest::addColumn<bool>("orange");
        QTest::addColumn<bool>("printsBill");
        using H = StatusOption::Highlight;
        QTest::newRow("Order Preparing")
            << t("Order Preparing") << OrderStatus::orderPreparing << int(H::off) << false << false;
        QTest::newRow("Ready for Pickup")
            << t("Ready for Pickup") << OrderStatus::orderIsReady << int(H::on) << false << false;
        // "Picked up" ends a take-away order, so it sends delivered and prints the bill. "Picked
        // up by Driver" below is only a step on the way: it sends picked and prints nothing.
        QTest::newRow("Picked up is the delivery")
            << t("Picked up") << OrderStatus::orderIsDelivered << int(H::unchanged) << false
            << true;
        QTest::newRow("Ready to Deliver")
            << t("Ready to Deliver") << OrderStatus::orderIsReady << int(H::on) << false << false;
        QTest::newRow("Picked up by Driver")
            << t("Picked up by Driver") << OrderStatus::orderIsPicked << int(H::on) << true
            << false;
        // Each delivery method has its own last label, but "Picked up", "Delivered" and "Order
        // Delivered" all send delivered and print the bill.
        QTest::newRow("Delivered") << t("Delivered") << OrderStatus::orderIsDelivered
                                   << int(H::unchanged) << false << true;
        QTest::newRow("Order Delivered") << t("Order Delivered") << OrderStatus::orderIsDelivered
                                         << int(H::unchanged) << false << true;
    }
    void stages() {
        QFETCH(QString, option);
        const auto stage = kv::statusOptionFor(option);
        // The lookup can come back empty, so this check must precede the uses of stage below.
        QVERIFY(stage);
        QTEST(stage->status, "status");
        QTEST(int(stage->highlight), "highlight");
        QTEST(stage->orange, "orange");
        QTEST(stage->printsBill, "printsBill");
    }

    // The lookup is case-sensitive: "order preparing" finds nothing. Choosing an unknown label
    // changes nothing, and as derive() was never called, the label seen is the one the object
    // starts with.
    void unknownStage() {
        QVERIFY(!kv::statusOptionFor(t("order preparing")));
        OrderStatusOptions state(
            Json::parse(R"({"OrderId": "1", "Delivery_method": "Take Away"})"));
        state.choose(t("Shipped"));
        QCOMPARE(state.label(), t("Order Preparing"));
    }

    // A choice shows until the next drawing derives the order's own stage again: for an order
    // read as ready the derived label comes back; orange, once reached, stays.
    void choicesAndRedraws() {
        // Status 100 has a stage of its own, so derive() overwrites the choice: "Picked up" shows
        // until the redraw, then "Ready for Pickup" returns.
        OrderStatusOptions ready(
            Json::parse(R"({"Delivery_method": "Take Away", "orderstatus": 100})"));
        ready.derive();
        ready.choose(t("Picked up"));
        QCOMPARE(ready.label(), t("Picked up"));
        ready.derive();
        QCOMPARE(ready.label(), t("Ready for Pickup"));
        QVERIFY(ready.highlighted());

        // Status 2 leads to no stage that derive() would put back, so the choice outlives the
        // redraw: the label stays "Picked up by Driver", highlighted and orange.
        OrderStatusOptions preparing(
            Json::parse(R"({"Delivery_method": "Home Delivery", "orderstatus": 2})"));
        preparing.derive();
        preparing.choose(t("Picked up by Driver"));
        preparing.derive();
        QCOMPARE(preparing.label(), t("Picked up by Driver"));
        QVERIFY(preparing.highlighted() && preparing.orange());
        // Choosing the preparing stage switches the highlight off, and the redraw does not bring
        // it back.
        preparing.choose(t("Order Preparing"));
        preparing.derive();
        QCOMPARE(preparing.label(), t("Order Preparing"));
        QVERIFY(!preparing.highlighted());
        preparing.choose(t("Ready to Deliver"));
        // "Ready to Deliver" turns the highlight on but is not an orange stage itself; the orange
        // seen here is left from the driver stage chosen earlier.
        QVERIFY(preparing.highlighted() && preparing.orange());
    }
};

QTEST_GUILESS_MAIN(OrderStatusOptionsTest)
#include "order_status_options_test.moc"
