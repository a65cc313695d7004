// The usage-analytics client: off unless its token is set; the application records no events of its
// own.
#pragma once

namespace kv {

class UsageAnalytics {
public:
    // Reads the token setting; an empty one leaves analytics off. With a token, automatic event
    // tracking is on and tracking is not opted out. Safe to call at every root set-up.
    static void start();
    static bool isOn();
    static bool trackAutomaticEvents() { return true; }
    static bool optOutTrackingDefault() { return false; }
    static int startCount();

    static void resetForTests();
};

} // namespace kv
