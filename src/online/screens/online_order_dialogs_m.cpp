/*
 * Opens the shared accept and decline dialogs with their content at full phone width.
 */
#include "online/screens/online_order_dialogs_m.h"

namespace kv {

QCoro::Task<QString> AcceptOrderDialogM::open(QWidget* context) {
    return openAcceptOrderDialog(context, OnlineDialogWidth::full);
}

QCoro::Task<QString> DeclineOrderDialogM::open(QWidget* context) {
    return openDeclineOrderDialog(context, OnlineDialogWidth::full);
}

} // namespace kv
