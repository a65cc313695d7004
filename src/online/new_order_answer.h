// Answering a new web order: the service's accept or decline request, the lists fetched again
// where the caller shows them, and the kitchen ticket of an order the service has accepted.
#pragma once

#include "foundation/async_task.h"
#include "online/online_order.h"

#include <QString>

#include <functional>

class QWidget;

namespace kv {

class OnlineOrderLists;
class PrinterProvider;

enum class NewOrderAnswer { accept, decline };

struct NewOrderAnswerSteps {
    // Runs the service's request, behind whatever the screen shows meanwhile; empty runs it as
    // it is. It answers the service's message, the empty text when the request was not done.
    std::function<QCoro::Task<QString>(QCoro::Task<QString>)> around;
    // Once the request was done: the new orders fetched again and awaited, then the in-progress
    // ones started, and an OrdersApiService acknowledges the new orders it now holds. A failed
    // fetch leaves the lists as they were; the answer itself was given.
    bool fetchListsAgain = false;
    // Where the kitchen ticket reports its failures, asked when the ticket is due: null by then
    // (the page has closed) stops the sequence before the ticket. Without it the ticket goes out
    // unreported.
    std::function<QWidget*()> context;
};

// `text` is the ready time (accept, as the accept dialog gives it) or the reason (decline); the
// caller asks for it. Answers the service's message; the empty text when the request was not
// done, and then nothing else happened, or when the lists to fetch again had gone by then.
QCoro::Task<QString> answerNewOrder(OnlineOrderLists* lists, PrinterProvider* printer,
                                    OnlineOrder order, NewOrderAnswer answer, QString text,
                                    NewOrderAnswerSteps steps);

} // namespace kv
