// The order-management requests of the first back end: their addresses, and the list, action
// and delivery-status answers.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"
#include "online/online_order.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <optional>

namespace kv {

// One query value: encoded here, or a value that already is an encoded query component.
struct OnlineQueryValue {
    QString name;
    QString value;
    bool preEncoded = false;
};

class OnlineOrderRequests {
public:
    static QString newOrdersPath();      // "/api/KavrelloRMS/GetDashboardNewOrdersWD"
    static QString inProgressPath();     // "/api/KavrelloRMS/PendingOrdersWDDriver"
    static QString deliveredPath();      // "/api/KavrelloRMS/DeliveredOrdersForPosOnlineOrderWD"
    static QString approvePath();        // "/api/KavrelloRMS/Order_ApproveWD"
    static QString declinePath();        // "/api/KavrelloRMS/Order_DeclineWD"
    static QString driverStatusPath();   // "/api/KavrelloRMS/ChangeOrderStatusForDriver"
    static QString dispatchPath();       // "/api/KavrelloRMS/Order_DispatchWD"
    static QString deliverPath();        // "/api/KavrelloRMS/Order_DeliverWD"
    static QString deliveryStatusPath(); // "/test-app/check_order_status.php"

    // The first back end's address of path with the query in this order.
    static QUrl address(const QString& path, const QList<OnlineQueryValue>& query);

    static QUrl newOrders(const QString& shopId);
    static QUrl inProgress(const QString& shopId);
    // An empty date asks for today: year-month-day without leading zeros (2024-3-5).
    static QUrl delivered(const QString& shopId, const QString& date, const QDate& today);
    // readyTime is the accept dialog's text, already a query component ("9%3A5+14+Feb+2024").
    static QUrl approve(const QString& orderId, const QString& readyTime);
    static QUrl decline(const QString& orderId, const QString& reason);
    static QUrl statusChange(const QString& orderId, OrderStatus status);
    static QUrl deliveryStatus(const QString& deliveryId);
};

// A list request: the OnlineOrder maps of a 200 answer, an empty list for any other status;
// a transport failure or an undecodable answer is the error.
QCoro::Task<Result<nlohmann::ordered_json>> fetchOnlineOrders(QUrl url);
// An action request's outcome: the envelope's "message" of a 200 answer; no message for any
// failure (another status, no answer, an envelope without its message). `answered` is false only
// when the request got no answer at all (transport failure, time-out). The states hand the
// screens the empty text for no message, which they read as "not done".
struct OnlineActionAnswer {
    bool answered = false;
    std::optional<QString> message;
};
QCoro::Task<OnlineActionAnswer> sendOnlineOrderAction(QUrl url);
// The delivery status lookup: the JSON object of a 200 answer; else "failed to load data".
QCoro::Task<Result<nlohmann::ordered_json>> fetchDeliveryStatus(QUrl url);

} // namespace kv
