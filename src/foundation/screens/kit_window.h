// Finds the window a kit overlay belongs to, from the widget that asked for it.
#pragma once

class QWidget;

class KitWindow {
public:
    // The application window under a dialog: toasts outlive the dialog that reported them.
    static QWidget* messengerWindow(QWidget* context);
    // The top-level window of the context itself: routes open over the window the user works in.
    static QWidget* hostWindow(QWidget* context);
    // Without a context: the active window, else the first visible top-level one.
    static QWidget* fallbackWindow();
};
