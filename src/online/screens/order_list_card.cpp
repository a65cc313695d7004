/*
 * Builds the desktop card of one web order. The shared parts supply the header and type rows, and
 * below them goes a row of actions picked by the order's section. View Details opens no page here:
 * it copies the order into the application-wide provider as the selected one.
 */
#include "online/screens/order_list_card.h"

#include "foundation/app_registry.h"
#include "online/online_ordering_provider.h"
#include "online/screens/custom_drop_down_button.h"
#include "online/screens/order_list_card_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

// m_iconPath is worked out from m_order, not from the moved-from parameter; this holds because
// m_order is declared before m_iconPath and so is filled first.
OrderListCard::OrderListCard(OrderDetail kind, OnlineOrder order, QString iconPath, QWidget* parent)
    : QFrame(parent), m_kind(kind), m_order(std::move(order)),
      m_iconPath(orderCardIcon(m_order, iconPath)) {
    QVBoxLayout* column =
        orderCardColumn(this, m_kind, m_order, QStringLiteral("0"), m_iconPath, 14);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    if (m_kind == OrderDetail::newOrder) {
        const OrderCardNewOrderButtons buttons = orderCardNewOrderButtons(this, m_order, false);
        actions->addWidget(buttons.accept);
        actions->addWidget(buttons.decline);
    } else if (m_kind == OrderDetail::inProgress) {
        actions->addWidget(orderCardStatusCaption(14));
        actions->addWidget(new CustomDropDownButton(m_order));
    } else {
        actions->addLayout(orderCardStatusLine(m_kind, QStringLiteral("Order Status:"), 14));
    }
    actions->addStretch(1);
    QPushButton* details = orderCardDetailsButton();
    actions->addWidget(details);
    connect(details, &QPushButton::clicked, this, &OrderListCard::viewDetails);
    column->addLayout(actions);
}

void OrderListCard::viewDetails() {
    AppRegistry::get<OnlineOrderingProvider>().copyIntoSelectedOrder(m_order);
}

} // namespace kv
