// Settling an order once the change is handed back: a table or an open order moved to the settled
// orders and uploaded, a new take-away or delivery cart stored as an order settled in one step,
// each printed by the printing mode.
#pragma once

#include "ordering/quick_settle.h"

namespace kv {

class SettleOrder {
public:
    // The amount-to-pay dialog's "Settle Order". Reads the order type, the selected table or
    // open order ("selectedOrderId"), the order being settled ("selectedOrderObj") and the cart;
    // an empty or unreadable order is refused and nothing changes.
    static QCoro::Task<SettleOutcome> settle(QWidget* context);
};

} // namespace kv
