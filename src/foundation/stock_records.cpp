/*
 * Unpacks the stock view, whose rows arrive as JSON text inside a JSON string, and builds the body
 * of a stock insert. listFromData() yields the checked array, and a StockRow reads one element of
 * it. The row holds only a reference, so that array must outlive it and stay unchanged meanwhile.
 */
#include "foundation/stock_records.h"

#include "foundation/json_decode.h"
#include "foundation/record_text.h"

#include <cmath>

namespace kv {

using Json = nlohmann::ordered_json;

// Turns 12 and 12.0 into 12, while 12.5, 1e19 and the text "12" give nullopt.
std::optional<std::int64_t> wholeNumberValue(const Json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (!value.is_number_float()) return std::nullopt;
    const double real = value.get<double>();
    // A whole figure sent as a real still counts; a fraction or a figure past 64 bits does not.
    if (std::isfinite(real) && real == std::trunc(real) && std::fabs(real) < 9.2e18)
        return static_cast<std::int64_t>(real);
    return std::nullopt;
}

Result<Json> StockRow::listFromData(const Json& data) {
    if (data.is_null()) return Json::array();
    if (!data.is_string()) return Error{QStringLiteral("The stock view's data is no text")};
    const std::string& text = data.get_ref<const std::string&>();
    if (text.empty()) return Json::array();
    auto decoded = decodeJson(text);
    if (!decoded)
        return Error{QStringLiteral("The stock view's data: %1").arg(decoded.errorMessage())};
    Json rows = std::move(*decoded);
    if (!rows.is_array()) return Error{QStringLiteral("The stock view's data is no list")};
    // A single row that is no object rejects the whole view instead of being skipped.
    for (const Json& row : rows)
        if (!row.is_object())
            return Error{QStringLiteral("The stock view holds a row that is no record")};
    return rows;
}

QString StockRow::itemName() const {
    return recordValueText(m_record, "item_name");
}

std::optional<QString> StockRow::sizeName() const {
    // The object test is repeated below so that anything but an object ends as nullopt.
    const auto found = m_record.is_object() ? m_record.find("size_name") : m_record.end();
    if (!m_record.is_object() || found == m_record.end() || found->is_null()) return std::nullopt;
    return valueText(*found);
}

std::int64_t StockRow::stock() const {
    const auto found = m_record.is_object() ? m_record.find("stock") : m_record.end();
    if (!m_record.is_object() || found == m_record.end()) return -1;
    // A fraction also ends as -1: for 2.5 this returns -1, while stockText() still works from the
    // value as sent.
    return wholeNumberValue(*found).value_or(-1);
}

QString StockRow::stockText() const {
    return recordValueText(m_record, "stock");
}

Json StockSaveRequest::toJson() const {
    Json body = Json::object();
    body["shopid"] = shopId ? Json(shopId->toStdString()) : Json(nullptr);
    body["itemid"] = itemId;
    body["sizeid"] = sizeId;
    body["stock"] = stock;
    return body;
}

} // namespace kv
