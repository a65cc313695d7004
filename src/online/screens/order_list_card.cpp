// Stand-in until the cards are built.
#include "online/screens/order_list_card.h"
#include "online/screens/order_list_card_phone.h"

namespace kv {
namespace desktop {
OrderListCard::OrderListCard(OrderDetail kind, OnlineOrder order, QString iconPath, QWidget* parent)
    : QFrame(parent), m_kind(kind), m_order(std::move(order)), m_iconPath(std::move(iconPath)) {}
} // namespace desktop
namespace phone {
OrderListCard::OrderListCard(OrderDetail kind, OnlineOrder order, QString iconPath, QWidget* parent)
    : QFrame(parent), m_kind(kind), m_order(std::move(order)), m_iconPath(std::move(iconPath)) {}
} // namespace phone
} // namespace kv
