#include "online/orders_api_service.h"

#include "foundation/app_pref.h"
#include "foundation/preferences_store.h"
#include "online/online_order_requests.h"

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

void OrdersApiService::setPlaySound(bool on) {
    AppPref::store().setBool(QStringLiteral("PlaySound"), on);
}

void OrdersApiService::newOrdersDrawn() {
    if (m_acknowledgedOrderCount > newOrderCount()) m_acknowledgedOrderCount = newOrderCount();
    if (newOrderCount() == 0) {
        if (m_isSoundPlaying) {
            setPlaySound(false);
            m_isSoundPlaying = false;
        }
        return;
    }
    if (!m_isSoundPlaying && m_acknowledgedOrderCount < newOrderCount()) {
        m_isSoundPlaying = true;
        setPlaySound(true);
    }
}

void OrdersApiService::muteSound() {
    setPlaySound(false);
    m_isSoundPlaying = false;
    acknowledgeNewOrders();
}

QCoro::Task<Status> OrdersApiService::getOrderFromDoorDash() {
    QPointer<OrdersApiService> self(this);
    const QUrl url = OnlineOrderRequests::deliveryStatus(m_deliveryId);
    auto task = fetchDeliveryStatus(url);
    auto status = co_await std::move(task);
    if (!status) co_return status.error();
    if (self) self->m_deliveryStatus = std::move(*status);
    co_return Status::success();
}

} // namespace kv
