// The two halves of reading a menu answer, so the download can read the large middle (the menu's
// own JSON) in slices between them.
#pragma once

#include "foundation/result.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace kv {

// The "data" text of a menu answer (its body as UTF-8); an error naming what is wrong when the
// body is no envelope with a "data" text.
Result<std::string> menuDataTextOf(std::string_view utf8);
// The "CategoryList" of the decoded "data" text, every category carrying its items as a list in
// "ItemListWidget"; an error naming what is wrong otherwise.
Result<nlohmann::ordered_json> menuCategoryListOf(nlohmann::ordered_json menu);
// Why the menu's reader refused the "data" text: nested too deep, or not JSON.
Error menuDataRefused(std::string_view dataText);

} // namespace kv
