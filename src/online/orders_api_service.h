// The phone online-orders state: the web orders of the shop, the last new-order notification and
// the bookkeeping of the looped new-order sound.
#pragma once

#include "online/online_order_lists.h"

#include <optional>

namespace kv {

class OrdersApiService : public OnlineOrderLists {
    Q_OBJECT
public:
    explicit OrdersApiService(QObject* parent = nullptr);

    QString message() const { return m_message; }
    void setMessage(const QString& message);
    // The first new order that the last notification names by its whole id; none when no
    // order matches.
    std::optional<nlohmann::ordered_json> getOrderDetails() const;

    int selectedTabIndex() const { return m_selectedTabIndex; }
    void setSelectedTabIndex(int index) { m_selectedTabIndex = index; }

    // The new-order sound: asked for while not playing and some new orders are unacknowledged.
    // NotificationSound sets and clears the preference "PlaySound" that the sound player loops by.
    bool isSoundPlaying() const { return m_isSoundPlaying; }
    int acknowledgedOrderCount() const { return m_acknowledgedOrderCount; }
    // Accept and decline flows call it once they have fetched the new orders again.
    void acknowledgeNewOrders() { m_acknowledgedOrderCount = newOrderCount(); }
    // The page calls it at each drawing of the new orders: no orders stops a playing sound
    // once; orders beyond the acknowledged count start it. The acknowledged count never stays
    // above the orders there are, so the next new order is announced without Mute.
    void newOrdersDrawn();
    // Mute: stops the sound and acknowledges the orders there are.
    void muteSound();

    QString deliveryId() const { return m_deliveryId; }
    const nlohmann::ordered_json& deliveryStatus() const { return m_deliveryStatus; }
    // The delivery status lookup; the answer is stored without notification.
    QCoro::Task<Status> getOrderFromDoorDash();

protected:
    void orderAccepted() override { acknowledgeNewOrders(); }

private:
    // The background task's stop request where one runs, then "PlaySound" cleared.
    void stopSound();

    QString m_message;
    int m_selectedTabIndex = 0;
    bool m_isSoundPlaying = false;
    int m_acknowledgedOrderCount = 0;
    QString m_deliveryId;
    nlohmann::ordered_json m_deliveryStatus = nlohmann::ordered_json::object();
};

} // namespace kv
