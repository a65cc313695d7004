/*
 * Draws text as a PNG of fixed width and turns such pictures into 1-bit rows as wide as the paper.
 * textToImageBytes lays out and paints the text; imageRowBitmap then trims the picture to its
 * inked columns, shrinks it if it is too wide and places it again by the alignment it is given.
 * The trim drops the side margins of the PNG, so the second alignment decides the place on paper.
 * The string helpers pick one language out of texts joined by a hyphen.
 */
#include "printing/ticket_image.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPainter>
#include <QTextLayout>

#include <utility>

namespace kv {

namespace {

constexpr int kTicketImageFontPixels = 25;

struct FontFace {
    const char* family;
    const char* file; // where Debian's fonts-noto-core puts it
};

// Latin first, so digits and Latin letters keep one look; each script face fills in the glyphs of
// its own script.
constexpr FontFace kFaces[] = {
    {"Noto Sans", "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"},
    {"Noto Sans Arabic", "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf"},
    {"Noto Sans Devanagari", "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf"},
    {"Noto Sans Gujarati", "/usr/share/fonts/truetype/noto/NotoSansGujarati-Regular.ttf"},
};

// The system's font configuration normally knows the faces; a machine without it (or with the
// fonts outside its folders) still gets them from Debian's files.
void loadFaces() {
    // The static makes the check run once per process, on first use rather than at start-up,
    // because QFontDatabase needs the QGuiApplication to exist.
    static const bool loaded = [] {
        for (const FontFace& face : kFaces) {
            if (!QFontDatabase::hasFamily(QString::fromLatin1(face.family)))
                QFontDatabase::addApplicationFont(QString::fromLatin1(face.file));
        }
        return true;
    }();
    Q_UNUSED(loaded);
}

enum class Side { Left, Centre, Right };

// Every word but "start" and "center" means right, an empty one included.
Side sideOf(const QString& align) {
    if (align == QLatin1String("start")) return Side::Left;
    if (align == QLatin1String("center")) return Side::Centre;
    return Side::Right;
}

// A fully transparent pixel has grey value 0, the same as black, so the alpha test is what keeps
// the background from counting as ink.
bool isInk(QRgb pixel) {
    return qAlpha(pixel) >= 128 && qGray(pixel) < 128;
}

// The first and the last column holding ink, or none.
std::optional<std::pair<int, int>> inkColumns(const QImage& image) {
    // Both start outside the picture, so the first ink pixel sets both; last still at -1 means
    // there was none.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        // The cast needs 32-bit pixels, so callers convert the picture first.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (isInk(row[x])) {
                first = qMin(first, x);
                last = qMax(last, x);
            }
        }
    }
    if (last < 0) return std::nullopt;
    return std::pair{first, last};
}

} // namespace

// Keeps one entry per text: "Tea - Chai" gives "Tea", and a text without " - " stays whole.
QStringList extractEnglishDetails(const QStringList& texts) {
    QStringList parts;
    parts.reserve(texts.size());
    for (const QString& text : texts)
        parts.append(text.section(QStringLiteral(" - "), 0, 0));
    return parts;
}

// Texts without a hyphen are skipped, so positions need not match those in the input.
QStringList extractArabicDetails(const QStringList& texts) {
    QStringList parts;
    for (const QString& text : texts) {
        if (auto part = secondLanguagePart(text)) parts.append(*part);
    }
    return parts;
}

// Takes what lies between the first and second hyphen, with or without spaces around them: "Tea -
// Chai - Hot" gives "Chai". Nothing after the hyphen gives an empty string, not none.
std::optional<QString> secondLanguagePart(const QString& text) {
    if (!hasSecondLanguagePart(text)) return std::nullopt;
    return text.section(QLatin1Char('-'), 1, 1).trimmed();
}

bool hasSecondLanguagePart(const QString& text) {
    return text.contains(QLatin1Char('-'));
}

QFont ticketImageFont() {
    loadFaces();
    QStringList families;
    for (const FontFace& face : kFaces)
        families.append(QString::fromLatin1(face.family));
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(kTicketImageFontPixels);
    return font;
}

QByteArray textToImageBytes(const QString& text, const QString& align) {
    QTextOption option;
    // With the direction fixed and AlignAbsolute set below, left and right keep their sides for
    // Arabic text too.
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    switch (sideOf(align)) {
    case Side::Left:
        option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        break;
    case Side::Centre:
        option.setAlignment(Qt::AlignHCenter);
        break;
    case Side::Right:
        option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        break;
    }

    QTextLayout layout(text, ticketImageFont());
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    qreal height = 0;
    layout.beginLayout();
    // QTextLayout doesn't stack lines itself, so each is placed at the summed height of those
    // before it. createLine returns an invalid line once the text is used up.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(kTicketImageWidth);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();

    // At least one pixel high, as a QImage without height is null and can't be painted on.
    QImage image(kTicketImageWidth, qMax(1, int(height)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is saved.
        QPainter painter(&image);
        painter.setPen(Qt::black);
        layout.draw(&painter, QPointF(0, 0));
    }

    QByteArray png;
    QBuffer buffer(&png);
    // A failure gives empty bytes, which imageRowBitmap turns into a null image.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return {};
    return png;
}

QImage imageRowBitmap(const QByteArray& png, const QString& align, int paperDots) {
    return imageRowBitmap(QImage::fromData(png, "PNG"), align, paperDots);
}

QImage imageRowBitmap(const QImage& picture, const QString& align, int paperDots) {
    if (picture.isNull() || paperDots <= 0) return {};
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);

    QImage row(paperDots, source.height(), QImage::Format_Mono);
    // Index 0 is white and 1 is black, so fill(0) blanks the row and setting a pixel to 1 prints a
    // dot.
    row.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    row.fill(0);
    const auto columns = inkColumns(source);
    // A picture without ink still gives a blank row of its full height.
    if (!columns) return row;

    // Both columns are inclusive, hence the + 1: columns 40 to 139 are 100 wide. The height is not
    // trimmed.
    QImage ink =
        source.copy(columns->first, 0, columns->second - columns->first + 1, source.height());
    if (ink.width() > paperDots) {
        // Scaled from the grey edges of the glyphs rather than from their 1-bit dots, so thin
        // strokes survive.
        ink = ink.scaled(paperDots, qMax(1, ink.height() * paperDots / ink.width()),
                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_ARGB32);
        // The height changed with the width, so the row is made anew: ink of 600 by 50 on 384 dots
        // becomes 384 by 32.
        row = QImage(paperDots, ink.height(), QImage::Format_Mono);
        row.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        row.fill(0);
    }

    // Never negative, since the ink now fits the paper. Ink 100 wide on 384 dots starts at 142
    // when centred and at 284 on the right.
    int left = 0;
    switch (sideOf(align)) {
    case Side::Left:
        break;
    case Side::Centre:
        left = (paperDots - ink.width()) / 2;
        break;
    case Side::Right:
        left = paperDots - ink.width();
        break;
    }
    for (int y = 0; y < ink.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
        for (int x = 0; x < ink.width(); ++x) {
            if (isInk(line[x])) row.setPixel(left + x, y, 1);
        }
    }
    return row;
}

} // namespace kv
