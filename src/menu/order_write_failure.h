// What the cashier is told when an order, or a change to one of its KOTs, could not be stored.
#pragma once

#include "foundation/result.h"

#include <QString>

namespace kv {

class OrderWriteFailure {
public:
    // Where the order is still to be found after its write was refused.
    enum class OrderStays {
        InCart,         // a new order or KOT: the cart keeps it
        OnTable,        // a table's order that was being settled or closed
        InActiveOrders, // an open order that was being settled or closed
        AsItWas,        // a stored KOT whose status or lines were being changed
    };

    // For a write this computer's store could not keep (a full disk, a read-only folder), the
    // words that say so and where the order stays, in the current language. Any other failure is
    // no store fault: the caller's own message for it, `otherwise`, stands.
    static QString text(const Error& failure, OrderStays where, const QString& otherwise);
    static QString text(const Status& failure, OrderStays where, const QString& otherwise) {
        return failure ? otherwise : text(failure.error(), where, otherwise);
    }
};

} // namespace kv
