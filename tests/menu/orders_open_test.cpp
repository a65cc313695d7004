// Open orders: their records, further KOTs, merged lines, the final order object, line removal
// and the customer fields taken from stored orders and tables.
#include "menu_fixture.h"

#include "harness/task_wait.h"
#include "menu/order_records.h"

#include <QSignalSpy>
#include <QTest>

using Json = nlohmann::ordered_json;

namespace {

QString q(const char* text) {
    return QString::fromUtf8(text);
}

Json line(const char* name, const Json& price, int qty, Json taxes = Json::array(),
          const char* note = "") {
    return {
        {"order_itemCategory", 11}, {"order_item_price", price},    {"order_item_cust_price", 0},
        {"subTotal", price},        {"itemCartSubTotal", price},    {"order_item_qty", qty},
        {"order_itemid", 7},        {"order_itemname", name},       {"order_size", ""},
        {"item_notes", note},       {"order_item_subtype_id", "0"}, {"item_tax", std::move(taxes)}};
}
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
    QList<kv::OrderKot> out;
    int n = 0;
    for (const auto& kot : kots)
        out.push_back(
            {QStringLiteral("AB-%1").arg(++n), kv::OrderKot::linesText(lines(kot)), q("Cooking")});
    return kv::toJsonList(out);
}

} // namespace

class OrdersOpenTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::HubFixture> f;
    QDateTime m_now;

    kv::MenuScreenProvider& hub() { return *f->hub; }
    std::shared_ptr<kv::OfflineActiveOrderListModel> order(const QString& number) {
        return hub().orderBox().get(kv::BoxKey(number));
    }
    // Places the cart as a new open order under that number, as "Place Order" does.
    QString place(const QString& number, const QList<Json>& cart, double total) {
        for (const auto& l : cart)
            hub().insertCartItems(kv::CartLine(l));
        hub().updateCartTotalAmount(total);
        hub().getCartItemTaxList();
        auto kotId = kvtest::waitForTask(
            hub().insertIntoOfflineOrderList(number, hub().getOrderObj(), false));
        hub().clearCartItems();
        return kotId.ok() ? kotId.value() : QString();
    }
    QStringList kotIds(const QString& number) {
        QStringList ids;
        for (const auto& kot : kv::orderKotsFromJson(order(number)->kotList))
            ids.push_back(kot.kotId);
        return ids;
    }

