// Reads JSON text straight into an ordered_json tree, each list and map allocated once at its
// final size, for answers (the menu) large enough that the general parser's growing
// containers and token copies show.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace kv {

// The tree nlohmann's parser builds from the same text: the same values of the same kinds (a
// non-negative integer unsigned, a negative one signed, one beyond 64 bits a real), a key met
// twice in one map keeping its first place and its last value, a leading UTF-8 byte order mark
// skipped, a NUL byte after the value ending the text. None wherever that parser refuses the text.
// Nesting depth is not limited, and deep nesting does not grow the call stack.
std::optional<nlohmann::ordered_json> readJsonTree(std::string_view text);

} // namespace kv
