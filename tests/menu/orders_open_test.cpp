// Open orders: their records, further KOTs, merged lines, the final order object, line removal
// and the customer fields taken from stored orders and tables.
#include "menu_fixture.h"
#include "support/event_turns.h"

#include "harness/task_wait.h"
#include "menu/order_records.h"

#include <QSignalSpy>
#include <QTest>

using Json = nlohmann::ordered_json;

namespace {

using kvtest::t;

// Builds one cart line as the raw map that CartLine wraps. The price goes into the item price and
// both subtotal fields whatever the quantity is, so a line of 2 at 100 still carries 100, and the
// tests pass the order total of 200 separately.
Json kotLine(const char* name, const Json& price, int qty, Json taxes = Json::array(),
             const char* note = "") {
    return {
        {"order_itemCategory", 11}, {"order_item_price", price},    {"order_item_cust_price", 0},
        {"subTotal", price},        {"itemCartSubTotal", price},    {"order_item_qty", qty},
        {"order_itemid", 7},        {"order_itemname", name},       {"order_size", ""},
        {"item_notes", note},       {"order_item_subtype_id", "0"}, {"item_tax", std::move(taxes)}};
}
// Tax as a cart line holds it, under taxname and taxamount. A stored order lists the same data
// under tax_name and tax_amount, so the expected texts below use different keys from this helper.
Json tax(const char* name, double amount) {
    return {{"taxname", name}, {"taxamount", amount}};
}

QList<kv::CartLine> lines(const QList<Json>& maps) {
    QList<kv::CartLine> out;
    for (const auto& m : maps)
        out.push_back(kv::CartLine(m));
    return out;
}
QList<kv::OrderTaxLine> taxes(const QList<std::pair<const char*, double>>& list) {
    QList<kv::OrderTaxLine> out;
    for (const auto& [name, amount] : list)
        out.push_back({Json(name), amount});
    return out;
}

// The KOT list of an open order from the lines of each KOT.
Json kotList(const QList<QList<Json>>& kots) {
    // KOT ids follow the position in the outer list, starting at AB-1 because the counter is
    // raised before use. The status is Cooking for each KOT, and the lines are stored as text by
    // linesText, the form that OrderKot::lines() reads back.
    QList<kv::OrderKot> out;
    int n = 0;
    for (const auto& kot : kots)
        out.push_back(
            {QStringLiteral("AB-%1").arg(++n), kv::OrderKot::linesText(lines(kot)), t("Cooking")});
    return kv::toJsonList(out);
}

} // namespace

// The tests drive the hub and then read the records back from its order box. Json is an ordered
// map and most records are compared as text, so key order and number format (7.5, 2.0, "150.00")
// are part of what is checked, not just the values.
class OrdersOpenTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::HubFixture> f;
    // The time the hub sees as now. The order clock reads this field at every call, so a test
    // moves time by assigning to it.
    QDateTime m_now;

    kv::MenuScreenProvider& hub() { return *f->hub; }
    // Gives null when no order is stored under the number. Tests that expect a record must have
    // stored one first, since several of them, and kotIds, dereference the result without
    // checking.
    std::shared_ptr<kv::OfflineActiveOrderListModel> order(const QString& number) {
        return hub().orderBox().get(kv::BoxKey(number));
    }
    // Places the cart as a new open order under that number, as "Place Order" does.
    QString place(const QString& number, const QList<Json>& cart, double total) {
        // Inserting lines is not relied on for the amount: the total is set by hand, and the tax
        // list is worked out once the lines are in. Both steps come before getOrderObj, which
        // takes the order from the cart as it stands at that moment.
        for (const auto& l : cart)
            hub().insertCartItems(kv::CartLine(l));
        hub().updateCartTotalAmount(total);
        hub().getCartItemTaxList();
        auto kotId = kvtest::waitForTask(
            hub().insertIntoOfflineOrderList(number, hub().getOrderObj(), false));
        // The cart is emptied after the order object has been taken and stored, so that a second
        // place() in the same test does not start with these lines.
        hub().clearCartItems();
        // A failed insert gives an empty string, which cannot equal an expected id such as AB-1.
        // Tests that ignore the result notice the failure later, when the record is looked up.
        return kotId.ok() ? kotId.value() : QString();
    }
    QStringList kotIds(const QString& number) {
        QStringList ids;
        for (const auto& kot : kv::orderKotsFromJson(order(number)->kotList))
            ids.push_back(kot.kotId);
        return ids;
    }

