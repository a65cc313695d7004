// The background sound task's automatic print of a newly arrived web order, filled in with the
// online-order service and the printers.
#pragma once

namespace kv {

// Installs the task's order lookup and print. Idempotent.
void installBackgroundOrderPrinting();

} // namespace kv
