/*
 * Turns an answer body into an ApiResponse in two steps, first text to JSON and then JSON to
 * checked members, and writes such a response back as JSON. Callers that need only the raw value
 * can stop after the first step. Every failure travels as the error of a Result.
 */
#include "foundation/api_response.h"

#include "foundation/json_decode.h"

namespace kv {

Result<nlohmann::ordered_json> parseAnswerJson(const QString& text) {
    return decodeJson(text);
}

Result<ApiResponse> ApiResponse::fromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object()) return Error{QStringLiteral("The answer is not a JSON object")};
    ApiResponse response;
    const auto message = json.find("message");
    if (message == json.end() || !message->is_string())
        return Error{QStringLiteral("The answer's \"message\" is missing or not a text")};
    response.message = QString::fromStdString(message->get<std::string>());
    // A missing "data" or "response_code" is no failure: the member then keeps its default, a JSON
    // null.
    if (const auto data = json.find("data"); data != json.end()) response.data = *data;
    // The text "5" is accepted here, while the number 5 is refused as the wrong kind.
    if (const auto count = json.find("count"); count != json.end() && !count->is_null()) {
        if (!count->is_string())
            return Error{QStringLiteral("The answer's \"count\" is not a text")};
        response.count = QString::fromStdString(count->get<std::string>());
    }
    if (const auto code = json.find("response_code"); code != json.end())
        response.responseCode = *code;
    return response;
}

nlohmann::ordered_json ApiResponse::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["message"] = message.toStdString();
    json["data"] = data;
    // An absent count is written as null, which fromJson reads back as absent.
    json["count"] = count ? nlohmann::ordered_json(count->toStdString()) : nlohmann::ordered_json();
    json["response_code"] = responseCode;
    return json;
}

Result<ApiResponse> apiResponseFromJson(const QString& text) {
    auto json = parseAnswerJson(text);
    if (!json) return json.error();
    return ApiResponse::fromJson(*json);
}

} // namespace kv
