/*
 * Turns an answer's text into a checked envelope and an envelope back into JSON. Text is parsed
 * first and then checked member by member; the first fault ends the reading with an Error, so a
 * caller gets either a whole envelope or none. Unknown members are ignored.
 */
#include "foundation/new_api_reponse.h"

#include "foundation/api_response.h"

#include <limits>

namespace kv {

Result<NewApiReponse> NewApiReponse::fromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object()) return Error{QStringLiteral("The answer is not a JSON object")};
    NewApiReponse response;
    const auto success = json.find("success");
    if (success == json.end() || !success->is_boolean())
        return Error{QStringLiteral("The answer's \"success\" is missing or not a flag")};
    response.success = success->get<bool>();
    // The one member that may be absent: data then stays a JSON null, the same as for an explicit
    // null, and toJson writes null for both.
    if (const auto data = json.find("data"); data != json.end()) response.data = *data;
    const auto message = json.find("message");
    if (message == json.end() || !message->is_string())
        return Error{QStringLiteral("The answer's \"message\" is missing or not a text")};
    response.message = QString::fromStdString(message->get<std::string>());
    const auto code = json.find("responseCode");
    // Positive integers may be held as unsigned. 9223372036854775808, one above the signed
    // maximum, is refused here, since the conversion below would turn it negative.
    const bool integer = code != json.end() &&
                         (code->is_number_integer() &&
                          !(code->is_number_unsigned() &&
                            code->get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max()));
    if (!integer)
        return Error{QStringLiteral("The answer's \"responseCode\" is missing or not an integer")};
    response.responseCode = code->get<std::int64_t>();
    return response;
}

nlohmann::ordered_json NewApiReponse::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["success"] = success;
    json["data"] = data;
    json["message"] = message.toStdString();
    json["responseCode"] = responseCode;
    return json;
}

Result<NewApiReponse> newApiReponseFromJson(const QString& text) {
    auto json = parseAnswerJson(text);
    if (!json) return json.error();
    return NewApiReponse::fromJson(*json);
}

} // namespace kv
