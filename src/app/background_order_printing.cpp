#include "app/background_order_printing.h"

#include "foundation/app_registry.h"
#include "foundation/background_order_sound_task.h"
#include "online/orders_api_service.h"
#include "printing/printer_provider.h"

#include <memory>

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

// The lookup works on a service object of its own, so the screens' lists stay as they are.
QCoro::Task<Result<std::optional<Json>>> backgroundFindNewOrder(QString message) {
    auto service = std::make_unique<OrdersApiService>();
    service->setMessage(message);
    auto fetch = service->setNewOrderData();
    const Status fetched = co_await std::move(fetch);
    if (!fetched.ok()) co_return fetched.error();
    std::optional<Json> order = service->getOrderDetails();
    co_return order;
}

// The bill goes to the saved printers as any other online bill, with no screen to report to.
QCoro::Task<void> backgroundPrintOrder(Json order) {
    auto print = AppRegistry::get<PrinterProvider>().printWithDevicePOS(nullptr, std::move(order));
    co_await std::move(print);
}

} // namespace

void installBackgroundOrderPrinting() {
    BackgroundOrderSoundTask::OrderPrinting printing;
    printing.findNewOrder = backgroundFindNewOrder;
    printing.printOrder = backgroundPrintOrder;
    BackgroundOrderSoundTask::setOrderPrinting(std::move(printing));
}

} // namespace kv
