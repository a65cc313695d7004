// The desktop online-orders state: the new, in-progress and delivered web orders of the shop.
#pragma once

#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

namespace kv {

class OnlineOrderingProvider : public QObject {
    Q_OBJECT
public:
    explicit OnlineOrderingProvider(QObject* parent = nullptr);

    QString shopId() const { return m_shopId; }
    const nlohmann::ordered_json& newOrders() const { return m_newOrders; }
    // The number of new web orders of the last fetch; the order screen's badge shows it.
    int newOrderCount() const { return static_cast<int>(m_newOrders.size()); }
    // Replaces the new-order list (the online-orders pages' fetch) and notifies.
    void setNewOrders(nlohmann::ordered_json orders);
    const nlohmann::ordered_json& inProgressOrders() const { return m_inProgressOrders; }
    const nlohmann::ordered_json& deliveredOrders() const { return m_deliveredOrders; }

signals:
    void changed();

private:
    QString m_shopId;
    nlohmann::ordered_json m_newOrders = nlohmann::ordered_json::array();
    nlohmann::ordered_json m_inProgressOrders = nlohmann::ordered_json::array();
    nlohmann::ordered_json m_deliveredOrders = nlohmann::ordered_json::array();
};

} // namespace kv
