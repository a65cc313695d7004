/*
 * Stores the latest screen size and a derived block: a width of 1000 gives 40.
 */
#include "foundation/size_config.h"

std::optional<double> SizeConfig::screenWidth;
std::optional<double> SizeConfig::screenHeight;
std::optional<double> SizeConfig::blockSize;

void SizeConfig::init(QSizeF screenSize) {
    screenWidth = screenSize.width();
    screenHeight = screenSize.height();
    blockSize = screenSize.width() / 25.0;
}
