// Gives the sign-up logic its screens: the busy dialog and what a sign-up request shows.
#pragma once

class QWidget;

namespace kv {

// Called once at start (the application's page set-up; tests that show sign-up pages).
void installSignupScreens();

} // namespace kv
