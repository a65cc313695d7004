#include "online/online_order_requests.h"

#include "foundation/answer_bound.h"
#include "foundation/api.h"
#include "foundation/api_response.h"
#include "foundation/backend_urls.h"
#include "foundation/my_http_overrides.h"
#include "foundation/worker_thread.h"

#include <QDebug>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

QString onlineRmsPath(const char* name) {
    return QStringLiteral("/api/KavrelloRMS/") + QString::fromLatin1(name);
}

// The accept dialog's ready time arrives encoded; it goes as it is, except that a byte which
// would end the value or the query ("&", "=", "#", blanks, non-ASCII) is encoded after all.
QByteArray onlinePreEncoded(const QString& value) {
    QByteArray out;
    for (const char c : value.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        const bool keeps = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                           (u >= '0' && u <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           c == '%' || c == '+';
        if (keeps)
            out += c;
        else
            out += '%' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
    }
    return out;
}

Error onlineLoadFailure() {
    return Error{QStringLiteral("failed to load data")};
}

} // namespace

QString OnlineOrderRequests::newOrdersPath() {
    return onlineRmsPath("GetDashboardNewOrdersWD");
}
QString OnlineOrderRequests::inProgressPath() {
    return onlineRmsPath("PendingOrdersWDDriver");
}
QString OnlineOrderRequests::deliveredPath() {
    return onlineRmsPath("DeliveredOrdersForPosOnlineOrderWD");
}
QString OnlineOrderRequests::approvePath() {
    return onlineRmsPath("Order_ApproveWD");
}
QString OnlineOrderRequests::declinePath() {
    return onlineRmsPath("Order_DeclineWD");
}
QString OnlineOrderRequests::driverStatusPath() {
    return onlineRmsPath("ChangeOrderStatusForDriver");
}
QString OnlineOrderRequests::dispatchPath() {
    return onlineRmsPath("Order_DispatchWD");
}
QString OnlineOrderRequests::deliverPath() {
    return onlineRmsPath("Order_DeliverWD");
}
QString OnlineOrderRequests::deliveryStatusPath() {
    return QStringLiteral("/test-app/check_order_status.php");
}

QUrl OnlineOrderRequests::address(const QString& path, const QList<OnlineQueryValue>& query) {
    QByteArray encoded;
    for (const auto& item : query) {
        if (!encoded.isEmpty()) encoded += '&';
        encoded += BackendUrls::encodeQueryComponent(item.name) + '=';
        encoded += item.preEncoded ? onlinePreEncoded(item.value)
                                   : BackendUrls::encodeQueryComponent(item.value);
    }
    QUrl url = BackendUrls::address(Backend::First, path);
    // StrictMode keeps every percent sequence and "+" exactly as written.
    if (!query.isEmpty()) url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
    return url;
}

QUrl OnlineOrderRequests::newOrders(const QString& shopId) {
    return address(newOrdersPath(), {{QStringLiteral("ShopId"), shopId}});
}

QUrl OnlineOrderRequests::inProgress(const QString& shopId) {
    return address(inProgressPath(), {{QStringLiteral("shopId"), shopId}});
}

QUrl OnlineOrderRequests::delivered(const QString& shopId, const QString& date,
                                    const QDate& today) {
    const QString day =
        date.isEmpty()
            ? QStringLiteral("%1-%2-%3").arg(today.year()).arg(today.month()).arg(today.day())
            : date;
    return address(deliveredPath(),
                   {{QStringLiteral("shopId"), shopId}, {QStringLiteral("order_date"), day}});
}

QUrl OnlineOrderRequests::approve(const QString& orderId, const QString& readyTime) {
    return address(approvePath(), {{QStringLiteral("OrderID"), orderId},
                                   {QStringLiteral("ready_time"), readyTime, true}});
}

QUrl OnlineOrderRequests::decline(const QString& orderId, const QString& reason) {
    return address(declinePath(),
                   {{QStringLiteral("OrderID"), orderId}, {QStringLiteral("Reason"), reason}});
}

QUrl OnlineOrderRequests::statusChange(const QString& orderId, OrderStatus status) {
    const OnlineQueryValue id{QStringLiteral("OrderID"), orderId};
    switch (status) {
    case OrderStatus::orderIsReady:
        return address(driverStatusPath(), {id, {QStringLiteral("status"), QStringLiteral("100")}});
    case OrderStatus::orderIsPicked:
        return address(dispatchPath(), {id, {QStringLiteral("ready_time"), QString()}});
    case OrderStatus::orderIsDelivered:
        return address(deliverPath(), {id, {QStringLiteral("ready_time"), QString()}});
    case OrderStatus::orderPreparing:
        break;
    }
    return address(driverStatusPath(), {id, {QStringLiteral("status"), QStringLiteral("2")}});
}

QUrl OnlineOrderRequests::deliveryStatus(const QString& deliveryId) {
    return address(deliveryStatusPath(), {{QStringLiteral("delivery_id"), deliveryId}});
}

QCoro::Task<Result<Json>> fetchOnlineOrders(QUrl url) {
    // The path only: query values stay out of the diagnostics.
    qDebug().noquote() << "Online orders:" << diagnosticPath(url);
    auto task = httpGet(url, AnswerBounds::lists);
    const auto answer = co_await std::move(task);
    if (!answer) co_return answer.error();
    auto decoding = decodedOffLoop(*answer, onlineOrderListOf);
    co_return co_await std::move(decoding);
}

QCoro::Task<OnlineActionAnswer> sendOnlineOrderAction(QUrl url) {
    qDebug().noquote() << "Online order action:" << diagnosticPath(url);
    auto task = httpGet(url, RequestEffect::Changes);
    const auto answer = co_await std::move(task);
    OnlineActionAnswer outcome;
    if (!answer) {
        qDebug().noquote() << "Online order action not sent:" << answer.errorMessage();
        co_return outcome;
    }
    outcome.answered = true;
    if (answer->statusCode != 200) co_return outcome;
    const auto envelope = apiResponseFromJson(answer->text);
    if (!envelope) {
        qDebug().noquote() << "Online order action answer unreadable:" << envelope.errorMessage();
        co_return outcome;
    }
    outcome.message = envelope->message;
    co_return outcome;
}

QCoro::Task<Result<Json>> fetchDeliveryStatus(QUrl url) {
    qDebug().noquote() << "Delivery status:" << diagnosticPath(url);
    auto task = httpGet(url);
    const auto answer = co_await std::move(task);
    if (!answer) co_return answer.error();
    if (answer->statusCode != 200) co_return onlineLoadFailure();
    auto body = parseAnswerJson(answer->text);
    if (!body) co_return body.error();
    if (!body->is_object()) co_return onlineLoadFailure();
    co_return std::move(*body);
}

} // namespace kv
