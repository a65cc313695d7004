#include "online/new_order_answer.h"

#include "online/online_order_lists.h"
#include "online/orders_api_service.h"
#include "printing/printer_provider.h"

#include <QPointer>

namespace kv {

QCoro::Task<QString> answerNewOrder(OnlineOrderLists* lists, PrinterProvider* printer,
                                    OnlineOrder order, NewOrderAnswer answer, QString text,
                                    NewOrderAnswerSteps steps) {
    QPointer<OnlineOrderLists> state(lists);
    QPointer<PrinterProvider> tickets(printer);
    if (!state) co_return QString();

    const QString orderId = onlineOrderId(order);
    auto request = answer == NewOrderAnswer::accept ? state->acceptOrder(orderId, text)
                                                    : state->declineOrder(orderId, text);
    auto running = steps.around ? steps.around(std::move(request)) : std::move(request);
    const QString message = co_await std::move(running);
    if (message.isEmpty()) co_return message;

    if (steps.fetchListsAgain) {
        // The lists went with the screen that showed them: nobody is left to tell.
        if (!state) co_return QString();
        auto refetch = state->setNewOrderData();
        const Status fetched = co_await std::move(refetch);
        (void)fetched;
        if (state) {
            [[maybe_unused]] auto pending = state->setPendingOrderData();
            if (auto* service = qobject_cast<OrdersApiService*>(state.data()))
                service->acknowledgeNewOrders();
        }
    }
    if (answer != NewOrderAnswer::accept || !tickets) co_return message;
    QWidget* context = steps.context ? steps.context() : nullptr;
    if (steps.context && !context) co_return message;
    // Started without waiting: the caller shows the answer while the ticket goes out.
    [[maybe_unused]] auto printing = tickets->printKOTwithPOS(context, order);
    co_return message;
}

} // namespace kv
