// What a tap on an open KOT's card does to the order being taken: which orders reopen on the
// order screen, which are only remembered, and the selections and preferences that go with it.
#pragma once

#include <nlohmann/json.hpp>

namespace kv {

class MenuScreenProvider;

// The pages of the ordering body, as the menu state's selected option numbers them.
enum class OrderingView : int { Menu = 1, OrderHistory = 2, Tables = 3 };
// The menu state's selected option set to that page.
void selectOrderingView(MenuScreenProvider& hub, OrderingView view);

class KotReopen {
public:
    enum class Outcome {
        // A settled order other than a delivery: the tap changes nothing.
        Ignored,
        // A settled delivery: its order and KOT become the selected ones, nothing opens.
        Remembered,
        // An order not settled ("isSettled" missing, null or false): selected and opened on the
        // order screen.
        Reopened,
    };

    static Outcome outcomeFor(const nlohmann::ordered_json& entry);
    // Writes what the outcome asks for: the selected order and KOT, and for a reopened order the
    // order type, the table of a dine-in order and (on the desktop, where the order screen is
    // one page of the ordering body) the menu page. The screen opens the pages itself.
    static Outcome reopen(const nlohmann::ordered_json& entry, MenuScreenProvider& hub, bool phone);
};

} // namespace kv
