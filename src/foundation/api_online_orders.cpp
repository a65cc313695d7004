#include "foundation/api.h"

#include "foundation/api_response.h"
#include "foundation/backend_urls.h"
#include "foundation/json_decode.h"
#include "foundation/my_http_overrides.h"
#include "foundation/worker_thread.h"

#include <QDebug>
#include <QUrl>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

// Built outside the coroutine: the compiler cannot build a QStringLiteral inside one.
QUrl newOrdersAddress(const QString& shopId) {
    return BackendUrls::address(Backend::First,
                                QStringLiteral("/api/KavrelloRMS/GetDashboardNewOrdersWD"),
                                {{QStringLiteral("ShopId"), shopId}});
}

} // namespace

// The envelope's "data" is the JSON text of the order list, decoded a second time here.
Result<Json> onlineOrderListOf(const HttpAnswer& answer) {
    if (answer.statusCode != 200) return Json::array();
    auto envelope = apiResponseFromJson(answer.text);
    if (!envelope) return envelope.error();
    const Json& data = envelope->data;
    if (data.is_null() || (data.is_string() && data.get_ref<const std::string&>().empty()))
        return Json::array();
    if (!data.is_string())
        return Error{QStringLiteral("The order list answer holds no order list text")};
    auto decoded = decodeJson(data.get_ref<const std::string&>());
    if (!decoded)
        return Error{
            QStringLiteral("The order list answer's list: %1").arg(decoded.errorMessage())};
    Json orders = std::move(*decoded);
    if (!orders.is_array())
        return Error{QStringLiteral("The order list answer holds no order list")};
    for (const auto& order : orders)
        if (!order.is_object())
            return Error{QStringLiteral("The order list answer holds an entry that is no order")};
    return orders;
}

QCoro::Task<Result<Json>> Api::getOrderData() {
    const QUrl url = newOrdersAddress(shopId());
    // The path only: query values stay out of the diagnostics.
    qDebug() << "GetDashboardNewOrdersWD:" << diagnosticPath(url);
    const auto answer = co_await httpGet(url);
    if (!answer) co_return answer.error();
    auto decoding = decodedOffLoop(*answer, onlineOrderListOf);
    co_return co_await std::move(decoding);
}

} // namespace kv
