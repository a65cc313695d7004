#include "online/online_ordering_provider.h"

namespace kv {

OnlineOrderingProvider::OnlineOrderingProvider(QObject* parent) : OnlineOrderLists(parent) {}

void OnlineOrderingProvider::setSelectedOrder(nlohmann::ordered_json order) {
    m_selectedOrder = order.is_object() ? std::move(order) : nlohmann::ordered_json::object();
    emit changed();
}

void OnlineOrderingProvider::updateSelectedOption(int option) {
    m_selectedOption = option;
    emit changed();
}

} // namespace kv
