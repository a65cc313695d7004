// The second back end's answer envelope: "success", "data", "message", "responseCode".
#pragma once

#include "foundation/result.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>

namespace kv {

struct NewApiReponse {
    bool success = false;
    nlohmann::ordered_json data; // any JSON kind
    QString message;
    std::int64_t responseCode = 0;

    // Fails when the value is not an object, "success" is not a flag, "message" not a text or
    // "responseCode" not an integer (1.0 is a real, not an integer).
    static Result<NewApiReponse> fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
};

// Body text -> NewApiReponse, failing on malformed JSON as well as on wrong member kinds.
Result<NewApiReponse> newApiReponseFromJson(const QString& text);

} // namespace kv
