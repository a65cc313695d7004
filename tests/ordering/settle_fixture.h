// What the settle tests share: the order store set up with a small menu, the order history, the
// online flag and a network printer, and helpers that put a store in each state a settle starts
// from.
#pragma once

#include "foundation/app_pref.h"
#include "foundation/connectivity_source.h"
#include "foundation/general_provider.h"
#include "foundation/number_text.h"
#include "harness/task_wait.h"
#include "history/order_details_provider.h"
#include "menu/menu_screen_provider.h"
#include "menu/order_records.h"
#include "order_store_fixture.h"
#include "ordering/quick_settle.h"
#include "support/event_turns.h"
#include "support/printed_tickets.h"
#include "tables/tables_provider.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

namespace settletest {

using Json = nlohmann::ordered_json;
using kv::AppPref;

using kvtest::t;

// Samosa 20 with 2.5 % + 2.5 % tax, coffee 30.5 without tax.
inline Json settleMenu() {
    auto item = [](int id, const char* name, const Json& price, Json taxes) {
        return Json{{"ItemId", id},
                    {"ItemName", name},
                    {"Price", price},
                    {"SizeId", 500 + id},
                    {"item_code", std::to_string(id)},
                    {"ItemImage", ""},
                    {"NonVegType", 0},
                    {"IsSizeAvailable", 0},
                    {"IsPreference", 0},
                    {"IsCustom", 0},
                    {"item_tax_list", taxes},
                    {"SizeListWidget", Json::array()},
                    {"FoodItemCustomizationwidgetList", Json::array()},
                    {"FooditemprefrencewidgetList", Json::array()}};
    };
    const Json gst = Json::array({{{"taxname", "CGST"}, {"taxpercentage", 2.5}},
                                  {{"taxname", "SGST"}, {"taxpercentage", 2.5}}});
    Json snacks = {
        {"CategryId", 1},
        {"CategryName", "Snacks"},
        {"CategryImage", ""},
        {"Description", ""},
        {"ItemList", nullptr},
        {"ItemListWidget", Json::array({item(101, "Samosa", 20, gst),
                                        item(102, "Filter Coffee", 30.5, Json::array())})}};
    return Json::array({snacks});
}

enum Item { Samosa = 0, Coffee = 1 };

struct SettleRun : ordertest::OrderStoreRun {
    kv::ManualConnectivitySource* connectivity = nullptr;
    int nextOrderNumber = 501;
    // The shop's printer; what a settle prints is read off its tickets.
    kvtest::PrintedTickets tickets{printer()};

    SettleRun() : OrderStoreRun(settleMenu()) {
        registry->add<kv::OrderDetailsProvider>(QStringLiteral("OrderDetailsProvider"));
        registry->add<kv::GeneralProvider>(QStringLiteral("GeneralProvider"), [this] {
            auto source = std::make_unique<kv::ManualConnectivitySource>();
            connectivity = source.get();
            return std::make_unique<kv::GeneralProvider>(std::move(source));
        });
        hub().setOrderIdSource([this] { return nextOrderNumber++; });
        // Offline unless a test says otherwise: no upload leaves the machine.
        general().checkNetwork();
        connectivity->deliver(QStringLiteral("none"));
    }

    kv::GeneralProvider& general() { return kv::AppRegistry::get<kv::GeneralProvider>(); }
    kv::OrderDetailsProvider& history() { return kv::AppRegistry::get<kv::OrderDetailsProvider>(); }

    // printingMode 1, 2, or 0 for none stored.
    void setPrintingMode(int mode) {
        if (mode) AppPref::setPrintingMode(mode);
    }

    void addItems(std::initializer_list<int> positions) {
        for (int position : positions)
            QVERIFY(hub().addPlainItem(hub().categoryItemList().at(position)));
    }

    // A free table of this shop, as the table download stores it.
    void addTable(const QString& number) {
        QVERIFY(tables().insertIntoOfflineTableList(number, true));
    }

    // The table with one KOT placed earlier under its own order number, loaded into the cart's
    // earlier-KOT list with the table's order stored in "selectedOrderObj", as the settle
    // dialogs leave it before the keypad.
    void placeTableKot(const QString& table, const QString& tableOrderNumber) {
        addTable(table);
        hub().updateSelectedOrderMethod(QStringLiteral("Dine In"));
        hub().updateSelectedTableNumber(table);
        addItems({Samosa, Samosa, Coffee});
        const auto kot = tables().updateOrderListIntoOfflineTableList(
            table, kv::OrderKot::linesText(hub().cartItemList()),
            kv::numberQText(hub().cartTotalAmount()),
            QString::fromStdString(kv::toJsonList(hub().cartTaxList()).dump()),
            QStringLiteral("Asha"), tableOrderNumber, QStringLiteral("919876543210"), QString(),
            false);
        QVERIFY(kot);
        hub().clearCartItems();
        hub().initOldKotList();
        QCOMPARE(hub().oldKotList().size(), 1);
        const auto order = tables().getFinalOrderObj(table, true, false);
        QVERIFY(order);
        AppPref::setSelectedOrderObj(QString::fromStdString(order.value().dump()));
    }

    // An open order placed earlier and loaded into the cart for settling.
    void placeOpenOrder(const QString& method, const QString& number) {
        hub().updateSelectedOrderMethod(method);
        addItems({Samosa, Coffee});
        const auto kot = kvtest::waitForTask(
            hub().insertIntoOfflineOrderList(number, hub().getOrderObj(), false));
        QVERIFY(kot);
        hub().clearCartItems();
        AppPref::setSelectedOrderId(number);
        hub().initOldKotList();
        const auto order = hub().getFinalTakeAwayOrderObj(number, false);
        QVERIFY(order);
        AppPref::setSelectedOrderObj(QString::fromStdString(order.value().dump()));
    }

    std::shared_ptr<kv::OfflinePastOrdersListModel> settledOrder(const QString& number) {
        return hub().pastOrderBox().get(kv::BoxKey(number));
    }

    int openOrderCount() { return hub().orderBox().length(); }
    int settledOrderCount() { return hub().pastOrderBox().length(); }
};

inline QString printText(kv::SettleOutcome::Print print) {
    switch (print) {
    case kv::SettleOutcome::Print::None:
        return QStringLiteral("none");
    case kv::SettleOutcome::Print::Bill:
        return QStringLiteral("bill");
    case kv::SettleOutcome::Print::BillAndKot:
        return QStringLiteral("billAndKot");
    }
    return {};
}

} // namespace settletest
