/*
 * Measures the nesting of a JSON text with a flat scan and hands the text to nlohmann's parser
 * only if it stays within the bound. One pair of functions reports a failure as an error with a
 * message, the other as a discarded value. The QString forms convert to UTF-8 and go through the
 * same checks.
 */
#include "foundation/json_decode.h"

namespace kv {

using Json = nlohmann::ordered_json;

// Brackets inside strings are skipped: [{"a":"]"}] gives 2.
int jsonNestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i; // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > deepest) {
                deepest = depth;
                // With the limit 512 the 513th open bracket ends the scan, however long the text
                // is.
                if (deepest > limit) return deepest;
            }
            break;
        case ']':
        case '}':
            // A stray closing bracket must not take the depth below zero, or it would hide a later
            // level: ]][ still counts 1.
            if (depth > 0) --depth;
            break;
        default:
            break;
        }
    }
    return deepest;
}

Result<Json> decodeJson(std::string_view utf8) {
    if (jsonNestingDepth(utf8) > kJsonMaxNesting)
        return Error{
            QStringLiteral("The answer is nested deeper than %1 levels").arg(kJsonMaxNesting)};
    try {
        return Json::parse(utf8.begin(), utf8.end());
    } catch (const Json::parse_error& e) {
        return Error{QStringLiteral("The answer is not valid JSON (at byte %1)").arg(e.byte)};
    } catch (const Json::exception&) {
        // A number beyond the range of a double is refused with another exception.
        return Error{QStringLiteral("The answer holds a number out of range")};
    }
}

Result<Json> decodeJson(const QString& text) {
    return decodeJson(text.toUtf8());
}

Json decodeJsonOrDiscarded(std::string_view utf8) {
    if (jsonNestingDepth(utf8) > kJsonMaxNesting) return Json(Json::value_t::discarded);
    // The last argument turns exceptions off, so a failed parse yields a discarded value.
    return Json::parse(utf8.begin(), utf8.end(), nullptr, false);
}

Json decodeJsonOrDiscarded(const QString& text) {
    return decodeJsonOrDiscarded(text.toUtf8());
}

} // namespace kv
