// The state both online-order objects share: the three sections' lists and counts, the shop of
// the in-progress and delivered requests, and the list and action requests.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"
#include "online/online_order.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>

namespace kv {

class OnlineOrderLists : public QObject {
    Q_OBJECT
public:
    // Reads the preference "shopId" once: the in-progress and delivered requests keep it.
    explicit OnlineOrderLists(QObject* parent = nullptr);

    QString shopId() const { return m_shopId; }
    const nlohmann::ordered_json& newOrderList() const { return m_newOrderList; }
    const nlohmann::ordered_json& inProgressOrderList() const { return m_inProgressOrderList; }
    const nlohmann::ordered_json& deliveredOrderList() const { return m_deliveredOrderList; }
    int newOrderCount() const { return m_newOrderCount; }
    int inProgressOrderCount() const { return m_inProgressOrderCount; }
    int deliveredOrderCount() const { return m_deliveredOrderCount; }

    // The list of a section; changes nothing. The new orders go to the shop the preference
    // names now, the other sections to shopId(). An empty date asks for today's deliveries.
    QCoro::Task<Result<nlohmann::ordered_json>> getOrderData(OrderDetail section, QString date);
    // Each replaces its section with the answer (an answer other than 200 empties it) and
    // notifies; a failed request changes nothing, notifies nobody and is the error.
    QCoro::Task<Status> setNewOrderData();
    QCoro::Task<Status> setPendingOrderData();
    QCoro::Task<Status> setDeliveredOrderData(QString date);

    // The service's message; the empty text when the request was not done.
    QCoro::Task<QString> acceptOrder(QString orderId, QString readyTime);
    QCoro::Task<QString> declineOrder(QString orderId, QString reason);
    QCoro::Task<QString> changeOrderStatus(QString orderId, OrderStatus status);
    // Whether the last action ended without any answer from the service (no connection): the
    // screens then say so, where an answer without a message says nothing.
    bool lastActionUnanswered() const { return m_lastActionUnanswered; }

    // The day a delivered request with an empty date asks for; tests set the clock.
    void setClock(std::function<QDate()> clock) { m_clock = std::move(clock); }

signals:
    void changed();

protected:
    // Runs when the service has accepted an order, before the caller fetches the lists again.
    virtual void orderAccepted() {}
    // Replaces the new-order list (a list that is no array counts as empty) and notifies.
    void storeNewOrders(nlohmann::ordered_json orders);

private:
    QDate today() const { return m_clock ? m_clock() : QDate::currentDate(); }
    QUrl listAddress(OrderDetail section, const QString& date) const;
    QCoro::Task<QString> runAction(QUrl url, bool accepting);

    QString m_shopId;
    nlohmann::ordered_json m_newOrderList = nlohmann::ordered_json::array();
    nlohmann::ordered_json m_inProgressOrderList = nlohmann::ordered_json::array();
    nlohmann::ordered_json m_deliveredOrderList = nlohmann::ordered_json::array();
    int m_newOrderCount = 0;
    int m_inProgressOrderCount = 0;
    int m_deliveredOrderCount = 0;
    std::function<QDate()> m_clock;
    bool m_lastActionUnanswered = false;
};

} // namespace kv
