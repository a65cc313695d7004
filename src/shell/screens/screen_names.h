// The names under which the navigator keeps the pages that the home page and the dashboard open.
#pragma once

#include <QString>

namespace kv::screen_names {

inline QString ordering() {
    return QStringLiteral("OrderingPage");
}
inline QString printerSetting() {
    return QStringLiteral("PrinterSettingPage");
}

} // namespace kv::screen_names
