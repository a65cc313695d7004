// Where a print operation tells the cashier what went wrong with the printers.
#pragma once

#include <QString>

namespace kv {

// Print operations raise no error for printer problems; they hand them to one of these, which the
// screens fill with toasts and the printer-error dialog and tests fill with a recorder.
class PrintReporter {
public:
    virtual ~PrintReporter() = default;

    // No printer is set up at all: the failure toast "No Printer Found!".
    virtual void noPrinterFound() = 0;
    // At least one printer failed; only the last one is named.
    virtual void printerFailed(const QString& lastPrinterId) = 0;
    // The ordinary toast, with the message as given ("Error : ..." from the callers).
    virtual void toast(const QString& message) = 0;
    // The failure toast: a print that could not be built (an order value of the wrong kind).
    virtual void failedToast(const QString& message) = 0;
};

} // namespace kv
