// The test print's sample order, exactly: keys in order, texts against numbers, both variants.
#include "printing/sample_test_order.h"

#include <QTest>

using kv::SampleTestOrder;

namespace {

// Joins adjacent raw literals around the first item's name, the one part that differs between
// variants. The name goes in unescaped, so it must hold no quote or backslash.
std::string lanExpected(const std::string& firstName) {
    // Quoting is part of the check: shop_id is the text "4591" while item_shop_id is the number
    // 4591. No spaces may slip in between keys, since dump() without arguments writes compact
    // JSON.
    return R"({"currency":"Rs.","decimal_point":"0","delivery_charges":"0",)"
           R"("delivery_method":"Dine In","delivery_method_id":"2","payment_method_id":"111",)"
           R"("custom_menu_id":"0","device_id":"80916","device_token":"80916","device_type":"0",)"
           R"("items":[{"order_itemCategory":25854,"order_item_price":140,)"
           R"("order_item_cust_price":0,"subTotal":140,"itemCartSubTotal":140,"order_item_qty":1,)"
           R"("order_itemid":167064,"order_itemname":")" +
           firstName +
           R"(","order_size":"","item_notes":"","order_item_subtype_id":225908,)"
           R"("item_shop_id":4591,"item_tax":[]},{"order_itemCategory":25854,)"
           R"("order_item_price":150,"order_item_cust_price":0,"subTotal":150,)"
           R"("itemCartSubTotal":150,"order_item_qty":1,"order_itemid":167066,)"
           R"("order_itemname":"Fresh Veggie","order_size":"","item_notes":"",)"
           R"("order_item_subtype_id":225910,"item_shop_id":4591,"item_tax":[]}],)"
           R"("deals":"null","payment_charges":"0","payment_method":"Cash","shop_id":"4591",)"
           R"("food_shop_address_id":"","subtotal_amount":"620.00","discounted_amount":"0",)"
           R"("table_no":"01","taxes":[],"total_amount":"620.00","trans_status":0,)"
           R"("user_address":"","user_email":"","user_id":1234,"user_mobile":"2025550143",)"
           R"("user_name":"Testing Order","user_type":"G","delivery_datetime":"26 Dec 2023 03:00 PM",)"
           R"("order_menu_type":"POS","order_status_time":"now"})";
}

} // namespace

class SampleTestOrderTest : public QObject {
    Q_OBJECT
private slots:
    void exactOrder_data() {
        // The variant travels as an int and is cast back in exactOrder(), so the enum itself never
        // has to be a test data type.
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("firstName");
        // Qt turns a plain literal streamed into a row into a QString, which matches the column's
        // type.
        QTest::newRow("desktop") << int(SampleTestOrder::Variant::Desktop) << "Margherita Pizza";
        QTest::newRow("phone") << int(SampleTestOrder::Variant::Phone)
                               << QString::fromUtf8("Margherita Pizza - مارغريتا بيتزا");
    }
    void exactOrder() {
        QFETCH(int, variant);
        QFETCH(QString, firstName);
        const auto order = SampleTestOrder::build(SampleTestOrder::Variant(variant));
        // Counts top-level keys only: items is one of the 31, whatever its entries hold. A missing
        // or added key shows up here before the long text comparison.
        QCOMPARE(order.size(), std::size_t(31));
        // Both sides are UTF-8: dump() leaves non-ASCII letters unescaped by default, so the phone
        // row's Arabic name compares as written. Comparing as QString lets a failure print both
        // texts.
        QCOMPARE(QString::fromStdString(order.dump()),
                 QString::fromStdString(lanExpected(firstName.toStdString())));
        // Ten digits that reach no one: the 555-01xx numbers are kept for fiction.
        const std::string mobile = order["user_mobile"].get<std::string>();
        QCOMPARE(mobile.size(), std::size_t(10));
        // Skips the three-digit area code: in 2025550143, positions 3 to 7 are 55501, leaving 43
        // as the free digits.
        QCOMPARE(mobile.substr(3, 5), std::string("55501"));
    }
};

QTEST_GUILESS_MAIN(SampleTestOrderTest)
#include "sample_test_order_test.moc"
