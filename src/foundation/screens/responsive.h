// Layout choice shared by every page and dialog: the phone layout below 600 logical pixels of width.
#pragma once

class QWidget;

class Responsive {
public:
    static constexpr int phoneWidthLimit = 600;
    static bool isMobileWidth(int logicalWidth) { return logicalWidth < phoneWidthLimit; }
    // Decides by the width of the widget's top-level window (the whole screen when it has none).
    static bool isMobile(const QWidget* context);
};
