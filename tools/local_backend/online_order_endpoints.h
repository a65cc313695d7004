// The first back end's order-management service (web orders) as the local back end serves it.
#pragma once

#include "local_backend/local_backend.h"

#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>

namespace kvtest {

// An order-management list answer: "data" is the JSON text of the orders.
Answer onlineOrderListAnswer(const nlohmann::ordered_json& orders);

// A small order-management service for one shop: web orders wait in the new list until they
// are approved (in progress) or declined; status changes mark them ready or picked up, and
// delivery moves them to the delivered list. Requests for another shop get empty lists.
class OnlineOrderService : public QObject {
    Q_OBJECT
public:
    OnlineOrderService(LocalBackend& backend, QString shopId, QObject* parent = nullptr);

    // A customer's web order arrives (it needs at least "OrderId").
    void addWebOrder(nlohmann::ordered_json order);
    // A web order the shop has already accepted: it waits in the in-progress list.
    void addAcceptedOrder(nlohmann::ordered_json order);
    // The next customer: delayMs after the first order is taken (approved or declined), the
    // order that `make` builds arrives and webOrderAnnounced() tells of it. Once.
    void arrangeFollowUpOrder(std::function<nlohmann::ordered_json()> make, int delayMs);

    const nlohmann::ordered_json& newOrders() const { return m_new; }
    const nlohmann::ordered_json& inProgressOrders() const { return m_inProgress; }
    const nlohmann::ordered_json& deliveredOrders() const { return m_delivered; }
    const nlohmann::ordered_json& declinedOrders() const { return m_declined; }

signals:
    // A follow-up order has arrived: what the real-time server would announce to the shop.
    void webOrderAnnounced(const QString& orderId);

private:
    Answer list(const RecordedRequest& request, const char* shopKey,
                const nlohmann::ordered_json& orders) const;
    Answer approve(const RecordedRequest& request);
    Answer decline(const RecordedRequest& request);
    Answer setStatus(const RecordedRequest& request, int status);
    Answer deliver(const RecordedRequest& request);
    void orderTaken();

    QString m_shopId;
    nlohmann::ordered_json m_new = nlohmann::ordered_json::array();
    nlohmann::ordered_json m_inProgress = nlohmann::ordered_json::array();
    nlohmann::ordered_json m_delivered = nlohmann::ordered_json::array();
    nlohmann::ordered_json m_declined = nlohmann::ordered_json::array();
    std::function<nlohmann::ordered_json()> m_followUp;
    int m_followUpDelayMs = 0;
};

} // namespace kvtest
