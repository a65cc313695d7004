/*
 * Narrows a list of order entries to those in which one chosen field contains the query, ignoring
 * case. The three match functions differ only in how they choose the field from the query; a
 * shared filter then reads it through textOf, so numbers and texts compare alike. An empty query
 * returns the whole list unfiltered.
 */
#include "history/order_details_search.h"

#include "foundation/number_text.h"

#include <algorithm>

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

// Only the characters 0 to 9 count, so a query in other numerals is searched as a name.
bool orderDetailsHasDigit(const QString& query) {
    return std::any_of(query.begin(), query.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The entries whose key, lower-cased, holds the lower-cased query, in list order.
Json orderDetailsMatching(const Json& list, const char* key, const QString& query) {
    Json found = Json::array();
    if (!list.is_array()) return found;
    const QString wanted = query.toLower();
    for (const Json& entry : list) {
        if (OrderDetailsSearch::textOf(entry, key).toLower().contains(wanted))
            found.push_back(entry);
    }
    return found;
}

} // namespace

QString OrderDetailsSearch::textOf(const Json& entry, const char* key) {
    if (!entry.is_object()) return {};
    const auto found = entry.find(key);
    if (found == entry.end()) return {};
    if (found->is_string()) return QString::fromStdString(found->get<std::string>());
    // is_number() also holds for whole numbers, so they are taken first and never pass through a
    // double.
    if (found->is_number_integer()) return numberQText(std::int64_t(found->get<std::int64_t>()));
    if (found->is_number()) return numberQText(found->get<double>());
    return {};
}

Json OrderDetailsSearch::activeMatches(const Json& list, const QString& query) {
    if (query.isEmpty()) return list;
    return orderDetailsMatching(list, orderDetailsHasDigit(query) ? "kot_no" : "user_name", query);
}

Json OrderDetailsSearch::pastMatches(const Json& list, const QString& query) {
    if (query.isEmpty()) return list;
    // The length counts every character, not just digits: "12345" searches order numbers, "123456"
    // mobile numbers.
    const char* key = !orderDetailsHasDigit(query) ? "user_name"
                      : query.size() > 5           ? "user_mobile"
                                                   : "pos_order_id";
    return orderDetailsMatching(list, key, query);
}

Json OrderDetailsSearch::phonePastMatches(const Json& list, const QString& query) {
    if (query.isEmpty()) return list;
    return orderDetailsMatching(list, orderDetailsHasDigit(query) ? "pos_order_id" : "user_name",
                                query);
}

} // namespace kv
