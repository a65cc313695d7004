// The exit confirmation the phone layout's root pages show for the system back gesture.
#pragma once

#include <QPointer>

#include <functional>

class QWidget;

namespace kv {

class Route;

// "Confirm Exit?": "No" or a dismissal keeps the page; "Yes" ends the application with exit code
// 0 through the quit hook, at once, closing nothing first.
class ExitDialogM {
public:
    using QuitHook = std::function<void(int exitCode)>;

    // Opens the dialog over the context's page and returns its route (null outside a navigator).
    static Route* show(QWidget* context);

    // The back gesture of a root page: opens the dialog, or, while the dialog that page opened is
    // up, dismisses it (a dismissal counts as "No"). Keep `open` with the page.
    static void onSystemBack(QWidget* page, QPointer<Route>& open);

    // Tests swap the hook so the process keeps running; the product's ends the event loop.
    static void setQuitHook(QuitHook hook);
    static void resetQuitHook();
};

} // namespace kv
