#include "foundation/api.h"

#include "foundation/app_pref.h"
#include "foundation/backend_urls.h"
#include "foundation/my_http_overrides.h"
#include "foundation/new_api_reponse.h"

#include <QDebug>

namespace kv {

QCoro::Task<nlohmann::ordered_json> Api::postBusinesstype() {
    // The shop of the moment, not the one this object was made for: sign-up has just stored it.
    const QString shop = AppPref::textOrNull(AppPref::getShopId());
    QUrl url = BackendUrls::address(
        Backend::Second, QStringLiteral("/api/DashboardMaster/SetStoreBusinessType"),
        {{QStringLiteral("shop_id"), shop}, {QStringLiteral("type_id"), QStringLiteral("6")}});
    qDebug().noquote() << QStringLiteral("----------------------------------------");
    qDebug().noquote() << diagnosticPath(url);
    const auto answer = co_await httpGet(std::move(url), RequestEffect::Changes);
    if (!answer || answer->statusCode != 200) co_return nlohmann::ordered_json("");
    auto envelope = newApiReponseFromJson(answer->text);
    if (!envelope) co_return nlohmann::ordered_json("");
    co_return std::move(envelope->data);
}

} // namespace kv
