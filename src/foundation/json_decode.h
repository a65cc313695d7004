// The one decoder of JSON that comes from outside (answers, events, texts inside answers, files):
// it refuses nesting deeper than the store keeps before anything is built, copied or printed.
#pragma once

#include "foundation/result.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace kv {

// The deepest nesting any decoded value may have; the box store refuses the same depth, so every
// value decoded here can also be stored. Copying, comparing or printing a value recurses once a
// level, so a value much deeper than this could overflow the stack.
inline constexpr int kJsonMaxNesting = 512;

// How deep the text nests its lists and maps, stopping as soon as it passes `limit` (limit + 1 is
// then returned). Texts inside strings do not count. It does not check that the text is JSON.
int jsonNestingDepth(std::string_view text, int limit = kJsonMaxNesting);

// Decodes JSON text: malformed text, a number out of range and nesting deeper than
// kJsonMaxNesting are errors with a message naming which, never exceptions.
Result<nlohmann::ordered_json> decodeJson(std::string_view utf8);
inline Result<nlohmann::ordered_json> decodeJson(const QByteArray& utf8) {
    return decodeJson(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}
inline Result<nlohmann::ordered_json> decodeJson(const std::string& utf8) {
    return decodeJson(std::string_view(utf8));
}
Result<nlohmann::ordered_json> decodeJson(const QString& text);

// The same decoder for callers that read a failure as "no value": a discarded value
// (is_discarded()) as nlohmann's parse(text, nullptr, false) gives, with the same bound.
nlohmann::ordered_json decodeJsonOrDiscarded(std::string_view utf8);
inline nlohmann::ordered_json decodeJsonOrDiscarded(const QByteArray& utf8) {
    return decodeJsonOrDiscarded(
        std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}
inline nlohmann::ordered_json decodeJsonOrDiscarded(const std::string& utf8) {
    return decodeJsonOrDiscarded(std::string_view(utf8));
}
nlohmann::ordered_json decodeJsonOrDiscarded(const QString& text);

} // namespace kv
