/*
 * Reads a version record out of decoded JSON, checking both fields before it fills anything in.
 * firstOf picks the first list entry and leaves the checking to fromJson, so later entries are
 * never looked at.
 */
#include "shell/pos_version_info.h"

#include <algorithm>
#include <cstdint>

namespace kv {

Result<PosVersionInfo> PosVersionInfo::fromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        return Error{QStringLiteral("The version record is not a map: %1")
                         .arg(QString::fromStdString(json.dump()))};
    const auto version = json.find("w_desktop_version");
    if (version == json.end() || !version->is_string())
        return Error{QStringLiteral("\"w_desktop_version\" is missing or not a text")};
    const auto type = json.find("update_type");
    // is_number_integer holds for signed and unsigned values alike, but not for 0.0.
    if (type == json.end() || !type->is_number_integer())
        return Error{QStringLiteral("\"update_type\" is missing or not an integer")};
    PosVersionInfo info;
    info.wDesktopVersion = QString::fromStdString(version->get<std::string>());
    // An unsigned value beyond INT64_MAX is capped there instead of wrapping to a negative number;
    // 2^63 becomes 2^63 - 1.
    info.updateType = type->is_number_unsigned()
                          ? qint64(std::min<std::uint64_t>(type->get<std::uint64_t>(), INT64_MAX))
                          : type->get<std::int64_t>();
    return info;
}

Result<PosVersionInfo> PosVersionInfo::firstOf(const nlohmann::ordered_json& list) {
    // The empty test must come before front(), which is undefined on an empty array.
    if (!list.is_array() || list.empty()) return Error{QStringLiteral("The version list is empty")};
    return fromJson(list.front());
}

} // namespace kv
