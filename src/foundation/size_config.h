// Screen metrics shared by the report pages and the picture chooser, refreshed at each of their
// builds.
#pragma once

#include <QSizeF>

#include <optional>

// Process-wide values, empty until the first init; every init overwrites all three.
class SizeConfig {
public:
    static std::optional<double> screenWidth;
    static std::optional<double> screenHeight;
    // screenWidth / 25.
    static std::optional<double> blockSize;

    // Screens pass Responsive::screenSize(this), the same size the layout rule reads.
    static void init(QSizeF screenSize);
};
