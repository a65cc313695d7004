#include "support/local_backend/demo_shop.h"

#include "support/local_backend/local_backend.h"
#include "support/local_backend/menu_endpoints.h"

namespace kvtest {
namespace {

nlohmann::ordered_json demoShopDetails() {
    return {{"ShopName", "Kavrello Demo Kitchen"},
            {"currency_symbol", "Rs."},
            {"websitename", "demo"},
            {"ShopAddress", "1 Market Road"},
            {"ShopOwenerEmail", "owner@example.com"},
            {"MobileNo", "9800000000"},
            {"item_code_type", "0"},
            {"country_code", "+91"},
            {"ShopLogo", ""},
            {"shop_country", "India"}};
}

} // namespace

void installDemoShop(LocalBackend& backend) {
    // The first back end sends shop details as a JSON text inside "data".
    backend.setAnswer(QStringLiteral("/api/KavrelloWD/GetShopDetailsWDRMS"),
                      Answer::json(apiEnvelope(demoShopDetails().dump())));
    backend.setAnswer(QStringLiteral("/api/KavrelloWD/GetCountryDetails"),
                      Answer::json(apiEnvelope(nlohmann::ordered_json::array().dump())));
    installDemoMenu(backend);
    // A stand-in installer, so "Update Now" can be tried end to end.
    backend.setAnswer(QStringLiteral("/windows-pos/kavrello-pos.exe"),
                      Answer::bytes(QByteArrayLiteral("MZ Kavrello POS demo installer\n"),
                                    QByteArrayLiteral("application/octet-stream")));
}

} // namespace kvtest
