// How screens report outcomes: the success and failure toasts, the validation banner, the short
// toast.
#pragma once

#include <QString>

class QWidget;

// Made afresh where a toast is shown; holds nothing. Every call returns at once: the toast shows
// when the ones before it on the same window have gone.
class CustomToast {
public:
    CustomToast() = default;

    // One second, green, at most two lines.
    void showCustomToast(QWidget* context, const QString& message) const;
    // Two seconds, red, at most two lines.
    void showFailedCustomToast(QWidget* context, const QString& message) const;
    // The short system-style toast over the active window; no context needed.
    void showToast(const QString& message) const;

    // The red banner of the checkout forms, floating at the window's foot: two seconds unless a
    // caller gives another time; the message may be centred.
    static void showBanner(QWidget* context, const QString& message, int durationMs = 2000,
                           bool centred = false);
};
