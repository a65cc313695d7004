// Hands the shared screens of the foundation the pages they open: role choice, owner home,
// cashier home and the root.
#pragma once

namespace kv {

// The shared pages and the shared screens' hooks. Idempotent; start-up calls it before the first
// root is made.
void installAppPages();

} // namespace kv
