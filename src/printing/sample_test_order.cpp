/*
 * Builds one fixed order as JSON, so a test print needs no stored or live order. The order's
 * fields are set in a steady sequence, which the ordered JSON type keeps, and a file-local helper
 * makes the two item lines. The variant changes nothing but the first item's name. No input is
 * read and no state is kept, so equal arguments give equal orders.
 */
#include "printing/sample_test_order.h"

namespace kv {

namespace {

// One item line of quantity 1: the same price goes into the unit price and both subtotals, so 140
// gives 140, 140 and 140. The taxes are an empty array, not null.
nlohmann::ordered_json lanSampleLine(int price, int itemId, const char* name, int subtypeId) {
    nlohmann::ordered_json line;
    line["order_itemCategory"] = 25854;
    line["order_item_price"] = price;
    line["order_item_cust_price"] = 0;
    line["subTotal"] = price;
    line["itemCartSubTotal"] = price;
    line["order_item_qty"] = 1;
    line["order_itemid"] = itemId;
    line["order_itemname"] = name;
    line["order_size"] = "";
    line["item_notes"] = "";
    line["order_item_subtype_id"] = subtypeId;
    line["item_shop_id"] = 4591;
    line["item_tax"] = nlohmann::ordered_json::array();
    return line;
}

} // namespace

nlohmann::ordered_json SampleTestOrder::build(Variant variant) {
    // The escapes turn into bytes of the execution character set, which has to be UTF-8 because
    // the JSON library takes its strings as UTF-8.
    const char* firstName =
        variant == Variant::Phone
            ? "Margherita Pizza - \u0645\u0627\u0631\u063a\u0631\u064a\u062a\u0627 "
              "\u0628\u064a\u062a\u0632\u0627"
            : "Margherita Pizza";
    nlohmann::ordered_json order;
    order["currency"] = "Rs.";
    order["decimal_point"] = "0";
    order["delivery_charges"] = "0";
    order["delivery_method"] = "Dine In";
    order["delivery_method_id"] = "2";
    order["payment_method_id"] = "111";
    order["custom_menu_id"] = "0";
    order["device_id"] = "80916";
    order["device_token"] = "80916";
    order["device_type"] = "0";
    order["items"] =
        nlohmann::ordered_json::array({lanSampleLine(140, 167064, firstName, 225908),
                                       lanSampleLine(150, 167066, "Fresh Veggie", 225910)});
    order["deals"] = "null";
    order["payment_charges"] = "0";
    order["payment_method"] = "Cash";
    order["shop_id"] = "4591";
    order["food_shop_address_id"] = "";
    order["subtotal_amount"] = "620.00";
    order["discounted_amount"] = "0";
    order["table_no"] = "01";
    order["taxes"] = nlohmann::ordered_json::array();
    order["total_amount"] = "620.00";
    order["trans_status"] = 0;
    order["user_address"] = "";
    order["user_email"] = "";
    order["user_id"] = 1234;
    // A number of the range kept for fiction, so a test bill can never ring anyone.
    order["user_mobile"] = "2025550143";
    order["user_name"] = "Testing Order";
    order["user_type"] = "G";
    order["delivery_datetime"] = "26 Dec 2023 03:00 PM";
    order["order_menu_type"] = "POS";
    order["order_status_time"] = "now";
    return order;
}

} // namespace kv
