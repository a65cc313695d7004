#include "online/online_order_lists.h"

#include "foundation/app_pref.h"
#include "online/online_order_requests.h"

#include <QPointer>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {} // namespace

OnlineOrderLists::OnlineOrderLists(QObject* parent)
    : QObject(parent), m_shopId(AppPref::getShopId().value_or(QString())) {}

QUrl OnlineOrderLists::listAddress(OrderDetail section, const QString& date) const {
    switch (section) {
    case OrderDetail::newOrder:
        return OnlineOrderRequests::newOrders(AppPref::getShopId().value_or(QString()));
    case OrderDetail::inProgress:
        return OnlineOrderRequests::inProgress(m_shopId);
    default:
        return OnlineOrderRequests::delivered(m_shopId, date, today());
    }
}

QCoro::Task<Result<Json>> OnlineOrderLists::getOrderData(OrderDetail section, QString date) {
    // Built before the first await: the object may go while the request runs.
    const QUrl url = listAddress(section, date);
    auto task = fetchOnlineOrders(url);
    co_return co_await std::move(task);
}

void OnlineOrderLists::storeNewOrders(Json orders) {
    m_newOrderList = orders.is_array() ? std::move(orders) : Json::array();
    m_newOrderCount = static_cast<int>(m_newOrderList.size());
    emit changed();
}

QCoro::Task<Status> OnlineOrderLists::setNewOrderData() {
    QPointer<OnlineOrderLists> self(this);
    auto task = getOrderData(OrderDetail::newOrder, QString());
    auto orders = co_await std::move(task);
    if (!orders) co_return orders.error();
    if (self) self->storeNewOrders(std::move(*orders));
    co_return Status::success();
}

QCoro::Task<Status> OnlineOrderLists::setPendingOrderData() {
    QPointer<OnlineOrderLists> self(this);
    auto task = getOrderData(OrderDetail::inProgress, QString());
    auto orders = co_await std::move(task);
    if (!orders) co_return orders.error();
    if (!self) co_return Status::success();
    m_inProgressOrderList = std::move(*orders);
    m_inProgressOrderCount = static_cast<int>(m_inProgressOrderList.size());
    emit changed();
    co_return Status::success();
}

QCoro::Task<Status> OnlineOrderLists::setDeliveredOrderData(QString date) {
    QPointer<OnlineOrderLists> self(this);
    auto task = getOrderData(OrderDetail::delivered, date);
    auto orders = co_await std::move(task);
    if (!orders) co_return orders.error();
    if (!self) co_return Status::success();
    m_deliveredOrderList = std::move(*orders);
    m_deliveredOrderCount = static_cast<int>(m_deliveredOrderList.size());
    emit changed();
    co_return Status::success();
}

QCoro::Task<QString> OnlineOrderLists::runAction(QUrl url, bool accepting) {
    QPointer<OnlineOrderLists> self(this);
    auto task = sendOnlineOrderAction(url);
    const OnlineActionAnswer answer = co_await std::move(task);
    if (self) {
        self->m_lastActionUnanswered = !answer.answered;
        if (accepting && answer.message) self->orderAccepted();
    }
    QString text = answer.message.value_or(QString());
    co_return text;
}

QCoro::Task<QString> OnlineOrderLists::acceptOrder(QString orderId, QString readyTime) {
    const QUrl url = OnlineOrderRequests::approve(orderId, readyTime);
    auto task = runAction(url, true);
    co_return co_await std::move(task);
}

QCoro::Task<QString> OnlineOrderLists::declineOrder(QString orderId, QString reason) {
    const QUrl url = OnlineOrderRequests::decline(orderId, reason);
    auto task = runAction(url, false);
    co_return co_await std::move(task);
}

QCoro::Task<QString> OnlineOrderLists::changeOrderStatus(QString orderId, OrderStatus status) {
    const QUrl url = OnlineOrderRequests::statusChange(orderId, status);
    auto task = runAction(url, false);
    co_return co_await std::move(task);
}

} // namespace kv
