// What the order history's state object asks of the screens: the day picker of the settled-order
// list and the failure toast of its download.
#pragma once

namespace kv {

// Installs the kit's calendar as the day picker and the failure toast over the picking screen.
// The application calls it once, before the history's state object is first used.
void installHistoryScreenHooks();

} // namespace kv
