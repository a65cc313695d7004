// The window sizes and the two layouts, desktop and phone, that every sign-up page test opens its
// pages in; both fixtures of this folder take them from here so the tests agree on them.
#pragma once

#include "support/owner_page_run.h"

#include <QMetaType>
#include <QSize>

namespace signuptest {

inline constexpr QSize phoneSize{400, 800};
inline constexpr QSize desktopSize = kvtest::OwnerPageRun::desktopSize;

enum class Layout { Desktop, Phone };

} // namespace signuptest

Q_DECLARE_METATYPE(signuptest::Layout)
