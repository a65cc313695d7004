// The figures the stock pages read and write: shown stock, searches over a list, the amounts typed
// into the entry fields and the saved totals written back into the cached listings.
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace kv::stockfigures {

using Json = nlohmann::ordered_json;

// The entries of a list of records whose value under the key, as text and upper-cased, contains
// the search text upper-cased, in their order; the whole list for an empty text.
Json matching(const Json& list, const char* key, const QString& text);

// A record's value under the key as a whole number: integers, whole reals and texts of an
// integer; nullopt for anything else (absent, null, a fraction, letters).
std::optional<std::int64_t> wholeNumber(const Json& record, const char* key);

// Whether the item has variants: an "is_size_available" other than 0 (absent or unreadable: none).
bool hasVariants(const Json& item);

// The current stock a new amount adds to: "curr_stock", with an absent, unreadable or never
// entered (-1) stock counting as 0.
std::int64_t currentStock(const Json& record);

// The amount of an item without variants: digits only; the text read as a 64-bit number, 0 when
// it does not fit. Nullopt for an empty text or one with anything but digits.
std::optional<std::int64_t> digitsAmount(const QString& text);
// The amount of a variant's field: an optional sign and digits; 0 for an empty field, one that
// does not read as a number or one that does not fit in 64 bits.
std::int64_t signedAmount(const QString& text);

// Writes a saved total as the "curr_stock" of the item (size id 0) or of its variant, in a list
// of items and in a listing of categories with their "item_list". Answers whether it found it.
bool writeItemStock(Json& items, std::int64_t itemId, std::int64_t sizeId, std::int64_t total);
bool writeListingStock(Json& listing, std::int64_t itemId, std::int64_t sizeId, std::int64_t total);

} // namespace kv::stockfigures
