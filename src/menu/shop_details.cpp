#include "menu/shop_details.h"

#include "foundation/api_response.h"
#include "menu/menu_records.h"

namespace kv {

using Json = nlohmann::ordered_json;

Result<ShopDetails> ShopDetails::fromAnswerText(const QString& body) {
    auto answer = parseAnswerJson(body);
    if (!answer) return answer.error();
    const auto& envelope = answer.value();
    if (!envelope.is_object() || !envelope.contains("data") || !envelope["data"].is_string())
        return Error{QStringLiteral("the shop details answer has no \"data\" text")};
    auto record = parseAnswerJson(QString::fromStdString(envelope["data"].get<std::string>()));
    if (!record) return Error{QStringLiteral("the shop details \"data\" is not JSON")};
    if (!record.value().is_object())
        return Error{QStringLiteral("the shop details \"data\" is not a map")};
    return ShopDetails(std::move(record.value()));
}

const Json& ShopDetails::value(const char* key) const {
    static const Json none;
    const auto found = m_json.find(key);
    return found == m_json.end() ? none : *found;
}

std::optional<QString> ShopDetails::text(const char* key) const {
    const auto& v = value(key);
    if (!v.is_string()) return std::nullopt;
    return QString::fromStdString(v.get<std::string>());
}

QString ShopDetails::itemCodeType() const {
    return jsonTextForm(value("item_code_type"));
}
QString ShopDetails::countryCode() const {
    return jsonTextForm(value("country_code"));
}

} // namespace kv
