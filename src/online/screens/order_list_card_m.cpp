/*
 * Builds the phone card of one web order: the shared rows, then compact action buttons chosen by
 * section. View Details pushes a page that works on a fresh service of its own, and the closing of
 * that page's route starts a refetch on the service the card itself was found under.
 */
#include "online/screens/order_list_card_m.h"

#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "online/orders_api_service.h"
#include "online/screens/custom_drop_down_button_m.h"
#include "online/screens/online_view_details_page_m.h"
#include "online/screens/order_list_card_parts.h"
#include "online/screens/orders_service_scope.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

void phoneCardStart(QCoro::Task<Status>&& task) {
    // The Status result is dropped with the local at the closing brace; a QCoro coroutine that is
    // still waiting carries on after its Task is destroyed.
    [[maybe_unused]] auto running = std::move(task);
}

// The lists a details page may have changed, fetched again when it ends, and the tab the
// online-orders page opens on next.
void phoneCardRefreshAfterDetails(OrdersApiService& service, OrderDetail kind) {
    // New, declined and payment-incomplete orders all fall to the default branch, so closing a
    // declined order's page selects tab 0 and refetches the new and pending lists.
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
    // Only this exact padding text is replaced; a style sheet that spells it differently keeps its
    // padding.
    button->setStyleSheet(button->styleSheet().replace(QStringLiteral("padding: 8px 16px"),
                                                       QStringLiteral("padding: 6px 6px")));
}

} // namespace

OrderListCardM::OrderListCardM(OrderDetail kind, OnlineOrder order, QString iconPath,
                               QWidget* parent)
    : QFrame(parent), m_kind(kind), m_order(std::move(order)),
      m_iconPath(orderCardIcon(m_order, iconPath)) {
    QVBoxLayout* column =
        orderCardColumn(this, m_kind, m_order, QStringLiteral("null"), m_iconPath, 12);
    QPushButton* details = orderCardDetailsButton();
    connect(details, &QPushButton::clicked, this, &OrderListCardM::viewDetails);
    phoneCardCompact(details);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(6);
    if (m_kind == OrderDetail::newOrder) {
        const OrderCardNewOrderButtons buttons = orderCardNewOrderButtons(this, m_order, true);
        for (QPushButton* button : {buttons.accept, buttons.decline, details}) {
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            phoneCardCompact(button);
            actions->addWidget(button);
        }
    } else if (m_kind == OrderDetail::inProgress) {
        actions->addWidget(orderCardStatusCaption(13));
        actions->addStretch(1);
        actions->addWidget(new CustomDropDownButtonM(m_order, false));
        actions->addStretch(1);
        actions->addWidget(details);
    } else {
        actions->addLayout(orderCardStatusLine(m_kind, QStringLiteral("Order Status: "), 13));
        actions->addStretch(1);
        actions->addWidget(details);
    }
    column->addLayout(actions);
}

void OrderListCardM::viewDetails() {
    QPointer<Navigator> navigator = Navigator::of(this);
    if (!navigator) return;
    // Looked up from the card's own place in the widget tree before the push, so it is the list's
    // service and not the one the new page owns.
    QPointer<OrdersApiService> service(&phoneOrdersService(this));
    auto* page = OnlineViewDetailsPageM::withOwnService(
        m_kind, m_order, m_kind == OrderDetail::declined, m_kind == OrderDetail::paymentIncomplete);
    Route* route = navigator->push(page);
    const OrderDetail kind = m_kind;
    // The service, not the card, is the connection's context: the refetch still runs if the card
    // has been replaced by then, and the connection goes if the service does.
    connect(route, &Route::closed, service, [service, kind] {
        if (service) phoneCardRefreshAfterDetails(*service, kind);
    });
}

} // namespace kv