private slots:
    // Qt Test runs this before every test function and every data row, so each begins with a new
    // hub. User code AB and a KOT count of 0 make AB-1 the next KOT id, which the expected ids
    // below depend on.
    void init() {
        f = std::make_unique<kvtest::HubFixture>();
        m_now = QDateTime(QDate(2024, 5, 1), QTime(10, 5));
        // The lambda captures this and returns the current m_now instead of a copied time, which
        // is what lets finalOrderObject settle at a later hour than it placed the order.
        hub().setOrderClock([this] { return m_now; });
        kv::AppPref::setUserCode(t("AB"));
        kv::AppPref::setKotCount(0);
        kv::AppPref::setShopId(t("42"));
        kv::AppPref::setUserName(t("asha"));
    }
    void cleanup() { f.reset(); }

    void newOpenOrderRecord() {
        hub().customerNameController().setText(t("Ravi"));
        QSignalSpy changed(&hub(), &kv::MenuScreenProvider::changed);
        QCOMPARE(place(t("512"), {kotLine("Tea", 150, 1, Json::array({tax("VAT", 7.5)}))}, 150),
                 t("AB-1"));
        QVERIFY(changed.count() > 0);
        const auto record = order(t("512"));
        QVERIFY(record);
        QCOMPARE(kvtest::text(record->kotList[0]["status"]), t(R"("Cooking")"));
        QCOMPARE(kv::orderKotsFromJson(record->kotList)[0].lines()[0].orderItemName(), t("Tea"));
        QCOMPARE(
            kvtest::text(record->customerDetails),
            t(R"({"user_name":"Ravi","user_id":"1234","user_mobile":"","user_email":"","user_type":"G","user_address":""})"));
        QCOMPARE(kvtest::text(record->orderTaxList), t(R"([{"tax_name":"VAT","tax_amount":7.5}])"));
        // The order details hold a fixed set of 20 keys, and begin() is the first one inserted
        // because the map keeps insertion order. Adding or reordering a field in the order object
        // breaks these two checks.
        QCOMPARE(record->orderDetails.size(), std::size_t{20});
        QCOMPARE(kvtest::text(record->orderDetails.begin().key()), t(R"("currency")"));
        QCOMPARE(record->runningSubtotal, t("150.00"));
        QCOMPARE(record->orderNumber, t("512"));
        QCOMPARE(record->firstKotId, t("AB-1"));
        QCOMPARE(record->orderShopId, t("42"));
        QCOMPARE(record->orderUserName, t("asha"));
        QCOMPARE(kv::AppPref::getOfflineOrderIdList(), QStringList{t("512")});
    }

    void furtherKotAddsUp() {
        place(t("512"), {kotLine("Tea", 150, 1, Json::array({tax("A", 5), tax("B", 2)}))}, 150);
        // The customer is typed in after the order was placed, so the name and mobile checked
        // below can only reach the record through the update. The user id is not touched here and
        // has to survive it.
        hub().customerNameController().setText(t("Ravi"));
        hub().customerMobileController().setText(t("98000"));
        // Taxes are added up by name: A is 5 + 1.5 = 6.5, B stays at 2 because the new KOT has
        // none, and C is new and goes to the end. The subtotal is 150 + 80, written as "230.0"
        // with one decimal, unlike the "150.00" of a newly placed order.
        const auto kotId = hub().updateOfflineOrderStatus(t("512"), lines({kotLine("Cake", 80, 1)}),
                                                          taxes({{"A", 1.5}, {"C", 4}}), 80);
        QVERIFY(kotId.ok());
        QCOMPARE(kotId.value(), t("AB-2"));
        const auto record = order(t("512"));
        QCOMPARE(record->runningSubtotal, t("230.0"));
        QCOMPARE(
            kvtest::text(record->orderTaxList),
            t(R"([{"tax_name":"A","tax_amount":6.5},{"tax_name":"B","tax_amount":2.0},{"tax_name":"C","tax_amount":4.0}])"));
        QCOMPARE(kotIds(t("512")), (QStringList{t("AB-1"), t("AB-2")}));
        QCOMPARE(kvtest::text(record->customerDetails["user_name"]), t(R"("Ravi")"));
        QCOMPARE(kvtest::text(record->customerDetails["user_mobile"]), t(R"("98000")"));
        QCOMPARE(kvtest::text(record->customerDetails["user_id"]), t(R"("1234")"));

        // No open order of that number: refused without using up a KOT id.
        QVERIFY(!hub().updateOfflineOrderStatus(t("999"), {}, {}, 0).ok());
        QCOMPARE(kv::AppPref::getKotCount().value(), qint64(2));
    }

    void mergingKotLines_data() {
        QTest::addColumn<Json>("kots");
        QTest::addColumn<QString>("expected"); // name x quantity per merged line
        QTest::newRow("two KOTs of quantity 2")
            << kotList({{kotLine("Tea", 10, 2)}, {kotLine("Tea", 10, 2)}}) << t("Tea x4");
        // Lines merge only while their quantities are equal. The first two make Tea x2, and the
        // third, with quantity 1, no longer matches that line and stays on its own. The same rule
        // keeps 1 and 2 apart in a later row, while 2 and 2 become 4.
        QTest::newRow("three KOTs of quantity 1")
            << kotList({{kotLine("Tea", 10, 1)}, {kotLine("Tea", 10, 1)}, {kotLine("Tea", 10, 1)}})
            << t("Tea x2, Tea x1");
        QTest::newRow("different notes stay apart")
            << kotList(
                   {{kotLine("Tea", 10, 1, Json::array(), "no sugar")}, {kotLine("Tea", 10, 1)}})
            << t("Tea x1, Tea x1");
        QTest::newRow("different quantities stay apart")
            << kotList({{kotLine("Tea", 10, 1)}, {kotLine("Tea", 10, 2)}}) << t("Tea x1, Tea x2");
        // The second Cake joins the one already listed, so a merged line keeps the place where its
        // item first appeared.
        QTest::newRow("order of first appearance")
            << kotList({{kotLine("Tea", 10, 1), kotLine("Cake", 5, 1)}, {kotLine("Cake", 5, 1)}})
            << t("Tea x1, Cake x2");
    }
    void mergingKotLines() {
        QFETCH(Json, kots);
        QFETCH(QString, expected);
        QStringList got;
        for (const auto& l : hub().mergeAllKotItems(kots))
            got.push_back(l.orderItemName() + t(" x") + QString::number(l.orderItemQty()));
        QCOMPARE(got.join(t(", ")), expected);
    }

    void finalOrderObject() {
        kv::AppPref::setShopCurrency(t("Rs."));
        place(t("512"), {kotLine("Tea", 100, 2, Json::array({tax("VAT", 5)}))}, 200);
        hub().customerNameController().setText(t("Ravi"));
        // The second KOT repeats the Tea line and adds a Cake. Its tax list is passed empty
        // although the Tea line carries VAT, so the VAT of the whole order expected below has to
        // come from the lines themselves.
        QVERIFY(hub()
                    .updateOfflineOrderStatus(
                        t("512"),
                        lines({kotLine("Tea", 100, 2, Json::array({tax("VAT", 5)})),
                               kotLine("Cake", 12.5, 1)}),
                        {}, 212.5)
                    .ok());
        // Settled later, by card, with a discount: those three are today's values.
        m_now = QDateTime(QDate(2024, 5, 1), QTime(11, 40));
        kv::AppPref::setPaymentMethod(222);
        kv::AppPref::setDiscountedAmount(t("20"));
        hub().settleNameController().setText(t("Meera"));
        hub().setSettleMobileWithCode(t("9198000"));

        // With false the customer comes from the settle fields (Meera); with true, further down,
        // it comes from the stored order (Ravi).
        const auto settled = hub().getFinalTakeAwayOrderObj(t("512"), false);
        QVERIFY(settled.ok());
        const Json& obj = settled.value();
        QStringList keys;
        for (auto it = obj.begin(); it != obj.end(); ++it)
            keys.push_back(QString::fromStdString(it.key()));
        QCOMPARE(keys.join(QLatin1Char(',')),
                 t("currency,decimal_point,delivery_method,delivery_method_id,payment_method_id,"
                   "custom_menu_id,device_id,device_token,device_type,deals,payment_charges,"
                   "payment_method,shop_id,food_shop_address_id,discounted_amount,table_no,"
                   "trans_status,delivery_datetime,order_menu_type,order_status_time,"
                   "subtotal_amount,total_amount,items,taxes,user_name,user_id,user_mobile,"
                   "user_email,user_type,user_address"));
        // The delivery time stays at 10:05, when the order was placed, although the clock now says
        // 11:40. Payment method and discount, in contrast, are read from the preferences at
        // settling.
        QCOMPARE(kvtest::text(obj["delivery_datetime"]), t(R"("01 May 2024 10:05 AM")"));
        QCOMPARE(kvtest::text(obj["payment_method_id"]), t("222"));
        QCOMPARE(kvtest::text(obj["payment_method"]), t(R"("Card")"));
        QCOMPARE(kvtest::text(obj["discounted_amount"]), t(R"("20")"));
        // The subtotal is 200 + 212.5 = 412.50. The two Tea lines of quantity 2 merge into one of
        // 4, so VAT is 4 x 5 = 20 and the total is 412.50 + 20 = 432.50. The discount, also 20,
        // travels in its own field and is not taken off this total.
        QCOMPARE(kvtest::text(obj["subtotal_amount"]), t(R"("412.50")"));
        QCOMPARE(kvtest::text(obj["total_amount"]), t(R"("432.50")"));
        QCOMPARE(obj["items"].size(), std::size_t{2});
        QCOMPARE(kvtest::text(obj["items"][0]["order_item_qty"]), t("4"));
        QCOMPARE(kvtest::text(obj["taxes"]), t(R"([{"tax_name":"VAT","tax_amount":20.0}])"));
        QCOMPARE(kvtest::text(obj["user_name"]), t(R"("Meera")"));
        QCOMPARE(kvtest::text(obj["user_mobile"]), t(R"("9198000")"));
        QCOMPARE(kvtest::text(obj["user_address"]), t(R"("")"));

        const auto stored = hub().getFinalTakeAwayOrderObj(t("512"), true);
        QCOMPARE(kvtest::text(stored.value()["user_name"]), t(R"("Ravi")"));
        QCOMPARE(kvtest::text(stored.value()["user_id"]), t(R"("1234")"));

        // Settling stores the final object again: one KOT with every line, number listed twice.
        QVERIFY(kvtest::waitForTask(hub().insertIntoOfflineOrderList(t("512"), obj, false)).ok());
        // The earlier calls used AB-1 and AB-2, so this insert takes AB-3 and replaces both old
        // KOTs.
        QCOMPARE(kotIds(t("512")), QStringList{t("AB-3")});
        QCOMPARE(kv::AppPref::getOfflineOrderIdList(), (QStringList{t("512"), t("512")}));
        QVERIFY(!hub().getFinalTakeAwayOrderObj(t("999"), true).ok());
    }

    // The position is the index of the line within its KOT, counted from 0, and the name has to
    // match the line found there. Upper and lower case do not matter: "tea" at position 1 removes
    // "TEA".
    void deleteOrderItem_data() {
        QTest::addColumn<QList<QList<Json>>>("kots");
        QTest::addColumn<QString>("kotId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected"); // KOT id: names, per KOT in order
        QTest::newRow("the chosen one of two equal names")
            << QList<QList<Json>>{{kotLine("Tea", 10, 1),
                                   kotLine("TEA", 10, 1, Json::array(), "hot")}}
            << t("AB-1") << t("tea") << 1 << t("AB-1: Tea");
        // Position 1 holds Cake, not Tea, as happens when a view still shows an older list. Name
        // and position disagree, so neither line goes.
        QTest::newRow("stale position removes nothing")
            << QList<QList<Json>>{{kotLine("Tea", 10, 1), kotLine("Cake", 10, 1)}} << t("AB-1")
            << t("Tea") << 1 << t("AB-1: Tea Cake");
        QTest::newRow("last line of the middle KOT drops it")
            << QList<QList<Json>>{{kotLine("Tea", 10, 1)},
                                  {kotLine("Cake", 10, 1)},
                                  {kotLine("Bun", 5, 1)}}
            << t("AB-2") << t("cake") << 0 << t("AB-1: Tea | AB-3: Bun");
        // The KOT that lost a line is put back at the end of the list, so the order of KOTs is not
        // stable across a deletion: AB-1 ends up behind AB-3.
        QTest::newRow("changed KOT moves last")
            << QList<QList<Json>>{{kotLine("Tea", 10, 1), kotLine("Cake", 10, 1)},
                                  {kotLine("Bun", 5, 1)},
                                  {kotLine("Pie", 5, 1)}}
            << t("AB-1") << t("Tea") << 0 << t("AB-2: Bun | AB-3: Pie | AB-1: Cake");
        QTest::newRow("unknown KOT changes nothing")
            << QList<QList<Json>>{{kotLine("Tea", 10, 1)}} << t("ZZ-9") << t("Tea") << 0
            << t("AB-1: Tea");
    }
    void deleteOrderItem() {
        QFETCH(QList<QList<Json>>, kots);
        QFETCH(QString, kotId);
        QFETCH(QString, name);
        QFETCH(int, position);
        QFETCH(QString, expected);
        // The record goes straight into the box without place(), so the KOT ids are those from
        // kotList and the subtotal is a free value that can be checked for staying the same.
        auto record = std::make_shared<kv::OfflineActiveOrderListModel>();
        record->kotList = kotList(kots);
        record->runningSubtotal = t("35.00");
        QVERIFY(hub().orderBox().put(kv::BoxKey(t("7")), record).ok());

        int refreshed = 0;
        QSignalSpy changed(&hub(), &kv::MenuScreenProvider::changed);
        QVERIFY(hub()
                    .deleteOrderItem([&] { ++refreshed; }, t("7"), name, t("Ready to Pick-Up"),
                                     kotId, position)
                    .ok());
        // The callback and the changed signal each come exactly once in every row, also for a
        // stale position or an unknown KOT where no line is removed. The call reports success in
        // those cases too.
        QCOMPARE(refreshed, 1);
        QCOMPARE(changed.count(), 1);

        const auto stored = order(t("7"));
        QStringList got;
        for (const auto& kot : kv::orderKotsFromJson(stored->kotList)) {
            QStringList names;
            for (const auto& l : kot.lines())
                names.push_back(l.orderItemName());
            got.push_back(kot.kotId + t(": ") + names.join(QLatin1Char(' ')));
        }
        QCOMPARE(got.join(t(" | ")), expected);
        // Removing a line leaves the stored subtotal as it was. A caller that needs a new amount
        // has to set it itself.
        QCOMPARE(stored->runningSubtotal, t("35.00"));
    }

    void changedKotKeepsItsStatus() {
        auto record = std::make_shared<kv::OfflineActiveOrderListModel>();
        record->kotList = kotList({{kotLine("Tea", 10, 1), kotLine("Cake", 10, 1)}});
        QVERIFY(hub().orderBox().put(kv::BoxKey(t("7")), record).ok());
        // The KOT starts as Cooking, and the status passed in is what the changed KOT ends up
        // with. An empty callback is accepted.
        QVERIFY(hub().deleteOrderItem({}, t("7"), t("Cake"), t("Ready to Pick-Up"), t("AB-1"), 1));
        QCOMPARE(kv::orderKotsFromJson(order(t("7"))->kotList)[0].status, t("Ready to Pick-Up"));
    }

    void oldKots() {
        place(t("512"), {kotLine("Tea", 10, 1)}, 10);
        QVERIFY(
            hub().updateOfflineOrderStatus(t("512"), lines({kotLine("Cake", 10, 1)}), {}, 10).ok());
        auto table = std::make_shared<kv::OfflineTableListModel>();
        table->guestName = t("Table guest");
        table->guestMobile = t("91-98000-IN");
        // Written out as a raw map to fix the stored keys: kot, orderDetail and status, with the
        // lines as a text inside orderDetail.
        table->kotList = Json::array({Json{
            {"kot", "AB-9"},
            {"orderDetail", kv::OrderKot::linesText(lines({kotLine("Bun", 5, 2)})).toStdString()},
            {"status", "Cooking"}}});
        QVERIFY(hub().tableBox().put(kv::BoxKey(t("05")), table).ok());

        // Rebuilds the old KOT list on each call and shows it as id:count. The count is the number
        // of lines, not the quantity: the single Bun line of quantity 2 gives AB-9:1.
        const auto shown = [&] {
            hub().initOldKotList();
            QStringList out;
            for (const auto& kot : hub().oldKotList())
                out.push_back(kot.kotNo + t(":") + QString::number(kot.kotItems.size()));
            return out.join(QLatin1Char(' '));
        };
        QCOMPARE(shown(), t("")); // take away without a selected order
        kv::AppPref::setSelectedOrderId(t("512"));
        QCOMPARE(shown(), t("AB-1:1 AB-2:1"));
        // Order 512 is still selected here, yet home delivery shows no old KOTs. The delivery
        // method decides the source: the selected order for take away, the selected table for dine
        // in.
        hub().updateSelectedOrderMethod(t("Home Delivery"));
        QCOMPARE(shown(), t(""));
        hub().updateSelectedOrderMethod(t("Dine In"));
        hub().updateSelectedTableNumber(t("05"));
        QCOMPARE(shown(), t("AB-9:1"));

        hub().setCustomerDetailsFromTableNumber(t("05"));
        QCOMPARE(hub().customerNameController().text(), t("Table guest"));
        QCOMPARE(hub().customerMobileController().text(), t("91-98000-IN"));
        // Same source, other target: this call fills the settle fields, the one before it the
        // customer fields. The mobile text is taken over unchanged, with its prefix and suffix.
        hub().setCustomerDetailsFromTableNumberQuickSettle(t("05"));
        QCOMPARE(hub().settleNameController().text(), t("Table guest"));
        QCOMPARE(hub().settleMobileController().text(), t("91-98000-IN"));
    }

    void customerFromOrder() {
        auto record = std::make_shared<kv::OfflineActiveOrderListModel>();
        // Only the mobile is stored. A missing name becomes "Guest", and a missing email clears
        // the text left from an earlier customer instead of keeping it.
        record->customerDetails = {{"user_mobile", "98000"}};
        QVERIFY(hub().orderBox().put(kv::BoxKey(t("7")), record).ok());
        hub().customerEmailController().setText(t("old@example.com"));
        hub().setCustomerDetailsFromOrderId(t("7"));
        QCOMPARE(hub().customerNameController().text(), t("Guest"));
        QCOMPARE(hub().customerEmailController().text(), t(""));
        QCOMPARE(hub().customerMobileController().text(), t("98000"));
    }

    void voidRemovesTheOrder() {
        place(t("512"), {kotLine("Tea", 10, 1)}, 10);
        QVERIFY(hub().voidOfflineOrder(t("512")));
        QVERIFY(!order(t("512")));
        // The order history takes the number off the list itself.
        QCOMPARE(kv::AppPref::getOfflineOrderIdList(), QStringList{t("512")});
    }
};

// Creates a QCoreApplication without a GUI, so nothing used by these tests may need a window or
// widget. Tests that do need QTEST_MAIN.
QTEST_GUILESS_MAIN(OrdersOpenTest)
#include "orders_open_test.moc"
