/*
 * Builds a phone order card in the phone namespace from the shared row builders, laying out its
 * column and buttons itself. The section decides the actions: three equal buttons for a new order,
 * the status control for one in progress, a coloured status line for the rest. View Details pushes
 * a page with its own service and, when that route closes, refetches the lists of the service the
 * card belongs to.
 */
#include "online/screens/order_list_card_phone.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "online/orders_api_service.h"
#include "online/screens/custom_drop_down_button.h"
#include "online/screens/order_list_card_parts.h"
#include "online/screens/orders_service_scope.h"
#include "online/screens/view_details_page_phone.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::phone {

namespace {

void phoneCardStart(QCoro::Task<Status>&& task) {
    // Moving the task into a local ends its handle here without waiting; the fetch itself goes on,
    // and its Status is not looked at.
    [[maybe_unused]] auto running = std::move(task);
}

// The lists a details page may have changed, fetched again when it ends, and the tab the
// online-orders page opens on next.
void phoneCardRefreshAfterDetails(OrdersApiService& service, OrderDetail kind) {
    // Each section refetches the lists its orders can move between: an in-progress order may
    // become delivered, so both lists are fetched, while a delivered one needs only its own.
    switch (kind) {
    case OrderDetail::inProgress:
        service.setSelectedTabIndex(1);
        phoneCardStart(service.setPendingOrderData());
        phoneCardStart(service.setDeliveredOrderData(QString()));
        break;
    case OrderDetail::delivered:
        service.setSelectedTabIndex(2);
        phoneCardStart(service.setDeliveredOrderData(QString()));
        break;
    // Also taken by declined and payment-incomplete orders, which therefore lead back to tab 0.
    default:
        service.setSelectedTabIndex(0);
        phoneCardStart(service.setNewOrderData());
        phoneCardStart(service.setPendingOrderData());
        break;
    }
}

// Three buttons and the status control share a phone's width: less padding, a smaller label.
void phoneCardCompact(QPushButton* button) {
    button->setFont(KitFonts::poppins(13, 700));
    // Works by text: the button's style sheet must contain exactly this padding, otherwise the
    // replacement leaves it unchanged and only the font shrinks.
    button->setStyleSheet(button->styleSheet().replace(QStringLiteral("padding: 8px 16px"),
                                                       QStringLiteral("padding: 6px 6px")));
}

} // namespace

// The icon is chosen from the member m_order because the parameter has already been moved from;
// m_order must stay declared ahead of m_iconPath.
OrderListCard::OrderListCard(OrderDetail kind, OnlineOrder order, QString iconPath, QWidget* parent)
    : QFrame(parent), m_kind(kind), m_order(std::move(order)),
      m_iconPath(orderCardIcon(m_order, iconPath)) {
    orderCardDecorate(this);
    const CustomColors colors;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    column->addLayout(orderCardHeaderRow(m_kind, m_order, QStringLiteral("null")));
    column->addLayout(orderCardTypeRow(m_order, m_iconPath));

    // Made before the branches because every section shows it; each branch adds it last, which
    // places it at the right end.
    QPushButton* details =
        orderCardButton(QStringLiteral("orderListCardViewDetails"), QStringLiteral("View Details"),
                        Qt::white, colors.primaryColor, true);
    connect(details, &QPushButton::clicked, this, &OrderListCard::viewDetails);
    phoneCardCompact(details);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(6);
    if (m_kind == OrderDetail::newOrder) {
        QPushButton* accept =
            orderCardButton(QStringLiteral("orderListCardAccept"), QStringLiteral("Accept Order"),
                            colors.primaryColor, Qt::white, false);
        QPushButton* decline =
            orderCardButton(QStringLiteral("orderListCardDecline"), QStringLiteral("Decline Order"),
                            QColor::fromRgba(0xFFFF0000), Qt::white, false);
        for (QPushButton* button : {accept, decline, details}) {
            // Expanding widths let the three buttons share the row, while the fixed policy holds
            // each to its own height.
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            phoneCardCompact(button);
            actions->addWidget(button);
        }
        connect(accept, &QPushButton::clicked, this, [this] {
            startOrderCardAction(this, &phoneOrdersService(this), m_order, OrderCardAction::accept,
                                 true);
        });
        connect(decline, &QPushButton::clicked, this, [this] {
            startOrderCardAction(this, &phoneOrdersService(this), m_order, OrderCardAction::decline,
                                 true);
        });
    } else if (m_kind == OrderDetail::inProgress) {
        auto* caption = new QLabel(QStringLiteral("Order Status"));
        caption->setObjectName(QStringLiteral("orderListCardStatusCaption"));
        caption->setFont(KitFonts::poppins(13, 500));
        actions->addWidget(caption);
        actions->addStretch(1);
        actions->addWidget(new CustomDropDownButton(m_order, false));
        actions->addStretch(1);
        actions->addWidget(details);
    } else {
        // Only delivered, declined and payment-incomplete orders get here, the kinds for which
        // orderCardStatusLine returns a layout and not null.
        actions->addLayout(orderCardStatusLine(m_kind, QStringLiteral("Order Status: "), 13));
        actions->addStretch(1);
        actions->addWidget(details);
    }
    column->addLayout(actions);
}

void OrderListCard::viewDetails() {
    QPointer<Navigator> navigator = Navigator::of(this);
    // A card outside a navigator has nowhere to push the page, so the tap does nothing.
    if (!navigator) return;
    // Resolved before the push, from the card's parents, so the later refetch goes to the list's
    // service and not to the page's own.
    QPointer<OrdersApiService> service(&phoneOrdersService(this));
    auto* page = ViewDetailsPage::withOwnService(m_kind, m_order, m_kind == OrderDetail::declined,
                                                 m_kind == OrderDetail::paymentIncomplete);
    Route* route = navigator->push(page);
    // Copied into a local so that the lambda does not touch the card, which may be gone when the
    // route closes.
    const OrderDetail kind = m_kind;
    connect(route, &Route::closed, service, [service, kind] {
        if (service) phoneCardRefreshAfterDetails(*service, kind);
    });
}

} // namespace kv::phone
