/*
 * Keeps one shop's web orders in four JSON arrays and answers the order-management paths from
 * them. The constructor registers the handlers; each list request reads its array as it stands at
 * that moment. Approving or declining takes an order out of the new list, and delivering takes it
 * out of the one in progress, so an order sits in one array at a time. The first order taken also
 * starts the timer for an arranged follow-up order. The handlers hold a bare this pointer, so the
 * service must live as long as the back end can call them.
 */
#include "local_backend/online_order_endpoints.h"

#include <QTimer>

namespace kvtest {

using Json = nlohmann::ordered_json;

namespace {

QString onlineRms(const char* name) {
    return QStringLiteral("/api/KavrelloRMS/") + QString::fromLatin1(name);
}

// Ids are compared as text, so an order with the number 1001 and one with the string "1001" both
// match OrderID=1001. Without an "OrderId" the text is empty.
QString onlineIdText(const Json& order) {
    const auto id = order.find("OrderId");
    if (id == order.end()) return {};
    return QString::fromStdString(id->is_string() ? id->get<std::string>() : id->dump());
}

// Takes the order of that id out of the list; null when it is not there.
Json onlineTakeOrder(Json& list, const QString& id) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (onlineIdText(*it) != id) continue;
        // Copied before the erase, which destroys the element and invalidates the iterator; hence
        // the return straight after. With duplicate ids only the first order goes.
        Json order = *it;
        list.erase(it);
        return order;
    }
    return nullptr;
}

Answer onlineMessage(const std::string& message) {
    return Answer::json(apiEnvelope("", message));
}

Answer onlineUnknownOrder() {
    return onlineMessage("Order not found");
}

} // namespace

Answer onlineOrderListAnswer(const Json& orders) {
    return Answer::json(apiEnvelope(orders.dump()));
}

OnlineOrderService::OnlineOrderService(LocalBackend& backend, QString shopId, QObject* parent)
    : QObject(parent), m_shopId(std::move(shopId)) {
    // The three list paths spell their shop parameter differently, so each passes its own key to
    // list().
    backend.setHandler(onlineRms("GetDashboardNewOrdersWD"),
                       [this](const RecordedRequest& r) { return list(r, "ShopId", m_new); });
    backend.setHandler(onlineRms("PendingOrdersWDDriver"), [this](const RecordedRequest& r) {
        return list(r, "shopId", m_inProgress);
    });
    backend.setHandler(onlineRms("DeliveredOrdersForPosOnlineOrderWD"),
                       [this](const RecordedRequest& r) { return list(r, "shopId", m_delivered); });
    backend.setHandler(onlineRms("Order_ApproveWD"),
                       [this](const RecordedRequest& r) { return approve(r); });
    backend.setHandler(onlineRms("Order_DeclineWD"),
                       [this](const RecordedRequest& r) { return decline(r); });
    // toInt() gives 0 when the status is missing or not a number, and setStatus stores that 0 as
    // it would any other value.
    backend.setHandler(onlineRms("ChangeOrderStatusForDriver"), [this](const RecordedRequest& r) {
        return setStatus(r, r.queryValue(QStringLiteral("status")).toInt());
    });
    backend.setHandler(onlineRms("Order_DispatchWD"),
                       [this](const RecordedRequest& r) { return setStatus(r, 5); });
    backend.setHandler(onlineRms("Order_DeliverWD"),
                       [this](const RecordedRequest& r) { return deliver(r); });
}

void OnlineOrderService::addWebOrder(Json order) {
    m_new.push_back(std::move(order));
}

void OnlineOrderService::addAcceptedOrder(Json order) {
    order["orderstatus"] = 2;
    m_inProgress.push_back(std::move(order));
}

// A second call before an order is taken replaces the first arrangement. Once the timer runs, the
// pending order is no longer affected.
void OnlineOrderService::arrangeFollowUpOrder(std::function<Json()> make, int delayMs) {
    m_followUp = std::move(make);
    m_followUpDelayMs = delayMs;
}

void OnlineOrderService::orderTaken() {
    if (!m_followUp) return;
    auto make = std::move(m_followUp);
    // A moved-from std::function has no defined content, so it is cleared by hand; this is what
    // makes the follow-up happen once.
    m_followUp = nullptr;
    // With this as the timer's context, the call is dropped if the service is destroyed first. The
    // order is built when the time is up, and it joins the new list before the signal, so a
    // listener that asks for the list at once finds it.
    QTimer::singleShot(m_followUpDelayMs, this, [this, make = std::move(make)] {
        Json order = make();
        const QString id = onlineIdText(order);
        addWebOrder(std::move(order));
        emit webOrderAnnounced(id);
    });
}

Answer OnlineOrderService::list(const RecordedRequest& request, const char* shopKey,
                                const Json& orders) const {
    if (request.queryValue(QString::fromLatin1(shopKey)) != m_shopId)
        return onlineOrderListAnswer(Json::array());
    return onlineOrderListAnswer(orders);
}

Answer OnlineOrderService::approve(const RecordedRequest& request) {
    Json order = onlineTakeOrder(m_new, request.queryValue(QStringLiteral("OrderID")));
    // An order already approved or declined has left m_new, so repeating the request ends here and
    // starts no follow-up.
    if (order.is_null()) return onlineUnknownOrder();
    order["orderstatus"] = 2;
    order["ready_time"] = request.queryValue(QStringLiteral("ready_time")).toStdString();
    m_inProgress.push_back(std::move(order));
    orderTaken();
    return onlineMessage("Order Approved Successfully");
}

Answer OnlineOrderService::decline(const RecordedRequest& request) {
    Json order = onlineTakeOrder(m_new, request.queryValue(QStringLiteral("OrderID")));
    if (order.is_null()) return onlineUnknownOrder();
    order["Reason"] = request.queryValue(QStringLiteral("Reason")).toStdString();
    m_declined.push_back(std::move(order));
    orderTaken();
    return onlineMessage("Order Declined Successfully");
}

Answer OnlineOrderService::setStatus(const RecordedRequest& request, int status) {
    const QString id = request.queryValue(QStringLiteral("OrderID"));
    // Looks only among the orders in progress and changes the order in place, so its position in
    // the list stays.
    for (auto& order : m_inProgress) {
        if (onlineIdText(order) != id) continue;
        order["orderstatus"] = status;
        return onlineMessage("Order Status Changed Successfully");
    }
    return onlineUnknownOrder();
}

Answer OnlineOrderService::deliver(const RecordedRequest& request) {
    // Any order in progress can be delivered, dispatched or not, and it keeps the "orderstatus" it
    // last had.
    Json order = onlineTakeOrder(m_inProgress, request.queryValue(QStringLiteral("OrderID")));
    if (order.is_null()) return onlineUnknownOrder();
    m_delivered.push_back(std::move(order));
    return onlineMessage("Order Delivered Successfully");
}

} // namespace kvtest
