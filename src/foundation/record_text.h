// The text a screen shows, or a form is filled with, for one value of a back-end record.
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace kv {

// A missing value and null are empty (never the text "null", which a save would send back), a
// text is itself, numbers take the project's number text (18.0 reads "18.0", 18 reads "18"),
// a flag "true"/"false", anything else its JSON text. A record that is no object has no values.
QString recordValueText(const nlohmann::ordered_json& record, const char* key);
// The same for a value on its own.
QString valueText(const nlohmann::ordered_json& value);

} // namespace kv
