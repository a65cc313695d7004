/*
 * Runs one awaited order action between opening and closing a progress dialog, and passes its
 * message on.
 */
#include "online/screens/online_action_progress.h"

#include "foundation/screens/custom_progress_bar.h"
#include "foundation/screens/custom_toast.h"
#include "online/online_order_lists.h"

#include <QPointer>
#include <QWidget>

namespace kv {

QCoro::Task<QString> runOnlineOrderAction(QWidget* context, OnlineOrderLists* lists,
                                          QCoro::Task<QString> action) {
    // Guarded pointers: page, lists and dialog may all be destroyed during the await, so each is
    // tested again after it.
    QPointer<QWidget> screen(context ? context->window() : nullptr);
    QPointer<OnlineOrderLists> state(lists);
    QPointer<CustomProgressDialog> progress(
        CustomProgressBar::showCustomProgressBar(context, QStringLiteral("Updating...")));
    const QString message = co_await std::move(action);
    if (progress) progress->close();
    // An empty message alone proves no lost connection.
    if (message.isEmpty() && state && state->lastActionUnanswered() && screen)
        CustomToast().showFailedCustomToast(screen, QStringLiteral("Check Internet Connection!"));
    co_return message;
}

} // namespace kv
