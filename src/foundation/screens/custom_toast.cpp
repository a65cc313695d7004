/*
 * Turns each kind of report into a request and queues it on the overlay found for the context, or
 * on the platform toast of the messenger window, without waiting for it to show.
 */
#include "foundation/screens/custom_toast.h"

#include "foundation/screens/kit_window.h"
#include "foundation/screens/platform_toast.h"
#include "foundation/screens/toast_overlay.h"

namespace {

void enqueue(QWidget* context, ToastRequest request) {
    // Without an overlay for this context the message is dropped silently, and the caller is not
    // told.
    if (ToastOverlay* messenger = ToastOverlay::of(context)) messenger->enqueue(request);
}

} // namespace

void CustomToast::showCustomToast(QWidget* context, const QString& message) const {
    enqueue(context, {ToastKind::Success, message, 0});
}

void CustomToast::showFailedCustomToast(QWidget* context, const QString& message) const {
    enqueue(context, {ToastKind::Failure, message, 0});
}

void CustomToast::showToast(const QString& message) const {
    // Passes a null context, since this toast is not tied to the caller's widget.
    if (PlatformToast* toast = PlatformToast::of(KitWindow::messengerWindow(nullptr)))
        toast->enqueue(message);
}

void CustomToast::showBanner(QWidget* context, const QString& message, int durationMs,
                             bool centred) {
    enqueue(context, {ToastKind::Banner, message, durationMs, centred});
}
