// The phone window every reports and inventory page test opens its phone layouts in, one value
// for the folder so the phone snapshots of both stay the same size.
#pragma once

#include <QSize>

namespace reportsizes {

inline constexpr QSize phoneSize{400, 800};

} // namespace reportsizes
