/*
 * Turns one KOT entry, a JSON object, into what its card shows and offers, and into the order used
 * for a reprint. It keeps no state; the reprint alone also reads the shop preferences. Order type
 * and status are read through text(), which gives the word "null" for a missing key, so an
 * incomplete entry matches none of the known texts and falls through to the neutral result.
 */
#include "history/card_kot_logic.h"

#include "foundation/app_pref.h"
#include "foundation/number_text.h"
#include "history/order_time_text.h"
#include "menu/cart_line.h"
#include "menu/menu_records.h"
#include "menu/order_object.h"

namespace kv {

using Json = nlohmann::ordered_json;

bool CardKotLogic::isOrderNumbered(const QString& method) {
    return method == u"Take Away" || method == u"Home Delivery";
}

// An entry that is not an object is treated like one without the key, so callers need no check of
// their own. They cannot tell a missing key from a stored text "null".
QString CardKotLogic::text(const Json& entry, const char* key) {
    if (!entry.is_object()) return QStringLiteral("null");
    const auto found = entry.find(key);
    return found == entry.end() ? QStringLiteral("null") : jsonTextForm(*found);
}

QColor CardKotLogic::statusGround(const QString& status) {
    // The value is read as alpha, red, green, blue: 0xFFC02032 is opaque with red C0, green 20 and
    // blue 32.
    if (status == u"Cooking") return QColor::fromRgba(0xFFC02032);
    if (status == u"Ready to Served" || status == u"Ready to Pick-Up" ||
        status == u"Ready to Delivery")
        return QColor::fromRgba(0xFFDF8432);
    if (status == u"Served" || status == u"Pick-Up" || status == u"Delivery")
        return QColor::fromRgba(0xFF0AA89E);
    return {};
}

QString CardKotLogic::kotTimeText(const QString& dateTime) {
    return OrderTimeText::clockText(dateTime);
}

bool CardKotLogic::isSettled(const Json& entry) {
    if (!entry.is_object()) return false;
    const auto found = entry.find("isSettled");
    // The type is asked before get<bool>(), which throws on any other type; a stored text "true"
    // therefore reads as not settled.
    return found != entry.end() && found->is_boolean() && found->get<bool>();
}

bool CardKotLogic::showsVoidItem(const Json& entry) {
    // A settled entry at "Served" gives false and a settled one at "Cooking" gives true. An entry
    // without the flag counts as open and gives true.
    return !isSettled(entry) || text(entry, "order_status") == u"Cooking";
}

QString CardKotLogic::orderNumberText(const Json& entry) {
    if (isOrderNumbered(text(entry, "delivery_method")))
        return QLatin1Char('#') + text(entry, "order_id");
    return QStringLiteral("#TableNo: ") + text(entry, "table_no");
}

Json CardKotLogic::reprintKotOrder(const Json& entry, const QString& settleMobile) {
    const auto preference = [](const std::optional<QString>& value) {
        // A preference that is not set becomes JSON null, not an empty text.
        return value ? Json(value->toStdString()) : Json(nullptr);
    };
    const auto textOf = [&](const char* key) { return text(entry, key).toStdString(); };
    // ordered_json keeps keys in the order they are first assigned, so moving a line below changes
    // the order of the keys in the result.
    Json order = Json::object();
    order["currency"] = preference(AppPref::getShopCurrency());
    order["decimal_point"] = "0";
    order["delivery_charges"] = 0;
    order["delivery_method"] = textOf("delivery_method");
    // The kitchen ticket does not read it; every order type is sent as 2.
    order["delivery_method_id"] = 2;
    order["payment_method_id"] = "";
    order["custom_menu_id"] = "0";
    order["device_id"] = "80916";
    order["device_token"] = "80916";
    order["device_type"] = "";
    const auto items = entry.is_object() ? entry.find("kot_items") : entry.end();
    // is_object() is asked again before the iterator is used; an entry without lines gives an
    // empty array, not null.
    order["items"] = entry.is_object() && items != entry.end() ? *items : Json::array();
    order["deals"] = nullptr;
    order["payment_charges"] = 0;
    order["payment_method"] = "Cash";
    order["shop_id"] = preference(AppPref::getShopId());
    order["food_shop_address_id"] = "";
    order["subtotal_amount"] = "";
    order["discounted_amount"] =
        OrderObject::discountedAmount(AppPref::getDiscountedAmount()).toStdString();
    order["table_no"] = textOf("table_no");
    order["taxes"] = Json::array();
    order["total_amount"] = "";
    order["trans_status"] = "0";
    order["user_address"] = "";
    order["user_email"] = "";
    order["user_id"] = "1234";
    order["user_mobile"] = settleMobile.toStdString();
    order["user_name"] = textOf("user_name");
    order["user_type"] = "G";
    const auto time = entry.is_object() ? entry.find("date_time") : entry.end();
    // Copied as stored, without going through textOf, so a missing time is null here and not the
    // text "null".
    order["delivery_datetime"] = entry.is_object() && time != entry.end() ? *time : Json(nullptr);
    order["order_menu_type"] = "POS";
    order["order_status_time"] = "now";
    return order;
}

std::optional<QString> CardKotLogic::voidedKotTotal(const Json& storedTotal, const CartLine& line) {
    const std::optional<double> total = jsonRealValue(storedTotal);
    const std::optional<double> unit = jsonRealValue(line.value("subTotal"));
    if (!total || !unit) return std::nullopt;
    // subTotal is the price of one unit, hence the multiplication: a stored total of 500 less a
    // line of 150 with quantity 2 leaves 200.
    return numberQText(*total - *unit * static_cast<double>(line.orderItemQty()));
}

CardKotLogic::StatusChange CardKotLogic::statusChangeFor(const Json& entry) {
    const QString method = text(entry, "delivery_method");
    const QString status = text(entry, "order_status");
    // The key is filled even when no step is offered: a dine-in entry at "Served" keeps
    // StatusStep::None but carries its table number. A ready status belonging to another order
    // type also leaves None.
    StatusChange change;
    if (method == u"Dine In") {
        change.key = text(entry, "table_no");
        if (status == u"Cooking") change.step = StatusStep::DineInCooking;
        if (status == u"Ready to Served") change.step = StatusStep::DineInReadyToServe;
    } else if (method == u"Take Away") {
        change.key = text(entry, "order_id");
        if (status == u"Cooking") change.step = StatusStep::TakeAwayCooking;
        if (status == u"Ready to Pick-Up") change.step = StatusStep::TakeAwayReadyToPickUp;
    } else if (method == u"Home Delivery") {
        change.key = text(entry, "order_id");
        if (status == u"Cooking") change.step = StatusStep::DeliveryCooking;
        if (status == u"Ready to Delivery") change.step = StatusStep::DeliveryReadyToDeliver;
    }
    return change;
}

} // namespace kv
