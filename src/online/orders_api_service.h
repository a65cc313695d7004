// The phone online-orders state: the web orders of the shop, the new-order count and the sound
// request.
#pragma once

#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

namespace kv {

class OrdersApiService : public QObject {
    Q_OBJECT
public:
    explicit OrdersApiService(QObject* parent = nullptr);

    QString shopId() const { return m_shopId; }
    QString message() const { return m_message; }
    const nlohmann::ordered_json& newOrders() const { return m_newOrders; }
    const nlohmann::ordered_json& inProgressOrders() const { return m_inProgressOrders; }
    const nlohmann::ordered_json& deliveredOrders() const { return m_deliveredOrders; }
    int newOrderCount() const { return m_newOrderCount; }
    bool isSoundStarted() const { return m_soundStarted; }

signals:
    void changed();

private:
    QString m_shopId;
    QString m_message;
    nlohmann::ordered_json m_newOrders = nlohmann::ordered_json::array();
    nlohmann::ordered_json m_inProgressOrders = nlohmann::ordered_json::array();
    nlohmann::ordered_json m_deliveredOrders = nlohmann::ordered_json::array();
    int m_newOrderCount = 0;
    bool m_soundStarted = false;
};

} // namespace kv
