// One order action (accept, decline, status change) behind the "Updating..." progress dialog.
#pragma once

#include "foundation/async_task.h"

#include <QString>

class QWidget;

namespace kv {

class OnlineOrderLists;

// Shows "Updating..." over the context's page, waits for the action, then closes that dialog
// (only if it is still open: a tap outside may have closed it). When the action got no answer at
// all the failure toast "Check Internet Connection!" tells the user. Answers the service's
// message; the empty text when the action was not done.
QCoro::Task<QString> runOnlineOrderAction(QWidget* context, OnlineOrderLists* lists,
                                          QCoro::Task<QString> action);

} // namespace kv
