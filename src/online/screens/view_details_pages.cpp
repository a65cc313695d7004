// Stand-in until the details pages are built.
#include "online/screens/orders_service_scope.h"
#include "online/screens/view_details_page.h"
#include "online/screens/view_details_page_phone.h"

#include "online/orders_api_service.h"

namespace kv {
namespace desktop {
ViewDetailsPage::ViewDetailsPage(QWidget* parent) : QWidget(parent) {}
} // namespace desktop
namespace phone {
// The order is taken by value and moved into the member, so the page keeps a copy independent of
// the caller's.
ViewDetailsPage::ViewDetailsPage(OrderDetail orderDetail, OnlineOrder order, bool isOrderDecline,
                                 bool isPaymentDecline, OrdersApiService* ownService,
                                 QWidget* parent)
    : QWidget(parent), m_orderDetail(orderDetail), m_order(std::move(order)),
      m_isOrderDecline(isOrderDecline), m_isPaymentDecline(isPaymentDecline) {
    // Only a page that was given a service becomes a scope; with null, none is set.
    if (ownService) setOrdersServiceScope(this, ownService);
}
ViewDetailsPage* ViewDetailsPage::withOwnService(OrderDetail orderDetail, OnlineOrder order,
                                                 bool isOrderDecline, bool isPaymentDecline) {
    // Each call makes a new service, so two pages opened this way share none. No parent is passed,
    // so the caller must give the page one or delete it.
    return new ViewDetailsPage(orderDetail, std::move(order), isOrderDecline, isPaymentDecline,
                               new OrdersApiService);
}
} // namespace phone
} // namespace kv
