// The phone details page of one web order: customer, items and totals, and the actions of its
// section (accept, decline, status, Print Invoice).
#pragma once

#include "foundation/async_task.h"
#include "online/new_order_answer.h"
#include "online/online_order.h"

#include <QWidget>

class QPushButton;

namespace kv {

class ElidedLabel;
class OrdersApiService;
class PrinterProvider;

class OnlineViewDetailsPageM : public QWidget {
    Q_OBJECT
public:
    // With ownService the page is the scope of that fresh service (it takes ownership); without
    // it the page works on the nearest registered one, the application-wide service.
    OnlineViewDetailsPageM(OrderDetail orderDetail, OnlineOrder order, bool isOrderDecline = false,
                           bool isPaymentDecline = false, OrdersApiService* ownService = nullptr,
                           QWidget* parent = nullptr);

    // The page in a scope with a fresh OrdersApiService: how a card and the page itself open it.
    static OnlineViewDetailsPageM* withOwnService(OrderDetail orderDetail, OnlineOrder order,
                                                  bool isOrderDecline = false,
                                                  bool isPaymentDecline = false);

    OrderDetail orderDetail() const { return m_orderDetail; }
    const OnlineOrder& order() const { return m_order; }
    bool isOrderDecline() const { return m_isOrderDecline; }
    bool isPaymentDecline() const { return m_isPaymentDecline; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTopBar();
    QWidget* buildBody();
    QWidget* buildSummaryCard();
    QWidget* buildContactCard();
    QWidget* buildItems();
    QWidget* buildActions();
    void showBackArrow();
    void printInvoice();
    void callCustomer();
    void emailCustomer();
    // Accept (then the in-progress view of the order) or decline (then its declined view).
    QCoro::Task<void> answerOrder(NewOrderAnswer answer);
    // Puts a fresh page of this order, in a scope of its own, in this page's place and answers
    // it; null when the page lies in no navigator.
    OnlineViewDetailsPageM* callAgainViewPage(OrderDetail orderDetail, bool isOrderDecline = false,
                                              bool isPaymentDecline = false);

    OrderDetail m_orderDetail;
    OnlineOrder m_order;
    bool m_isOrderDecline;
    bool m_isPaymentDecline;
    PrinterProvider* m_printerProvider;
    ElidedLabel* m_shopName = nullptr;
    QPushButton* m_back = nullptr;
};

} // namespace kv
