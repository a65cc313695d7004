// The settle dialogs' artwork as button icons, drawn sharp at the screen's pixel ratio.
#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

namespace kv {

class SettleIcon {
public:
    // resourcePath as ":/assets/settle_kot.svg"; an unreadable picture gives an empty icon.
    static QIcon icon(const QString& resourcePath, QSize size);
};

} // namespace kv
