// The typefaces of the interface kit: Noto Sans (Debian fonts-noto-core) in place of Poppins.
#pragma once

#include <QFont>

class KitFonts {
public:
    // The brand typeface of toasts, buttons and empty states, with the Arabic, Devanagari and
    // Gujarati faces of the same family behind it so every language renders.
    static QFont poppins(int pixelSize, int weight = 400);
    // Makes the same family the application's default, so the theme's text style matches.
    static void install();
};
