// What the table state tests share: the JSON a placed KOT and its lines are stored as, and the
// texts compared for JSON and box keys.
#pragma once

#include "foundation/box_key.h"

#include <nlohmann/json.hpp>

#include <QList>
#include <QString>
#include <QStringList>

namespace tablestest {

using Json = nlohmann::ordered_json;

inline QString dumped(const Json& json) {
    return QString::fromStdString(json.dump());
}

// One line of a KOT's orderDetail.
inline Json line(const char* name, double price, int quantity, const Json& taxes = Json::array()) {
    return {{"order_itemname", name},
            {"order_item_price", price},
            {"order_item_qty", quantity},
            {"item_tax", taxes}};
}

// A TableKot as a placed KOT leaves it.
inline Json tableKot(const char* id, const Json& lines, const char* amount,
                     const Json& taxes = Json::array()) {
    return {{"kot", id},
            {"orderDetail", lines.dump()},
            {"orderTotalAmount", amount},
            {"taxList", taxes.dump()},
            {"dateTime", "15 Dec 2026 06:00 PM"},
            {"status", "Cooking"}};
}

inline QStringList keyTexts(const QList<kv::BoxKey>& keys) {
    QStringList out;
    for (const auto& key : keys)
        out.push_back(key.toString());
    return out;
}

} // namespace tablestest