private slots:
    void init() {
        f = std::make_unique<kvtest::HubFixture>();
        m_now = QDateTime(QDate(2024, 5, 1), QTime(10, 5));
        hub().setOrderClock([this] { return m_now; });
        kv::AppPref::setUserCode(q("AB"));
        kv::AppPref::setKotCount(0);
        kv::AppPref::setShopId(q("42"));
        kv::AppPref::setUserName(q("asha"));
    }
    void cleanup() { f.reset(); }

    void newOpenOrderRecord() {
        hub().customerNameController().setText(q("Ravi"));
        QSignalSpy changed(&hub(), &kv::MenuScreenProvider::changed);
        QCOMPARE(place(q("512"), {line("Tea", 150, 1, Json::array({tax("VAT", 7.5)}))}, 150),
                 q("AB-1"));
        QVERIFY(changed.count() > 0);
        const auto record = order(q("512"));
        QVERIFY(record);
        QCOMPARE(kvtest::text(record->kotList[0]["status"]), q(R"("Cooking")"));
        QCOMPARE(kv::orderKotsFromJson(record->kotList)[0].lines()[0].orderItemName(), q("Tea"));
        QCOMPARE(
            kvtest::text(record->customerDetails),
            q(R"({"user_name":"Ravi","user_id":"1234","user_mobile":"","user_email":"","user_type":"G","user_address":""})"));
        QCOMPARE(kvtest::text(record->orderTaxList), q(R"([{"tax_name":"VAT","tax_amount":7.5}])"));
        QCOMPARE(record->orderDetails.size(), std::size_t{20});
        QCOMPARE(kvtest::text(record->orderDetails.begin().key()), q(R"("currency")"));
        QCOMPARE(record->runningSubtotal, q("150.00"));
        QCOMPARE(record->orderNumber, q("512"));
        QCOMPARE(record->firstKotId, q("AB-1"));
        QCOMPARE(record->orderShopId, q("42"));
        QCOMPARE(record->orderUserName, q("asha"));
        QCOMPARE(kv::AppPref::getOfflineOrderIdList(), QStringList{q("512")});
    }

    void furtherKotAddsUp() {
        place(q("512"), {line("Tea", 150, 1, Json::array({tax("A", 5), tax("B", 2)}))}, 150);
        hub().customerNameController().setText(q("Ravi"));
        hub().customerMobileController().setText(q("98000"));
        const auto kotId = hub().updateOfflineOrderStatus(q("512"), lines({line("Cake", 80, 1)}),
                                                          taxes({{"A", 1.5}, {"C", 4}}), 80);
        QVERIFY(kotId.ok());
        QCOMPARE(kotId.value(), q("AB-2"));
        const auto record = order(q("512"));
        QCOMPARE(record->runningSubtotal, q("230.0"));
        QCOMPARE(
            kvtest::text(record->orderTaxList),
            q(R"([{"tax_name":"A","tax_amount":6.5},{"tax_name":"B","tax_amount":2.0},{"tax_name":"C","tax_amount":4.0}])"));
        QCOMPARE(kotIds(q("512")), (QStringList{q("AB-1"), q("AB-2")}));
        QCOMPARE(kvtest::text(record->customerDetails["user_name"]), q(R"("Ravi")"));
        QCOMPARE(kvtest::text(record->customerDetails["user_mobile"]), q(R"("98000")"));
        QCOMPARE(kvtest::text(record->customerDetails["user_id"]), q(R"("1234")"));

        // No open order of that number: refused without using up a KOT id.
        QVERIFY(!hub().updateOfflineOrderStatus(q("999"), {}, {}, 0).ok());
        QCOMPARE(kv::AppPref::getKotCount().value(), qint64(2));
    }

    void mergingKotLines_data() {
        QTest::addColumn<Json>("kots");
        QTest::addColumn<QString>("expected"); // name x quantity per merged line
        QTest::newRow("two KOTs of quantity 2")
            << kotList({{line("Tea", 10, 2)}, {line("Tea", 10, 2)}}) << q("Tea x4");
        QTest::newRow("three KOTs of quantity 1")
            << kotList({{line("Tea", 10, 1)}, {line("Tea", 10, 1)}, {line("Tea", 10, 1)}})
            << q("Tea x2, Tea x1");
        QTest::newRow("different notes stay apart")
            << kotList({{line("Tea", 10, 1, Json::array(), "no sugar")}, {line("Tea", 10, 1)}})
            << q("Tea x1, Tea x1");
        QTest::newRow("different quantities stay apart")
            << kotList({{line("Tea", 10, 1)}, {line("Tea", 10, 2)}}) << q("Tea x1, Tea x2");
        QTest::newRow("order of first appearance")
            << kotList({{line("Tea", 10, 1), line("Cake", 5, 1)}, {line("Cake", 5, 1)}})
            << q("Tea x1, Cake x2");
    }
    void mergingKotLines() {
        QFETCH(Json, kots);
        QFETCH(QString, expected);
        QStringList got;
        for (const auto& l : hub().mergeAllKotItems(kots))
            got.push_back(l.orderItemName() + q(" x") + QString::number(l.orderItemQty()));
        QCOMPARE(got.join(q(", ")), expected);
    }

    void finalOrderObject() {
        kv::AppPref::setShopCurrency(q("Rs."));
        place(q("512"), {line("Tea", 100, 2, Json::array({tax("VAT", 5)}))}, 200);
        hub().customerNameController().setText(q("Ravi"));
        QVERIFY(
            hub()
                .updateOfflineOrderStatus(q("512"),
                                          lines({line("Tea", 100, 2, Json::array({tax("VAT", 5)})),
                                                 line("Cake", 12.5, 1)}),
                                          {}, 212.5)
                .ok());
        // Settled later, by card, with a discount: those three are today's values.
        m_now = QDateTime(QDate(2024, 5, 1), QTime(11, 40));
        kv::AppPref::setPaymentMethod(222);
        kv::AppPref::setDiscountedAmount(q("20"));
        hub().settleNameController().setText(q("Meera"));
        hub().setSettleMobileWithCode(q("9198000"));

        const auto settled = hub().getFinalTakeAwayOrderObj(q("512"), false);
        QVERIFY(settled.ok());
        const Json& obj = settled.value();
        QStringList keys;
        for (auto it = obj.begin(); it != obj.end(); ++it)
            keys.push_back(QString::fromStdString(it.key()));
        QCOMPARE(keys.join(QLatin1Char(',')),
                 q("currency,decimal_point,delivery_method,delivery_method_id,payment_method_id,"
                   "custom_menu_id,device_id,device_token,device_type,deals,payment_charges,"
                   "payment_method,shop_id,food_shop_address_id,discounted_amount,table_no,"
                   "trans_status,delivery_datetime,order_menu_type,order_status_time,"
                   "subtotal_amount,total_amount,items,taxes,user_name,user_id,user_mobile,"
                   "user_email,user_type,user_address"));
        QCOMPARE(kvtest::text(obj["delivery_datetime"]), q(R"("01 May 2024 10:05 AM")"));
        QCOMPARE(kvtest::text(obj["payment_method_id"]), q("222"));
        QCOMPARE(kvtest::text(obj["payment_method"]), q(R"("Card")"));
        QCOMPARE(kvtest::text(obj["discounted_amount"]), q(R"("20")"));
        QCOMPARE(kvtest::text(obj["subtotal_amount"]), q(R"("412.50")"));
        QCOMPARE(kvtest::text(obj["total_amount"]), q(R"("432.50")"));
        QCOMPARE(obj["items"].size(), std::size_t{2});
        QCOMPARE(kvtest::text(obj["items"][0]["order_item_qty"]), q("4"));
        QCOMPARE(kvtest::text(obj["taxes"]), q(R"([{"tax_name":"VAT","tax_amount":20.0}])"));
        QCOMPARE(kvtest::text(obj["user_name"]), q(R"("Meera")"));
        QCOMPARE(kvtest::text(obj["user_mobile"]), q(R"("9198000")"));
        QCOMPARE(kvtest::text(obj["user_address"]), q(R"("")"));

        const auto stored = hub().getFinalTakeAwayOrderObj(q("512"), true);
        QCOMPARE(kvtest::text(stored.value()["user_name"]), q(R"("Ravi")"));
        QCOMPARE(kvtest::text(stored.value()["user_id"]), q(R"("1234")"));

        // Settling stores the final object again: one KOT with every line, number listed twice.
        QVERIFY(kvtest::waitForTask(hub().insertIntoOfflineOrderList(q("512"), obj, false)).ok());
        QCOMPARE(kotIds(q("512")), QStringList{q("AB-3")});
        QCOMPARE(kv::AppPref::getOfflineOrderIdList(), (QStringList{q("512"), q("512")}));
        QVERIFY(!hub().getFinalTakeAwayOrderObj(q("999"), true).ok());
    }

    void deleteOrderItem_data() {
        QTest::addColumn<QList<QList<Json>>>("kots");
        QTest::addColumn<QString>("kotId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected"); // KOT id: names, per KOT in order
        QTest::newRow("the chosen one of two equal names")
            << QList<QList<Json>>{{line("Tea", 10, 1), line("TEA", 10, 1, Json::array(), "hot")}}
            << q("AB-1") << q("tea") << 1 << q("AB-1: Tea");
        QTest::newRow("stale position removes nothing")
            << QList<QList<Json>>{{line("Tea", 10, 1), line("Cake", 10, 1)}} << q("AB-1")
            << q("Tea") << 1 << q("AB-1: Tea Cake");
        QTest::newRow("last line of the middle KOT drops it")
            << QList<QList<Json>>{{line("Tea", 10, 1)}, {line("Cake", 10, 1)}, {line("Bun", 5, 1)}}
            << q("AB-2") << q("cake") << 0 << q("AB-1: Tea | AB-3: Bun");
        QTest::newRow("changed KOT moves last")
            << QList<QList<Json>>{{line("Tea", 10, 1), line("Cake", 10, 1)},
                                  {line("Bun", 5, 1)},
                                  {line("Pie", 5, 1)}}
            << q("AB-1") << q("Tea") << 0 << q("AB-2: Bun | AB-3: Pie | AB-1: Cake");
        QTest::newRow("unknown KOT changes nothing")
            << QList<QList<Json>>{{line("Tea", 10, 1)}} << q("ZZ-9") << q("Tea") << 0
            << q("AB-1: Tea");
    }
    void deleteOrderItem() {
        QFETCH(QList<QList<Json>>, kots);
        QFETCH(QString, kotId);
        QFETCH(QString, name);
        QFETCH(int, position);
        QFETCH(QString, expected);
        auto record = std::make_shared<kv::OfflineActiveOrderListModel>();
        record->kotList = kotList(kots);
        record->runningSubtotal = q("35.00");
        QVERIFY(hub().orderBox().put(kv::BoxKey(q("7")), record).ok());

        int refreshed = 0;
        QSignalSpy changed(&hub(), &kv::MenuScreenProvider::changed);
        QVERIFY(hub()
                    .deleteOrderItem([&] { ++refreshed; }, q("7"), name, q("Ready to Pick-Up"),
                                     kotId, position)
                    .ok());
        QCOMPARE(refreshed, 1);
        QCOMPARE(changed.count(), 1);

        const auto stored = order(q("7"));
        QStringList got;
        for (const auto& kot : kv::orderKotsFromJson(stored->kotList)) {
            QStringList names;
            for (const auto& l : kot.lines())
                names.push_back(l.orderItemName());
            got.push_back(kot.kotId + q(": ") + names.join(QLatin1Char(' ')));
        }
        QCOMPARE(got.join(q(" | ")), expected);
        QCOMPARE(stored->runningSubtotal, q("35.00"));
    }

    void changedKotKeepsItsStatus() {
        auto record = std::make_shared<kv::OfflineActiveOrderListModel>();
        record->kotList = kotList({{line("Tea", 10, 1), line("Cake", 10, 1)}});
        QVERIFY(hub().orderBox().put(kv::BoxKey(q("7")), record).ok());
        QVERIFY(hub().deleteOrderItem({}, q("7"), q("Cake"), q("Ready to Pick-Up"), q("AB-1"), 1));
        QCOMPARE(kv::orderKotsFromJson(order(q("7"))->kotList)[0].status, q("Ready to Pick-Up"));
    }

    void oldKots() {
        place(q("512"), {line("Tea", 10, 1)}, 10);
        QVERIFY(
            hub().updateOfflineOrderStatus(q("512"), lines({line("Cake", 10, 1)}), {}, 10).ok());
        auto table = std::make_shared<kv::OfflineTableListModel>();
        table->guestName = q("Table guest");
        table->guestMobile = q("91-98000-IN");
        table->kotList = Json::array({Json{
            {"kot", "AB-9"},
            {"orderDetail", kv::OrderKot::linesText(lines({line("Bun", 5, 2)})).toStdString()},
            {"status", "Cooking"}}});
        QVERIFY(hub().tableBox().put(kv::BoxKey(q("05")), table).ok());

        const auto shown = [&] {
            hub().initOldKotList();
            QStringList out;
            for (const auto& kot : hub().oldKotList())
                out.push_back(kot.kotNo + q(":") + QString::number(kot.kotItems.size()));
            return out.join(QLatin1Char(' '));
        };
        QCOMPARE(shown(), q("")); // take away without a selected order
        kv::AppPref::setSelectedOrderId(q("512"));
        QCOMPARE(shown(), q("AB-1:1 AB-2:1"));
        hub().updateSelectedOrderMethod(q("Home Delivery"));
        QCOMPARE(shown(), q(""));
        hub().updateSelectedOrderMethod(q("Dine In"));
        hub().updateSelectedTableNumber(q("05"));
        QCOMPARE(shown(), q("AB-9:1"));

        hub().setCustomerDetailsFromTableNumber(q("05"));
        QCOMPARE(hub().customerNameController().text(), q("Table guest"));
        QCOMPARE(hub().customerMobileController().text(), q("91-98000-IN"));
        hub().setCustomerDetailsFromTableNumberQuickSettle(q("05"));
        QCOMPARE(hub().settleNameController().text(), q("Table guest"));
        QCOMPARE(hub().settleMobileController().text(), q("91-98000-IN"));
    }

    void customerFromOrder() {
        auto record = std::make_shared<kv::OfflineActiveOrderListModel>();
        record->customerDetails = {{"user_mobile", "98000"}};
        QVERIFY(hub().orderBox().put(kv::BoxKey(q("7")), record).ok());
        hub().customerEmailController().setText(q("old@example.com"));
        hub().setCustomerDetailsFromOrderId(q("7"));
        QCOMPARE(hub().customerNameController().text(), q("Guest"));
        QCOMPARE(hub().customerEmailController().text(), q(""));
        QCOMPARE(hub().customerMobileController().text(), q("98000"));
    }

    void voidRemovesTheOrder() {
        place(q("512"), {line("Tea", 10, 1)}, 10);
        QVERIFY(hub().voidOfflineOrder(q("512")));
        QVERIFY(!order(q("512")));
        // The order history takes the number off the list itself.
        QCOMPARE(kv::AppPref::getOfflineOrderIdList(), QStringList{q("512")});
    }
};

QTEST_GUILESS_MAIN(OrdersOpenTest)
#include "orders_open_test.moc"
