#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/app_lifetime_table.h"

#include <QApplication>
#include <QHash>
#include <QStringList>

namespace {

QStringList families() {
    return {QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans Arabic"),
            QStringLiteral("Noto Sans Devanagari"), QStringLiteral("Noto Sans Gujarati")};
}

// One font per size and weight while the application runs: a copy shares the font's data, so
// every widget and painter of that size finds its metrics and glyphs resolved already. Emptied
// when the application object goes, so no font outlives the font system.
QHash<quint64, QFont>& fontCache() {
    return kv::appLifetimeTable<struct FontsBySizeAndWeight, quint64, QFont>();
}

} // namespace

QFont KitFonts::poppins(int pixelSize, int weight) {
    QHash<quint64, QFont>& fonts = fontCache();
    const quint64 key = (quint64(quint32(pixelSize)) << 32) | quint32(weight);
    auto found = fonts.constFind(key);
    if (found != fonts.constEnd()) return *found;
    QFont font;
    font.setFamilies(families());
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return *fonts.insert(key, font);
}

void KitFonts::install() {
    QFont font = QApplication::font();
    font.setFamilies(families());
    font.setPixelSize(14);
    QApplication::setFont(font);
}
