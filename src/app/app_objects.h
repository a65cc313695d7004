// The table of the twenty application-wide state objects, in the order the application registers
// them.
#pragma once

namespace kv {

class AppRegistry;

// Registers every object without making any: each is made at its first lookup.
void registerApplicationObjects(AppRegistry& registry);

} // namespace kv
