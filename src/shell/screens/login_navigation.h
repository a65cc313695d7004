// The sign-ins' alerts, toasts and home pages on the window of the page that started them.
#pragma once

#include "shell/login_view.h"

#include <memory>

class QWidget;

namespace kv {

// The view of one sign-in started from `context`: alerts over that page (over its window once
// the page has gone), toasts on its window, and the home of the role pushed on its navigator
// as the only page, in the layout of the window at that moment (pages from SharedPages).
std::unique_ptr<LoginView> makeLoginView(QWidget* context);

// Makes makeLoginView the view of every LoginProvider created from now on. Idempotent; the
// application calls it at start-up, before the first provider is made.
void installLoginNavigation();

} // namespace kv
