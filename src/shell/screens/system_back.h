// Pages that answer the system back gesture (Escape on a desktop machine) in their own way: the
// phone roots' exit question, the sign-in pages, the phone stock frame.
#pragma once

#include <functional>

class QWidget;

namespace kv {

class SystemBack {
public:
    // Runs onBack in place of the navigator's own back action whenever that action reaches the
    // page's route (the top route: a dialog or sheet above the page takes the key itself).
    static void install(QWidget* page, std::function<void()> onBack);
    // Whether the page's route is the top route of its navigator.
    static bool isTopRoute(const QWidget* page);
};

} // namespace kv
