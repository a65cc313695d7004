// The order object of a cart, KOT ids and order numbers.
#include "menu_fixture.h"
#include "support/event_turns.h"

#include "menu/order_object.h"

#include <QTest>

using Json = nlohmann::ordered_json;

namespace {

// One cart line as JSON, with the keys in the order in which the exact comparison below expects
// them. Both subtotals are set to the price whatever the quantity is, so the numbers agree for a
// quantity of 1, which is what the tests here use.
Json line(const char* name, const Json& price, int qty, Json taxes = Json::array()) {
    return {{"order_itemCategory", 11},
            {"order_item_price", price},
            {"order_item_cust_price", 0},
            {"subTotal", price},
            {"itemCartSubTotal", price},
            {"order_item_qty", qty},
            {"order_itemid", 7},
            {"order_itemname", name},
            {"order_size", ""},
            {"item_notes", ""},
            {"order_item_subtype_id", "0"},
            {"item_shop_id", "42"},
            {"item_tax", std::move(taxes)}};
}

using kvtest::t;

// A fixed clock, so that the order's time is the same in every run: it comes out as "01 May 2024
// 10:05 AM".
QDateTime tenFive() {
    return QDateTime(QDate(2024, 5, 1), QTime(10, 5));
}

} // namespace

// Builds orders from a cart, the preferences and the hub's text fields, and draws the KOT ids and
// order numbers, all without a server. The clock and the source of order numbers are replaced, so
// the results are exact.
class OrdersObjectTest : public QObject {
    Q_OBJECT
    std::unique_ptr<kvtest::HubFixture> f;

    kv::MenuScreenProvider& hub() { return *f->hub; }
    // The lines go in first, because the tax list is gathered from them. The total is handed over
    // by the caller and is not added up from the lines. The last call is made for what it leaves
    // in the hub, hence its result is dropped.
    void fillCart(const QList<Json>& lines, double total) {
        for (const auto& l : lines)
            hub().insertCartItems(kv::CartLine(l));
        hub().updateCartTotalAmount(total);
        hub().getCartItemTaxList();
    }

private slots:
    void init() {
        f = std::make_unique<kvtest::HubFixture>();
        // The hub is new for each test, so the clock has to be set each time.
        hub().setOrderClock(tenFive);
    }
    void cleanup() { f.reset(); }

    void orderObjectIsExact() {
        kv::AppPref::setShopCurrency(QStringLiteral("Rs."));
        kv::AppPref::setShopId(QStringLiteral("42"));
        // A tax of 6.0 on 120 makes the total "126.00". The line's taxname and taxamount come back
        // in the order's own tax list as tax_name and tax_amount, while the line itself keeps its
        // keys.
        fillCart({line("Tea", 120, 1, Json::array({{{"taxname", "VAT"}, {"taxamount", 6.0}}}))},
                 120);
        const Json order = hub().getOrderObj();
        QCOMPARE(order.size(), std::size_t{31});
        // Compared as text, so the order of the keys and the kinds of the numbers count: the price
        // stays the integer 120, the tax stays the real 6.0, and the amounts are texts with two
        // decimals.
        QCOMPARE(
            kvtest::text(order),
            QStringLiteral(
                R"({"currency":"Rs.","decimal_point":"0","delivery_charges":0,)"
                R"("delivery_method":"Take Away","delivery_method_id":1,"payment_method_id":111,)"
                R"("custom_menu_id":"0","device_id":"80916","device_token":"80916","device_type":"0",)"
                R"("items":[{"order_itemCategory":11,"order_item_price":120,"order_item_cust_price":0,)"
                R"("subTotal":120,"itemCartSubTotal":120,"order_item_qty":1,"order_itemid":7,)"
                R"("order_itemname":"Tea","order_size":"","item_notes":"","order_item_subtype_id":"0",)"
                R"("item_shop_id":"42","item_tax":[{"taxname":"VAT","taxamount":6.0}]}],)"
                R"("deals":null,"payment_charges":0,"payment_method":"Cash","shop_id":"42",)"
                R"("food_shop_address_id":"","subtotal_amount":"120.00","discounted_amount":"0",)"
                R"("table_no":"","taxes":[{"tax_name":"VAT","tax_amount":6.0}],"total_amount":"126.00",)"
                R"("trans_status":"0","user_address":"","user_email":"","user_id":"1234",)"
                R"("user_mobile":"","user_name":"Guest","user_type":"G",)"
                R"("delivery_datetime":"01 May 2024 10:05 AM","order_menu_type":"POS",)"
                R"("order_status_time":"now"})"));

        // The lists are copies: a cleared cart leaves a built order as it was.
        hub().clearCartItems();
        // Checked after the cart was cleared, so an order that still referred to the hub's lists
        // would show 0 here.
        QCOMPARE(order["items"].size(), std::size_t{1});
        QCOMPARE(order["taxes"].size(), std::size_t{1});
    }

