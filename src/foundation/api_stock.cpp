/*
 * Reads a shop's stock view and saves a stock figure through the first back end. Both methods log
 * the path, await the request and pass the answer to a plain function that checks the status
 * before parsing. A failed request or a bad envelope is an error, while a refused status becomes
 * an empty or default result.
 */
#include "foundation/api.h"

#include "foundation/api_response.h"
#include "foundation/backend_urls.h"
#include "foundation/json_text.h"
#include "foundation/my_http_overrides.h"
#include "foundation/stock_records.h"

#include <QDebug>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

// Built outside the coroutines: the compiler cannot build a QStringLiteral inside one.
QUrl stockAddress(const char* endpoint, const QueryItems& query = {}) {
    return BackendUrls::address(
        Backend::First, QStringLiteral("/api/KavrelloWD/") + QString::fromLatin1(endpoint), query);
}

// Only the path reaches the diagnostics: the shop id is a query value.
void logStockAddress(const QUrl& url) {
    qDebug().noquote() << diagnosticPath(url);
}

Result<Json> stockViewOf(const HttpAnswer& answer) {
    // A refused status looks to the caller like a shop without stock rows: an empty list and no
    // error.
    if (answer.statusCode != 200) return Json::array();
    auto envelope = apiResponseFromJson(answer.text);
    if (!envelope) return envelope.error();
    // The envelope's "data" is left to StockRow::listFromData, whose outcome becomes the result.
    return StockRow::listFromData(envelope->data);
}

Result<Api::StockInsert> insertAnswerOf(const HttpAnswer& answer) {
    if (answer.statusCode != 200) return Api::StockInsert{};
    auto envelope = apiResponseFromJson(answer.text);
    if (!envelope) return envelope.error();
    // The leading true marks a 200 answer whose envelope could be read; a refused status yields a
    // default StockInsert instead.
    return Api::StockInsert{true, envelope->message};
}

HttpHeaders stockInsertHeaders() {
    return {
        {QByteArrayLiteral("Content-type"), QByteArrayLiteral("application/json; charset=utf-8")}};
}

} // namespace

QCoro::Task<Result<Json>> Api::displayStock() {
    const QUrl url = stockAddress(
        "DisplayStock",
        {{QStringLiteral("shop_id"), storedShopId().value_or(QStringLiteral("null"))}});
    logStockAddress(url);
    const auto answer = co_await httpGet(url);
    if (!answer) co_return answer.error();
    co_return stockViewOf(*answer);
}

QCoro::Task<Result<Api::StockInsert>> Api::addStock(std::int64_t itemId, std::int64_t sizeId,
                                                    std::int64_t stock) {
    StockSaveRequest request;
    // The shop id goes into the body here, as an optional, whereas displayStock puts it in the
    // query and writes "null" when there is none.
    request.shopId = storedShopId();
    request.itemId = itemId;
    request.sizeId = sizeId;
    request.stock = stock;
    QByteArray body = QByteArray::fromStdString(jsonText(request.toJson()));
    QUrl url = stockAddress("InsertItemStock");
    logStockAddress(url);
    QByteArray verb = QByteArrayLiteral("POST");
    // This call names its verb and headers itself, so stockInsertHeaders must supply the JSON
    // content type.
    const auto answer = co_await httpRequest(std::move(verb), std::move(url), stockInsertHeaders(),
                                             std::move(body));
    if (!answer) co_return answer.error();
    co_return insertAnswerOf(*answer);
}

} // namespace kv
