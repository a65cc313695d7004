// What the checkout tests write in a preference column for a preference that was never set, so
// a table row can say "leave it unset" and read "it stayed unset" with the same text.
#pragma once

#include <QString>

namespace preftest {

inline const QString unset = QStringLiteral("<unset>");

} // namespace preftest
