/*
 * Tracks which new orders the user has been alerted to and starts or stops the looped sound to
 * match. Each drawing of the new orders compares their number with the acknowledged count; muting
 * or accepting raises that count to the present number, which keeps the sound from starting again
 * at the next drawing.
 */
#include "online/orders_api_service.h"

#include "foundation/background_service.h"
#include "foundation/notification_sound.h"
#include "online/online_order_requests.h"

#include <QDebug>
#include <QPointer>

namespace kv {

using Json = nlohmann::ordered_json;

OrdersApiService::OrdersApiService(QObject* parent) : OnlineOrderLists(parent) {}

void OrdersApiService::setMessage(const QString& message) {
    m_message = message;
    emit changed();
}

std::optional<Json> OrdersApiService::getOrderDetails() const {
    for (const auto& order : newOrderList())
        if (messageNamesOrderId(m_message, onlineOrderId(order))) return order;
    return std::nullopt;
}

void OrdersApiService::stopSound() {
    // Where no background task can run the request is skipped; the flag is cleared all the same.
    BackgroundService& service = BackgroundService::instance();
    if (service.isSupported()) {
        const Status sent = service.invoke(QStringLiteral("stopSound"));
        if (!sent) qDebug().noquote() << sent.errorMessage();
    }
    NotificationSound::stopSound();
    m_isSoundPlaying = false;
}

void OrdersApiService::newOrdersDrawn() {
    // Lowers the count when orders leave the list: with 3 acknowledged and 1 left it becomes 1, so
    // a second order gives 1 < 2 and sounds. Left at 3, it would keep that order silent.
    if (m_acknowledgedOrderCount > newOrderCount()) m_acknowledgedOrderCount = newOrderCount();
    if (newOrderCount() == 0) {
        if (m_isSoundPlaying) stopSound();
        return;
    }
    if (!m_isSoundPlaying && m_acknowledgedOrderCount < newOrderCount()) {
        m_isSoundPlaying = true;
        NotificationSound::playSound();
    }
}

void OrdersApiService::muteSound() {
    stopSound();
    acknowledgeNewOrders();
}

QCoro::Task<Status> OrdersApiService::getOrderFromDoorDash() {
    // The service may be destroyed while the request is pending, so the answer is stored through a
    // guarded pointer.
    QPointer<OrdersApiService> self(this);
    const QUrl url = OnlineOrderRequests::deliveryStatus(m_deliveryId);
    auto task = fetchDeliveryStatus(url);
    auto status = co_await std::move(task);
    if (!status) co_return status.error();
    if (self) self->m_deliveryStatus = std::move(*status);
    co_return Status::success();
}

} // namespace kv
