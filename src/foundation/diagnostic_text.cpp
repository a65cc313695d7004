/*
 * Turns JSON values, orders and answer bodies into short texts for diagnostic lines. An order's
 * single fields go through summaryMember, while a value that is no object falls back to
 * jsonSummary. Nothing here keeps state or changes its input.
 */
#include "foundation/diagnostic_text.h"

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

// A missing member, or one that is neither text nor number, gives "-", so an incomplete order
// still yields a full line.
QString summaryMember(const Json& order, const char* key) {
    const auto found = order.find(key);
    if (found == order.end()) return QStringLiteral("-");
    if (found->is_string()) return QString::fromStdString(found->get<std::string>());
    if (found->is_number()) return QString::fromStdString(found->dump());
    return QStringLiteral("-");
}

} // namespace

QString jsonSummary(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return QStringLiteral("nothing");
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return QString::fromStdString(value.dump());
    case Json::value_t::string:
        return QStringLiteral("a text of %1 bytes").arg(value.get_ref<const std::string&>().size());
    case Json::value_t::array:
        return QStringLiteral("a list of %1 elements").arg(value.size());
    case Json::value_t::object:
        return QStringLiteral("a map of %1 members").arg(value.size());
    // Fractions and booleans end here and show only their type name: 12.5 gives "number".
    default:
        return QString::fromLatin1(value.type_name());
    }
}

QString orderSummary(const Json& order) {
    if (!order.is_object()) return QStringLiteral("not an order (%1)").arg(jsonSummary(order));
    const auto items = order.find("items");
    // Missing items, or items that are not a list, count as 0.
    const qsizetype count =
        items != order.end() && items->is_array() ? qsizetype(items->size()) : 0;
    return QStringLiteral("%1, table %2, %3 items, total %4")
        .arg(summaryMember(order, "delivery_method"), summaryMember(order, "table_no"))
        .arg(count)
        .arg(summaryMember(order, "total_amount"));
}

QString answerSummary(const QString& body) {
    return QStringLiteral("an answer of %1 characters").arg(body.size());
}

} // namespace kv
