// Tells the state objects that serve one shop that the signed-in shop has changed.
#pragma once

#include <functional>

namespace kv {

// Some application-wide state objects read the stored "shopId" once, when they are made, and
// keep it. A sign-in to another shop in the same run must hand them the new one, or their
// requests (a new category, say) would still go to the shop signed in before. Those objects live
// in areas above the sign-in's, so the application installs what the hand-over does.
class ShopHandOver {
public:
    static void install(std::function<void()> handOver);
    // After a sign-in has stored its shop id; does nothing until installed.
    static void run();
    // Forgets it (tests).
    static void reset() { install({}); }
};

} // namespace kv
