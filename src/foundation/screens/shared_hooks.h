// What the foundation's shared screens need of state objects in areas built on top of theirs,
// filled in by the application.
#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>

namespace kv {

// The log-out confirmation empties the order cart; the owner footer shows whether printers are
// saved. Both state objects live in higher areas, so the application installs these at start
// (beside the shared pages). Until then the cart is left alone and no printer reads as saved.
class SharedHooks {
public:
    struct PrinterStatus {
        // Loads the saved printer list if no page has yet.
        std::function<void()> fetchPrinterList;
        std::function<bool()> printersSaved;
        // Calls back, in the receiver's lifetime, whenever the saved printers change.
        std::function<QMetaObject::Connection(QObject* receiver, std::function<void()> changed)>
            onChanged;
    };

    static void setClearCart(std::function<void()> clear);
    static void clearCart();

    static void setPrinterStatus(PrinterStatus status);
    static const PrinterStatus& printerStatus();

    // Forgets both (tests).
    static void reset();
};

} // namespace kv
