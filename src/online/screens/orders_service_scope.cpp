/*
 * Links a phone widget to its service through a dynamic property on an enclosing widget. The
 * lookup starts at the context widget itself and climbs the parents, so the innermost scope wins;
 * a null context goes straight to the application-wide service.
 */
#include "online/screens/orders_service_scope.h"

#include "foundation/app_registry.h"
#include "online/orders_api_service.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace kv {
namespace {
constexpr char ScopeProperty[] = "kvOrdersApiService";
}

void setOrdersServiceScope(QWidget* scope, OrdersApiService* service) {
    service->setParent(scope);
    scope->setProperty(ScopeProperty, QVariant::fromValue(static_cast<QObject*>(service)));
}

OrdersApiService& phoneOrdersService(const QWidget* context) {
    for (const QWidget* widget = context; widget; widget = widget->parentWidget()) {
        const QVariant held = widget->property(ScopeProperty);
        if (auto* service = qobject_cast<OrdersApiService*>(held.value<QObject*>()))
            return *service;
    }
    return AppRegistry::get<OrdersApiService>();
}

} // namespace kv
