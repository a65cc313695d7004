/*
 * Keeps the hooks in function-local statics, built empty on first use, so setters and readers
 * share the same objects.
 */
#include "foundation/screens/shared_hooks.h"

#include <utility>

namespace kv {
namespace {

std::function<void()>& clearCartHook() {
    static std::function<void()> hook;
    return hook;
}

SharedHooks::PrinterStatus& printerStatusHook() {
    static SharedHooks::PrinterStatus hook;
    return hook;
}

} // namespace

void SharedHooks::setClearCart(std::function<void()> clear) {
    clearCartHook() = std::move(clear);
}

void SharedHooks::clearCart() {
    // Calling an empty std::function throws, so the check makes this do nothing until a hook is
    // installed.
    if (clearCartHook()) clearCartHook()();
}

void SharedHooks::setPrinterStatus(PrinterStatus status) {
    printerStatusHook() = std::move(status);
}

const SharedHooks::PrinterStatus& SharedHooks::printerStatus() {
    return printerStatusHook();
}

void SharedHooks::reset() {
    clearCartHook() = nullptr;
    printerStatusHook() = PrinterStatus{};
}

} // namespace kv
