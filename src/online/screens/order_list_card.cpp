#include "online/screens/order_list_card.h"

#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "online/online_ordering_provider.h"
#include "online/screens/custom_drop_down_button.h"
#include "online/screens/order_list_card_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::desktop {

OrderListCard::OrderListCard(OrderDetail kind, OnlineOrder order, QString iconPath, QWidget* parent)
    : QFrame(parent), m_kind(kind), m_order(std::move(order)),
      m_iconPath(orderCardIcon(m_order, iconPath)) {
    orderCardDecorate(this);
    const CustomColors colors;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(12);
    column->addLayout(orderCardHeaderRow(m_kind, m_order, QStringLiteral("0")));
    column->addLayout(orderCardTypeRow(m_order, m_iconPath));

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    if (m_kind == OrderDetail::newOrder) {
        QPushButton* accept =
            orderCardButton(QStringLiteral("orderListCardAccept"), QStringLiteral("Accept Order"),
                            colors.primaryColor, Qt::white, false);
        QPushButton* decline =
            orderCardButton(QStringLiteral("orderListCardDecline"), QStringLiteral("Decline Order"),
                            QColor::fromRgba(0xFFFF0000), Qt::white, false);
        actions->addWidget(accept);
        actions->addWidget(decline);
        connect(accept, &QPushButton::clicked, this, [this] {
            startOrderCardAction(this, &AppRegistry::get<OnlineOrderingProvider>(), m_order,
                                 OrderCardAction::accept, false);
        });
        connect(decline, &QPushButton::clicked, this, [this] {
            startOrderCardAction(this, &AppRegistry::get<OnlineOrderingProvider>(), m_order,
                                 OrderCardAction::decline, false);
        });
    } else if (m_kind == OrderDetail::inProgress) {
        auto* caption = new QLabel(QStringLiteral("Order Status"));
        caption->setObjectName(QStringLiteral("orderListCardStatusCaption"));
        caption->setFont(KitFonts::poppins(14, 500));
        actions->addWidget(caption);
        actions->addWidget(new CustomDropDownButton(m_order));
    } else {
        actions->addLayout(orderCardStatusLine(m_kind, QStringLiteral("Order Status:"), 14));
    }
    actions->addStretch(1);
    QPushButton* details =
        orderCardButton(QStringLiteral("orderListCardViewDetails"), QStringLiteral("View Details"),
                        Qt::white, colors.primaryColor, true);
    actions->addWidget(details);
    connect(details, &QPushButton::clicked, this, &OrderListCard::viewDetails);
    column->addLayout(actions);
}

void OrderListCard::viewDetails() {
    AppRegistry::get<OnlineOrderingProvider>().copyIntoSelectedOrder(m_order);
}

} // namespace kv::desktop
