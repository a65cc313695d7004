// The stock records of the first back end: a row of the stock view and the body of a stock insert.
#pragma once

#include "foundation/result.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace kv {

// A JSON number that is a whole number (an integer, or a real without fraction that fits in 64
// bits); nullopt for anything else.
std::optional<std::int64_t> wholeNumberValue(const nlohmann::ordered_json& value);

// One row of the stock view: an item, or one variant of an item, with its current stock. The
// row is kept whole as the back end sent it; the pages read it by key.
class StockRow {
public:
    using Json = nlohmann::ordered_json;

    explicit StockRow(const Json& record) : m_record(record) {}

    // The rows of a stock view's "data" text, in the order sent. An empty text (or null) is an
    // empty view; anything that is not the JSON text of a list of records is the error.
    static Result<Json> listFromData(const Json& data);

    QString itemName() const;                // "item_name" as text
    std::optional<QString> sizeName() const; // "size_name"; nullopt when null or absent
    // "stock" as a whole number; -1 (no stock ever entered) when absent, null or not a number.
    std::int64_t stock() const;
    // "stock" exactly as it came, as text ("-1" for a never-stocked row).
    QString stockText() const;

private:
    const Json& m_record;
};

// The body of one stock insert: the new total of an item (size id 0) or of one of its variants.
struct StockSaveRequest {
    std::optional<QString> shopId; // null in the body when no shop is stored
    std::int64_t itemId = 0;
    std::int64_t sizeId = 0;
    std::int64_t stock = 0;

    // "shopid", "itemid", "sizeid", "stock", in that order.
    nlohmann::ordered_json toJson() const;
};

} // namespace kv
