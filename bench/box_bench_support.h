// What the box store benchmarks share: the settled-order record of about 2 KB they write and read,
// a store opened fresh in a folder, and the box store's own encoding of a record.
#pragma once

#include "foundation/box_record_adapters.h"
#include "foundation/box_records.h"
#include "foundation/box_store.h"
#include "foundation/box_value_codec.h"
#include "foundation/boxes.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvbench {

inline std::shared_ptr<kv::OfflinePastOrdersListModel> settledOrder(int n) {
    auto order = std::make_shared<kv::OfflinePastOrdersListModel>();
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (int i = 0; i < 4; ++i) {
        items.push_back(
            {{"item_id", 1200 + i},
             {"item_name", "Paneer Butter Masala " + std::to_string(i)},
             {"category_name", "Main Course"},
             {"size_name", i % 2 ? "Full" : "Half"},
             {"quantity", 1 + i},
             {"item_price", 180.0 + i},
             {"total_price", (180.0 + i) * (1 + i)},
             {"item_notes", "less spicy"},
             {"custom_description", nlohmann::ordered_json::array({"Extra cheese", "No onion"})},
             {"item_tax",
              nlohmann::ordered_json::array({{{"tax_name", "CGST"}, {"tax_rate", 2.5}},
                                             {{"tax_name", "SGST"}, {"tax_rate", 2.5}}})}});
    }
    order->orderObject = {
        {"order_no", std::to_string(n)},
        {"order_type", "Take Away"},
        {"order_type_id", 1},
        {"table_no", ""},
        {"customer_name", "Asha Patel"},
        {"customer_mobile", "+919876543210"},
        {"customer_email", "asha@example.com"},
        {"customer_address", "12 Station Road, Ahmedabad"},
        {"items", items},
        {"sub_total", "1834.00"},
        {"discount", "0.00"},
        {"discount_type", "flat"},
        {"delivery_charges", "0.00"},
        {"order_taxes",
         nlohmann::ordered_json::array({{{"tax_name", "CGST"}, {"tax_amount", "45.85"}},
                                        {{"tax_name", "SGST"}, {"tax_amount", "45.85"}}})},
        {"grand_total", "1925.70"},
        {"payment_method", 111},
        {"amount_paid", "2000.00"},
        {"change_amount", "74.30"},
        {"shop_id", "1042"},
        {"user_name", "cashier1"},
        {"order_date", "2024-03-18"},
        {"order_time", "19:42:10"},
        {"kot_ids", "C1-17,C1-18"},
        {"order_status", "Pick-Up"},
        {"is_settled", true},
    };
    order->isSynced = n % 3 == 0;
    order->orderNumber = QString::number(n);
    order->closedByUserName = QStringLiteral("cashier1");
    order->orderShopId = QStringLiteral("1042");
    return order;
}

// The first `count` records, made once per benchmark program.
inline std::vector<std::shared_ptr<kv::OfflinePastOrdersListModel>> settledOrders(int count) {
    std::vector<std::shared_ptr<kv::OfflinePastOrdersListModel>> orders;
    orders.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        orders.push_back(settledOrder(i));
    return orders;
}

// The counter's stored orders as the order-screen benchmarks start from them: `orders` settled
// orders and `tables` free tables, in the open store. Gives the box that could not be written.
inline std::optional<QString> putCounterBoxes(kv::BoxStore& store, int orders, int tables) {
    QList<QPair<kv::BoxKey, std::shared_ptr<kv::OfflinePastOrdersListModel>>> settled;
    for (const auto& order : settledOrders(orders))
        settled.push_back({kv::BoxKey(order->orderNumber), order});
    auto pastBox =
        store.box<kv::OfflinePastOrdersListModel>(kv::Boxes::offlinePastOrderListDatabase());
    if (!pastBox || !pastBox->putAll(settled)) return QStringLiteral("settled-order box");

    QList<QPair<kv::BoxKey, std::shared_ptr<kv::OfflineTableListModel>>> free;
    for (int i = 1; i <= tables; ++i) {
        auto table = std::make_shared<kv::OfflineTableListModel>();
        table->tableNumber = QString::number(i);
        table->tableStatus = QStringLiteral("Available");
        table->tableShopId = QStringLiteral("12");
        free.push_back({kv::BoxKey(table->tableNumber), table});
    }
    auto tableBox = store.box<kv::OfflineTableListModel>(kv::Boxes::offlineTableListDatabase());
    if (!tableBox || !tableBox->putAll(free)) return QStringLiteral("table box");
    return std::nullopt;
}

// The store, emptied and pointed at the folder, with every record adapter registered.
inline kv::BoxStore& freshStore(const QString& home) {
    auto& store = kv::BoxStore::instance();
    store.reset();
    store.setHome(home);
    for (const auto& adapter : kv::boxRecordAdapters())
        (void)store.registerAdapter(adapter);
    return store;
}

// The settled-order box the benchmarks fill.
inline const QString kBox = QStringLiteral("offlinePastOrderListDatabase");

// The bytes the box store writes for a record; SQLite stores the same bytes in the comparisons.
inline std::string encodeRecord(const kv::BoxRecord& record) {
    std::string out;
    kv::BoxBinaryWriter writer(out, &kv::BoxStore::instance().adapters());
    (void)writer.writeRecord(record);
    return out;
}

inline void fail(benchmark::State& state, const QString& why) {
    state.SkipWithError(why.toStdString().c_str());
}

} // namespace kvbench
