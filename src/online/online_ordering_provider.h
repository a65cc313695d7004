// The desktop online-orders state: the new, in-progress and delivered web orders of the shop,
// the order shown in the details panel and the chosen tab.
#pragma once

#include "online/online_order_lists.h"

namespace kv {

class OnlineOrderingProvider : public OnlineOrderLists {
    Q_OBJECT
public:
    explicit OnlineOrderingProvider(QObject* parent = nullptr);

    // The last fetched new orders; the order screen's badge shows their number.
    const nlohmann::ordered_json& newOrders() const { return newOrderList(); }
    // Replaces the new-order list with orders fetched elsewhere (the real-time handler's).
    void setNewOrders(nlohmann::ordered_json orders) { storeNewOrders(std::move(orders)); }

    // The order of the details panel; an empty map when none is shown.
    const nlohmann::ordered_json& selectedOrder() const { return m_selectedOrder; }
    void setSelectedOrder(nlohmann::ordered_json order);
    // A card's "View Details": the selection becomes a copy of that order, in the same map
    // object, with no key of the order shown before. Nobody is notified: the details panel
    // redraws itself every second.
    void copyIntoSelectedOrder(const OnlineOrder& order);
    // The tab: 1 New Order, 2 In Progress, 3 Delivered.
    int selectedOption() const { return m_selectedOption; }
    void updateSelectedOption(int option);

private:
    nlohmann::ordered_json m_selectedOrder = nlohmann::ordered_json::object();
    int m_selectedOption = 1;
};

} // namespace kv
