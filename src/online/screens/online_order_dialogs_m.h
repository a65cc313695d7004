// The accept and decline dialogs at the full width of a phone; the phone card and details page
// share them.
#pragma once

#include "online/screens/online_order_dialogs.h"

namespace kv {

class AcceptOrderDialogM {
public:
    static QCoro::Task<QString> open(QWidget* context);
    static void setClock(std::function<QDateTime()> clock) {
        setAcceptOrderDialogClock(std::move(clock));
    }
};
class DeclineOrderDialogM {
public:
    static QCoro::Task<QString> open(QWidget* context);
};

} // namespace kv
