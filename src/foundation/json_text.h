// The compact JSON text of a value, as it is sent and stored inside records.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace kv {

// Invalid UTF-8 in a text becomes U+FFFD instead of an exception, so no stored value can make a
// send or a save throw.
inline std::string jsonText(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace kv
