#include "foundation/memory_tuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kv {

void tuneMemoryAllocator() {
#if defined(__GLIBC__)
    // Freed small nodes go back to the heap at once, where their neighbours join them.
    mallopt(M_MXFAST, 0);
    // Heaps grow 16 MB of address space at a time; pages are taken only when used.
    mallopt(M_TOP_PAD, 16 << 20);
#endif
}

} // namespace kv
