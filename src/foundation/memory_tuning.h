// The allocator settings the application runs with, set once at the start of the process.
#pragma once

namespace kv {

// The stored menu and the settled orders are trees of hundreds of thousands of small nodes,
// built when the boxes open (on several threads for a large box) and let go of whole when a
// new menu replaces the old one. The C library's defaults suit neither: its fast bins make
// every later large request sweep the freed nodes together again, and its per-thread heaps grow
// in small steps, each a change of the process's mappings that stalls the other threads. Call
// first thing in main, before any thread starts; without the GNU C library it does nothing.
void tuneMemoryAllocator();

} // namespace kv
