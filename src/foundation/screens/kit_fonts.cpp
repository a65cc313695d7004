#include "foundation/screens/kit_fonts.h"

#include <QApplication>
#include <QStringList>

namespace {

QStringList families() {
    return {QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans Arabic"),
            QStringLiteral("Noto Sans Devanagari"), QStringLiteral("Noto Sans Gujarati")};
}

} // namespace

QFont KitFonts::poppins(int pixelSize, int weight) {
    QFont font;
    font.setFamilies(families());
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

void KitFonts::install() {
    QFont font = QApplication::font();
    font.setFamilies(families());
    font.setPixelSize(14);
    QApplication::setFont(font);
}
