// The shop record of the first back end's shop-details answer, read by its keys as sent.
#pragma once

#include "foundation/result.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace kv {

class ShopDetails {
public:
    ShopDetails() = default;
    explicit ShopDetails(nlohmann::ordered_json json) : m_json(std::move(json)) {}

    // The answer body: an envelope whose "data" is the JSON text of the record (a map).
    static Result<ShopDetails> fromAnswerText(const QString& body);

    const nlohmann::ordered_json& json() const { return m_json; }
    // The member, or null JSON when absent.
    const nlohmann::ordered_json& value(const char* key) const;

    // A text member; none when the key is absent or not a text (null included), so a reader can
    // skip it rather than write a wrong value.
    std::optional<QString> text(const char* key) const;
    std::optional<QString> shopName() const { return text("ShopName"); }
    std::optional<QString> currencySymbol() const { return text("currency_symbol"); }
    std::optional<QString> websitename() const { return text("websitename"); }
    std::optional<QString> shopAddress() const { return text("ShopAddress"); }
    // The back end's spelling.
    std::optional<QString> shopOwenerEmail() const { return text("ShopOwenerEmail"); }
    std::optional<QString> mobileNo() const { return text("MobileNo"); }
    std::optional<QString> shopLogo() const { return text("ShopLogo"); }
    std::optional<QString> shopCountry() const { return text("shop_country"); }
    // Text forms: "0" for the integer 0, "null" when absent.
    QString itemCodeType() const;
    QString countryCode() const;

private:
    nlohmann::ordered_json m_json = nlohmann::ordered_json::object();
};

} // namespace kv
