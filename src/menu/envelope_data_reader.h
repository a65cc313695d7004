// Reads the text member "data" out of a first back-end envelope without building the envelope,
// so a multi-megabyte menu text is unescaped once instead of going through the full parser.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv {

// The decoded "data" text of an envelope {"message": ..., "data": "<text>", ...}. None when the
// body is not a well-formed JSON object whose "data" is a text; callers then use the full parser,
// which also tells what is wrong. Where "data" occurs twice the last one counts, as it does for
// the full parser.
std::optional<std::string> readEnvelopeDataText(std::string_view body);

} // namespace kv
