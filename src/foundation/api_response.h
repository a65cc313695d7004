// The first back end's answer envelope: "message", "data", "count", "response_code".
#pragma once

#include "foundation/result.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace kv {

// Decodes an answer body as JSON (decodeJson); fails with a clear message when it is not JSON at
// all or nests too deep.
Result<nlohmann::ordered_json> parseAnswerJson(const QString& text);

struct ApiResponse {
    QString message;              // required text; some callers compare it with fixed answers
    nlohmann::ordered_json data;  // any JSON kind, often a JSON text decoded again by callers
    std::optional<QString> count; // text, or absent (null counts as absent)
    nlohmann::ordered_json responseCode; // "response_code", any JSON kind

    // Fails when the value is not an object, "message" is not a text or "count" is neither a
    // text nor null.
    static Result<ApiResponse> fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
};

// Body text -> ApiResponse, failing on malformed JSON as well as on wrong member kinds.
Result<ApiResponse> apiResponseFromJson(const QString& text);

} // namespace kv
