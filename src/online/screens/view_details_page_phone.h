// The phone details page of one web order: customer, items and totals, and the actions of its
// section (accept, decline, status, Print Invoice).
#pragma once

#include "online/online_order.h"

#include <QWidget>

namespace kv {

class OrdersApiService;

namespace phone {

class ViewDetailsPage : public QWidget {
    Q_OBJECT
public:
    // With ownService the page is the scope of that fresh service (it takes ownership); without
    // it the page works on the nearest registered one, the application-wide service.
    ViewDetailsPage(OrderDetail orderDetail, OnlineOrder order, bool isOrderDecline = false,
                    bool isPaymentDecline = false, OrdersApiService* ownService = nullptr,
                    QWidget* parent = nullptr);

    // The page in a scope with a fresh OrdersApiService: how a card and the page itself open it.
    static ViewDetailsPage* withOwnService(OrderDetail orderDetail, OnlineOrder order,
                                           bool isOrderDecline = false,
                                           bool isPaymentDecline = false);

    OrderDetail orderDetail() const { return m_orderDetail; }
    const OnlineOrder& order() const { return m_order; }
    bool isOrderDecline() const { return m_isOrderDecline; }
    bool isPaymentDecline() const { return m_isPaymentDecline; }

private:
    OrderDetail m_orderDetail;
    OnlineOrder m_order;
    bool m_isOrderDecline;
    bool m_isPaymentDecline;
};

} // namespace phone
} // namespace kv
