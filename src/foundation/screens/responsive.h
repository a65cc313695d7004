// Layout choice shared by every page and dialog: the phone layout below 600 logical pixels of
// width.
#pragma once

#include <QSizeF>

class QWidget;

class Responsive {
public:
    static constexpr int phoneWidthLimit = 600;
    static bool isMobileWidth(int logicalWidth) { return logicalWidth < phoneWidthLimit; }
    // 599.9 is a phone; a width that is not a number is not (NaN compares false).
    static bool isMobileWidth(double logicalWidth) { return logicalWidth < phoneWidthLimit; }
    // Decides by the width of the widget's top-level window (the whole screen when it has none).
    static bool isMobile(const QWidget* context);
    // The size the layout rule measures: the top-level window's, else the primary screen's; what
    // SizeConfig::init takes.
    static QSizeF screenSize(const QWidget* context);
};
