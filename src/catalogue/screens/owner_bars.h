// The owner pages' top bars: the desktop header (logo, the "Sync" mark, "Admin") and the phone
// app bar (a leading control, then the person picture and "Admin").
#pragma once

#include <QString>

class QWidget;

namespace kv {

class OwnerBars {
public:
    // The desktop header with a 1-pixel line below it. "Sync" and "Admin" are marks: nothing in
    // the bar reacts to a tap. Object names, for prefix "staff": the bar "staffHeaderBar" (or
    // barName when given), "staffLogo", "staffSyncMark" with "staffSyncLabel", "staffAdminMark"
    // with "staffAdminLabel".
    static QWidget* desktopHeader(const QString& prefix, const QString& barName = QString());

    // The phone app bar named barName: leading (may be null) at the start, the person picture
    // and the "Admin" label named adminLabelName at the end; a 1-pixel line below when asked.
    static QWidget* phoneAppBar(const QString& barName, QWidget* leading,
                                const QString& adminLabelName, bool lineBelow = true);
};

} // namespace kv
