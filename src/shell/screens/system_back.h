// The system back gesture of the phone pages, which a desktop machine gives as the Escape key.
#pragma once

#include <functional>

class QWidget;

namespace kv {

class SystemBack {
public:
    // Runs onBack when Escape is pressed in the page's window while the page is shown and its
    // route is the top route of its navigator (a dialog or sheet above it keeps the key).
    // Pages under another page are hidden, so only the top page hears the key.
    static void install(QWidget* page, std::function<void()> onBack);
    // Whether the page's route is the top route of its navigator.
    static bool isTopRoute(const QWidget* page);
};

} // namespace kv
