// What a diagnostic line may tell of values from customers and servers: ids and sizes, never the
// names, telephone numbers, addresses or e-mails they carry, nor a whole answer.
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace kv {

// A whole number (an id) as it is; anything else by its kind and size: "a text of 12 bytes",
// "a list of 3 elements", "a map of 5 members", "nothing" for null.
QString jsonSummary(const nlohmann::ordered_json& value);

// An order object by what identifies it without its customer: order type, table, number of
// items and total ("Dine In, table 4, 2 items, total 120.00").
QString orderSummary(const nlohmann::ordered_json& order);

// An answer body by its size alone.
QString answerSummary(const QString& body);

} // namespace kv
