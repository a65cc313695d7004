// Which OrdersApiService a phone online-order widget works on: the one of its nearest enclosing
// scope (a details page opened with a fresh service), else the application-wide one.
#pragma once

class QWidget;

namespace kv {

class OrdersApiService;

// Makes the widget the scope of the service; the widget owns it from now on and it goes with it.
void setOrdersServiceScope(QWidget* scope, OrdersApiService* service);
// The service of the nearest scope holding the context widget; the application-wide one when
// none does.
OrdersApiService& phoneOrdersService(const QWidget* context);

} // namespace kv