    void unsetPreferencesGiveNulls() {
        const Json order = hub().getOrderObj();
        // An unset preference gives a JSON null and not an empty text, so a reader of the order
        // can tell the two apart.
        QVERIFY(order["currency"].is_null());
        QVERIFY(order["shop_id"].is_null());
        // An empty cart still has an amount, written with two decimals like the others.
        QCOMPARE(kvtest::text(order["subtotal_amount"]), kvtest::text(Json("0.00")));
    }

    void orderContext_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("payment"); // 0: unset
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("address");
        QTest::addColumn<QString>("expected"); // the keys that differ, as JSON
        QTest::newRow("card")
            << t("Take Away") << t("") << 222 << t("Asha") << QStringList{}
            << t(R"({"delivery_method_id":1,"payment_method_id":222,"payment_method":"Card","table_no":"","user_address":"","user_name":"Asha"})");
        // With no payment method stored, the order falls back to 111 and "Cash".
        QTest::newRow("unset payment")
            << t("Take Away") << t("") << 0 << t("") << QStringList{}
            << t(R"({"delivery_method_id":1,"payment_method_id":111,"payment_method":"Cash","table_no":"","user_address":"","user_name":"Guest"})");
        // The code is passed on as it is, and only the name falls back to "Cash". Code 444 in the
        // next row has the name "Other".
        QTest::newRow("other code is cash")
            << t("Take Away") << t("") << 333 << t("") << QStringList{}
            << t(R"({"delivery_method_id":1,"payment_method_id":333,"payment_method":"Cash","table_no":"","user_address":"","user_name":"Guest"})");
        QTest::newRow("other")
            << t("Take Away") << t("") << 444 << t("") << QStringList{}
            << t(R"({"delivery_method_id":1,"payment_method_id":444,"payment_method":"Other","table_no":"","user_address":"","user_name":"Guest"})");
        // The table is a text, so the leading zero of "05" must survive.
        QTest::newRow("dine in with table")
            << t("Dine In") << t("05") << 111 << t("") << QStringList{}
            << t(R"({"delivery_method_id":2,"payment_method_id":111,"payment_method":"Cash","table_no":"05","user_address":"","user_name":"Guest"})");
        QTest::newRow("dine in without table")
            << t("Dine In") << t("") << 111 << t("") << QStringList{}
            << t(R"({"delivery_method_id":2,"payment_method_id":111,"payment_method":"Cash","table_no":"","user_address":"","user_name":"Guest"})");
        // A table chosen earlier stays in the hub, but the order leaves it out when the method is
        // not dine in.
        QTest::newRow("take away ignores table")
            << t("Take Away") << t("05") << 111 << t("") << QStringList{}
            << t(R"({"delivery_method_id":1,"payment_method_id":111,"payment_method":"Cash","table_no":"","user_address":"","user_name":"Guest"})");
        // Street, city, state and country are joined by single spaces.
        QTest::newRow("delivery address")
            << t("Home Delivery") << t("") << 111 << t("")
            << QStringList{t("1 Main Rd"), t("Pune"), t("MH"), t("India")}
            << t(R"({"delivery_method_id":5,"payment_method_id":111,"payment_method":"Cash","table_no":"","user_address":"1 Main Rd Pune MH India","user_name":"Guest"})");
        // Four empty parts still have three spaces between them, so the address is "   " and not
        // empty. This list is not the same as an empty one, with which the test does not touch the
        // fields at all.
        QTest::newRow("delivery without address")
            << t("Home Delivery") << t("") << 111 << t("")
            << QStringList{t(""), t(""), t(""), t("")}
            << t(R"({"delivery_method_id":5,"payment_method_id":111,"payment_method":"Cash","table_no":"","user_address":"   ","user_name":"Guest"})");
        QTest::newRow("address only for delivery")
            << t("Take Away") << t("") << 111 << t("")
            << QStringList{t("1 Main Rd"), t("Pune"), t("MH"), t("India")}
            << t(R"({"delivery_method_id":1,"payment_method_id":111,"payment_method":"Cash","table_no":"","user_address":"","user_name":"Guest"})");
    }
    void orderContext() {
        QFETCH(QString, method);
        QFETCH(QString, table);
        QFETCH(int, payment);
        QFETCH(QString, name);
        QFETCH(QStringList, address);
        QFETCH(QString, expected);
        hub().updateSelectedOrderMethod(method);
        hub().updateSelectedTableNumber(table);
        // Zero stands for unset, so nothing is written and the hub has to find its own default.
        if (payment) kv::AppPref::setPaymentMethod(payment);
        hub().customerNameController().setText(name);
        // A row gives either no address or all four parts, as the indices below go up to 3.
        if (!address.isEmpty()) {
            hub().streetController().setText(address[0]);
            hub().cityController().setText(address[1]);
            hub().stateController().setText(address[2]);
            hub().countryController().setText(address[3]);
        }
        const Json order = hub().getOrderObj();
        // Built in the order of the keys in the loop, which must match the order in the expected
        // texts, since they are compared as text. The order is const, so each key read from it has
        // to exist.
        Json picked = Json::object();
        for (const char* key : {"delivery_method_id", "payment_method_id", "payment_method",
                                "table_no", "user_address", "user_name"})
            picked[key] = order[key];
        QCOMPARE(kvtest::text(picked), expected);
        QCOMPARE(kvtest::text(order["delivery_method"]), kvtest::text(Json(method.toStdString())));
    }

    void amountsHaveTwoDecimals_data() {
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<double>("tax");
        QTest::addColumn<QString>("discount"); // empty: unset
        QTest::addColumn<QString>("subtotalText");
        QTest::addColumn<QString>("totalText");
        QTest::addColumn<QString>("discountText");
        // No discount is set in this row, and the order then says "0" without decimals.
        QTest::newRow("pads") << 99.5 << 0.0 << t("") << t("99.50") << t("99.50") << t("0");
        // 0.125 is exact in binary, so it is a true tie between 0.12 and 0.13 and goes away from
        // zero to 0.13.
        QTest::newRow("tie rounds away")
            << 0.125 << 0.0 << t("") << t("0.13") << t("0.13") << t("0");
        // 104.475 has no exact double; the nearest one lies slightly below it. Rounding the real
        // value gives 104.47, while rounding the written digits would give 104.48.
        QTest::newRow("below the tie")
            << 104.475 << 0.0 << t("") << t("104.47") << t("104.47") << t("0");
        // The discount of 20 is reported next to the total but not subtracted: 150.00 and 7.50 tax
        // make 157.50, not 137.50.
        QTest::newRow("discount not taken off")
            << 150.0 << 7.5 << t("20") << t("150.00") << t("157.50") << t("20");
    }
    void amountsHaveTwoDecimals() {
        QFETCH(double, subtotal);
        QFETCH(double, tax);
        QFETCH(QString, discount);
        QFETCH(QString, subtotalText);
        QFETCH(QString, totalText);
        QFETCH(QString, discountText);
        if (!discount.isEmpty()) kv::AppPref::setDiscountedAmount(discount);
        // The subtotal serves as both the price of the one line and the cart total, so the two
        // agree.
        fillCart(
            {line("Tea", subtotal, 1, Json::array({{{"taxname", "VAT"}, {"taxamount", tax}}}))},
            subtotal);
        const Json order = hub().getOrderObj();
        QCOMPARE(kvtest::text(order["subtotal_amount"]),
                 kvtest::text(Json(subtotalText.toStdString())));
        QCOMPARE(kvtest::text(order["total_amount"]), kvtest::text(Json(totalText.toStdString())));
        QCOMPARE(kvtest::text(order["discounted_amount"]),
                 kvtest::text(Json(discountText.toStdString())));
    }

    void kotIds_data() {
        QTest::addColumn<QString>("userCode"); // empty: none stored
        QTest::addColumn<qint64>("kotCount");
        QTest::addColumn<QString>("firstId");
        QTest::addColumn<QString>("secondId");
        QTest::newRow("first of an installation") << t("AB") << qint64(0) << t("AB-1") << t("AB-2");
        // Without a user code the prefix is the text "null", and the order still gets an id.
        QTest::newRow("no user code") << t("") << qint64(0) << t("null-1") << t("null-2");
        // The stored count is that of the last id given out, so 41 leads to 42 and then 43.
        QTest::newRow("running counter") << t("RK") << qint64(41) << t("RK-42") << t("RK-43");
    }
    void kotIds() {
        QFETCH(QString, userCode);
        QFETCH(qint64, kotCount);
        QFETCH(QString, firstId);
        QFETCH(QString, secondId);
        if (!userCode.isEmpty()) kv::AppPref::setUserCode(userCode);
        kv::AppPref::setKotCount(kotCount);
        // Asking for an id uses it up: the counter is raised and stored before the id is built, so
        // two calls never give the same one.
        QCOMPARE(hub().getKotId(), firstId);
        QCOMPARE(hub().getKotId(), secondId);
        // The new count is in the preferences and not just in the hub, which lets the numbering go
        // on after a restart.
        QCOMPARE(kv::AppPref::getKotCount().value(), kotCount + 2);
    }

    void orderNumbers_data() {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("storedOpen"); // open orders not in the list
        // The numbers handed to the hub in turn, in place of random ones.
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<int>("expected");
        QTest::newRow("first draw free")
            << QStringList{} << QStringList{} << QList<int>{512} << 512;
        QTest::newRow("listed draw skipped")
            << QStringList{t("512")} << QStringList{} << QList<int>{512, 77} << 77;
        // The number is missing from the list of ids, but an open order is stored under it, so it
        // counts as taken all the same.
        QTest::newRow("stored but unlisted is taken")
            << QStringList{} << QStringList{t("512")} << QList<int>{512, 78} << 78;
        // Twenty draws of 5 all collide, after which the hub looks upwards from 0: 0 and 1 are
        // listed, 2 is a stored order, and 3 is the first free number.
        QTest::newRow("twenty collisions: first free number")
            << QStringList{t("0"), t("1"), t("5")} << QStringList{t("2")} << QList<int>(20, 5) << 3;
    }
    void orderNumbers() {
        QFETCH(QStringList, listed);
        QFETCH(QStringList, storedOpen);
        QFETCH(QList<int>, draws);
        QFETCH(int, expected);
        kv::AppPref::setOfflineOrderIdList(listed);
        // An empty record is enough, because the number is looked up by the key.
        for (const auto& number : storedOpen)
            QVERIFY(hub().orderBox().put(kv::BoxKey(number),
                                         std::make_shared<kv::OfflineActiveOrderListModel>()));
        int next = 0;
        // After the listed draws the source goes on with 5. In the first three rows 5 is free, so
        // one draw too many would return it and fail the check. The function refers to local
        // variables, so the hub must not draw again after this test has returned.
        hub().setOrderIdSource([&] { return next < draws.size() ? draws[next++] : 5; });
        const auto number = hub().getOrderId();
        QVERIFY(number.ok());
        QCOMPARE(number.value(), expected);
        // Drawing reserves nothing.
        QCOMPARE(kv::AppPref::getOfflineOrderIdList(), listed);
    }

    void everyNumberTakenRefusesTheOrder() {
        QStringList all;
        // Lists 0 to 99998, which is every number the hub may give out, so neither a draw nor the
        // search upwards can find a free one.
        for (int i = 0; i < 99999; ++i)
            all.push_back(QString::number(i));
        kv::AppPref::setOfflineOrderIdList(all);
        const auto number = hub().getOrderId();
        // The outcome must be an error with a message, and not a number that is already in use or
        // lies outside the range.
        QVERIFY(!number.ok());
        QVERIFY(!number.errorMessage().isEmpty());
    }
};

QTEST_GUILESS_MAIN(OrdersObjectTest)
#include "orders_object_test.moc"
