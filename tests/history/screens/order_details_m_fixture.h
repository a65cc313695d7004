// What the phone order history tests share: the cashier side's run with the history and printing
// state objects, open orders stored in the box store, and settled orders shaped as the history
// lists them.
#pragma once

#include "foundation/box_store.h"
#include "foundation/boxes.h"
#include "history/order_details_provider.h"
#include "menu/screens/menu_screens_fixture.h"
#include "printing/printer_provider.h"

#include <QTest>

namespace historyphonetest {

using Json = nlohmann::ordered_json;
using menutest::t;

// Adds the printing and history providers to the menu fixture's registry, where history() and
// printer() look them up. The store helpers write straight into the boxes, past the screens. Their
// QVERIFY returns only from the helper itself, so a failed store marks the test failed while its
// body runs on.
struct HistoryPhone : menutest::MenuScreens {
    HistoryPhone() {
        // The stored orders carry the same name as their order user, settling user and
        // pos_user_name, so they belong to the signed-in cashier.
        kv::AppPref::setUserName(t("cashier1"));
        registry->add<kv::PrinterProvider>(t("PrinterProvider"));
        registry->add<kv::OrderDetailsProvider>(t("OrderDetailsProvider"));
        general().checkNetwork();
    }

    kv::OrderDetailsProvider& history() { return kv::AppRegistry::get<kv::OrderDetailsProvider>(); }
    kv::PrinterProvider& printer() { return kv::AppRegistry::get<kv::PrinterProvider>(); }
    void setOnline(bool online) { connectivity->deliver(online ? t("wifi") : t("none")); }

    // An open take-away order of this shop with one KOT per id, each holding one line.
    void storeTakeAway(const QString& number, const char* customer, QStringList kots) {
        auto order = std::make_shared<kv::OfflineActiveOrderListModel>();
        // Set to an array first, so that an order stored without any KOT ids holds an empty list
        // and not null.
        order->kotList = Json::array();
        // The lines are dumped to text below: item_list holds a JSON string, not a nested array.
        // With the ids AB-1 and AB-2 the order gets two KOTs, each with the same two teas at 30.
        const Json lines = Json::array({line("Masala Tea", 30, 2)});
        for (const QString& kot : kots)
            order->kotList.push_back({{"kot_id", kot.toStdString()},
                                      {"item_list", lines.dump()},
                                      {"status", "Cooking"}});
        order->customerDetails = {{"user_name", customer}, {"user_mobile", ""}, {"user_email", ""}};
        order->orderDetails = {{"delivery_method", "Take Away"},
                               {"delivery_datetime", "15 Dec 2026 06:00 PM"}};
        order->orderNumber = number;
        // Without a shop id the order is stored under an empty one.
        order->orderShopId = kv::AppPref::getShopId().value_or(QString());
        order->orderUserName = t("cashier1");
        auto box = kv::BoxStore::instance().box<kv::OfflineActiveOrderListModel>(
            kv::Boxes::offlineOrderListDatabase());
        // Checked before value() is used below.
        QVERIFY(box);
        QVERIFY(box.value().put(kv::BoxKey(number), order));
    }

    // The price is a Json so that a line can carry it as a number or as text, as pastEntry does
    // with 120 and "40".
    static Json line(const char* name, const Json& price, int quantity) {
        return {{"order_item_price", price}, {"order_item_qty", quantity}, {"order_itemname", name},
                {"order_size", ""},          {"item_notes", ""},           {"subTotal", price}};
    }

    // A settled order as the history lists it: the order map with pos_user_name and
    // pos_order_id set last.
    static Json pastEntry(const Json& id, const char* customer, const char* method,
                          const char* total, Json taxes = Json::array(), const char* discount = "0",
                          const char* payment = "Cash") {
        // The subtotal fits the two fixed lines: 120 x 2 + 40 x 1 = 280. The total is taken as
        // passed and is not worked out from discount or taxes. Only the exact method "Dine In"
        // gets a table number, and any payment but "Card" gets the id 111.
        Json entry = {
            {"currency", "Rs."},
            {"delivery_method", method},
            {"payment_method_id", std::string(payment) == "Card" ? 222 : 111},
            {"items", Json::array({line("Paneer Tikka", 120, 2), line("Lime Soda", "40", 1)})},
            {"payment_method", payment},
            {"subtotal_amount", "280.00"},
            {"discounted_amount", discount},
            {"table_no", std::string(method) == "Dine In" ? "4" : ""},
            {"taxes", std::move(taxes)},
            {"total_amount", total},
            {"user_mobile", "9876543210"},
            {"user_name", customer},
            {"delivery_datetime", "15 Dec 2026 06:30 PM"},
            {"pos_user_name", "cashier1"}};
        // An ordered_json keeps the order of insertion, so a key added here lands at the end. The
        // id keeps its JSON type, number or text.
        entry["pos_order_id"] = id;
        return entry;
    }
    static Json tax(const char* name, const Json& amount) {
        return {{"tax_name", name}, {"tax_amount", amount}};
    }
    // The shop's three settled orders of the day.
    static Json dayOfOrders() {
        // One order of each delivery method, with two customers whose names hold "Asha", so that a
        // name search leaves out the first order and shifts the positions of the others.
        return Json::array(
            {pastEntry("1005", "Ravi", "Take Away", "105.00", Json::array({tax("GST", 5)})),
             pastEntry("1007", "Asha Rao", "Dine In", "250.00", Json::array({tax("GST", 12.5)}),
                       "25", "Card"),
             pastEntry("1010", "Asha", "Home Delivery", "80.00")});
    }

    // The settled-order box record of an order, as settling or the day's download stores it.
    void storeSettled(const QString& number, bool synced) {
        // Only the number and the synced flag differ between records; customer, method and total
        // are fixed. The number serves as the box key, as orderNumber and, as text, as
        // pos_order_id.
        auto record = std::make_shared<kv::OfflinePastOrdersListModel>();
        record->orderObject = pastEntry(number.toStdString(), "Ravi", "Take Away", "105.00");
        record->isSynced = synced;
        record->orderNumber = number;
        record->closedByUserName = t("cashier1");
        record->orderShopId = kv::AppPref::getShopId().value_or(QString());
        QVERIFY(pastBox().put(kv::BoxKey(number), record));
    }
    kv::TypedBox<kv::OfflinePastOrdersListModel> pastBox() {
        return kv::BoxStore::instance()
            .box<kv::OfflinePastOrdersListModel>(kv::Boxes::offlinePastOrderListDatabase())
            .value();
    }

    // Several widgets may bear one name, so hidden ones are passed over and the first visible one
    // is returned, or null when there is none. A widget inside a hidden parent counts as hidden
    // too.
    template <typename T> T* shown(const char* name) const {
        const QList<T*> found = window()->findChildren<T*>(t(name));
        for (T* widget : found)
            if (widget->isVisible()) return widget;
        return nullptr;
    }
    bool isShown(const char* name) const { return shown<QWidget>(name) != nullptr; }
};

} // namespace historyphonetest
