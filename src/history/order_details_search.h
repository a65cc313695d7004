// The searches of the order history's lists: which open KOTs and which settled orders a query
// typed into the history's search boxes keeps.
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace kv {

class OrderDetailsSearch {
public:
    // A query with a digit looks for a KOT number, one without looks for a customer name. Both
    // the desktop and the phone history search their open KOTs so.
    static nlohmann::ordered_json activeMatches(const nlohmann::ordered_json& list,
                                                const QString& query);
    // No digit: a customer name; a digit and more than five characters: a mobile number; a
    // digit and five characters or fewer: an order number.
    static nlohmann::ordered_json pastMatches(const nlohmann::ordered_json& list,
                                              const QString& query);
    // The phone's search of the settled orders has no mobile-number reading: no digit, a
    // customer name; any digit, an order number, however long the query.
    static nlohmann::ordered_json phonePastMatches(const nlohmann::ordered_json& list,
                                                   const QString& query);
    // The value of a map's key as text: a text as it is, a number in its shortest form, anything
    // else (absent, null) as the empty text.
    static QString textOf(const nlohmann::ordered_json& entry, const char* key);
};

} // namespace kv
