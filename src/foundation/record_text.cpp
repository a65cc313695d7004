/*
 * Both functions end in one switch on the JSON type, so a value looked up in a record and one
 * passed in alone come out formatted the same.
 */
#include "foundation/record_text.h"

#include "foundation/json_text.h"
#include "foundation/number_text.h"

namespace kv {

using Json = nlohmann::ordered_json;

QString valueText(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return QString();
    case Json::value_t::string:
        return QString::fromStdString(value.get<std::string>());
    case Json::value_t::number_integer:
        return numberQText(value.get<std::int64_t>());
    // Unsigned values keep their own branch: read as a signed 64-bit number, anything above
    // 9223372036854775807 would come out negative.
    case Json::value_t::number_unsigned:
        return QString::number(value.get<std::uint64_t>());
    case Json::value_t::number_float:
        return numberQText(value.get<double>());
    default:
        return QString::fromStdString(jsonText(value));
    }
}

QString recordValueText(const Json& record, const char* key) {
    if (!record.is_object()) return QString();
    const auto found = record.find(key);
    if (found == record.end()) return QString();
    return valueText(*found);
}

} // namespace kv
