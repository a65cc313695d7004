// Whether an e-mail address is still free for a new shop, asked of the first back end.
#pragma once

#include "foundation/async_task.h"

#include <QString>

namespace kv {

// True when the answer's "message" contains "Available" (so written). A status other than 200
// gives a message without it, and a request that cannot be sent answers false too: the address is
// then treated as already registered.
QCoro::Task<bool> checkEmailAvailability(QString email);

} // namespace kv
