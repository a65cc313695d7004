// Second-language ticket text: the splits of bilingual menu texts, the drawing of a text the
// printer's character tables cannot print, and the 1-bit bitmap of its image row.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv {

// The primary-language part of each text: what comes before its first " - ", or the whole text.
// One entry per text.
QStringList extractEnglishDetails(const QStringList& texts);
// The second-language parts of the texts that have one (see `secondLanguagePart`), in order. Texts
// without a hyphen contribute nothing, so the result need not line up with `texts`.
QStringList extractArabicDetails(const QStringList& texts);

// The second-language part of one text: the text between its first and its second hyphen (or its
// end), trimmed; none when the text has no hyphen. A text without one gets no image row.
std::optional<QString> secondLanguagePart(const QString& text);
bool hasSecondLanguagePart(const QString& text);

// The width every text image is drawn at, on either paper.
inline constexpr int kTicketImageWidth = 550;
// Dots a raster row may use: 80 mm and 58 mm paper.
inline constexpr int kPaperDots80mm = 558;
inline constexpr int kPaperDots58mm = 372;

// The font text images are drawn in: 25 px, Noto Sans first, then the Noto faces of Arabic,
// Devanagari and Gujarati for the glyphs it lacks. Needs a QGuiApplication.
QFont ticketImageFont();

// Draws `text` in black on a transparent 550-px-wide picture, one or more lines high (a long text
// wraps), and returns it as PNG. align "start" puts the lines at the left, "center" centres them,
// any other value puts them at the right. Empty when drawing or encoding failed.
QByteArray textToImageBytes(const QString& text, const QString& align);

// The image row of `png` for paper `paperDots` wide: 1 bit a dot (opaque dark = black, transparent
// = white), as wide as the paper and as high as the picture, its ink columns cropped and placed at
// the left, the centre or the right as `align` says ("start", "center", other), and scaled down
// to the paper's width only when the ink is wider. A picture without ink gives blank paper of its
// height; bytes that are no image give a null image.
QImage imageRowBitmap(const QByteArray& png, const QString& align, int paperDots);
// The same for a picture already decoded.
QImage imageRowBitmap(const QImage& picture, const QString& align, int paperDots);

} // namespace kv
