// Waiting for a dialog or page route to leave the stack, and the result it left with.
#pragma once

#include "foundation/async_task.h"

#include <QVariant>

namespace kv {

class Route;

// The result the route closed with; an empty value when it was dismissed, taken down with its
// window, or when there is no route at all.
QCoro::Task<QVariant> awaitRouteResult(Route* route);

} // namespace kv
