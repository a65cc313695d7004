/*
 * Keeps the selected order a JSON object whatever is passed in, so readers can look up keys
 * without checking its type. Setting the order or the tab emits changed(); copying into the order
 * does not.
 */
#include "online/online_ordering_provider.h"

namespace kv {

OnlineOrderingProvider::OnlineOrderingProvider(QObject* parent) : OnlineOrderLists(parent) {}

void OnlineOrderingProvider::setSelectedOrder(nlohmann::ordered_json order) {
    m_selectedOrder = order.is_object() ? std::move(order) : nlohmann::ordered_json::object();
    emit changed();
}

void OnlineOrderingProvider::copyIntoSelectedOrder(const OnlineOrder& order) {
    // clear() empties the map but leaves it an object, so a non-object order ends as an empty
    // selection.
    m_selectedOrder.clear();
    if (!order.is_object()) return;
    for (const auto& [key, value] : order.items())
        m_selectedOrder[key] = value;
}

void OnlineOrderingProvider::updateSelectedOption(int option) {
    m_selectedOption = option;
    emit changed();
}

} // namespace kv
