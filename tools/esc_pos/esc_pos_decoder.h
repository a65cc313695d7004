// Reads ticket bytes back into printed lines and printer actions, so ticket tests compare what the
// paper shows instead of raw bytes, and any byte outside the agreed command set fails them.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace kvtest {

struct EscPosStyle {
    enum class Align { Left, Centre, Right };
    bool bold = false;
    int width = 1;  // character width multiplier
    int height = 1; // character height multiplier
    Align align = Align::Left;

    bool operator==(const EscPosStyle&) const = default;
    // "[B W2H2 C]" or, plain, "[- W1H1 L]".
    QString text() const;
};

// A run of text printed in one style.
struct EscPosSegment {
    EscPosStyle style;
    QString text;
};

// One thing the printer does: print a line, or one of the markers.
struct EscPosItem {
    enum class Kind { Line, Reset, Cut, Kick, Feed, Beep, Image };
    Kind kind = Kind::Line;
    qsizetype offset = 0; // where its bytes begin

    // Line: the style at the start of the line (an empty line has no segments) and its segments.
    EscPosStyle lineStyle;
    QList<EscPosSegment> segments;

    // Image: size in dots (the width is a whole number of bytes), the alignment in force and the
    // raster rows, 1 bit a dot, most significant bit first, 1 = black.
    int imageWidth = 0;
    int imageHeight = 0;
    EscPosStyle::Align imageAlign = EscPosStyle::Align::Left;
    QByteArray imageBits;

    QString lineText() const; // the segments' texts joined, without styles
    bool dot(int x, int y) const;
};

struct EscPosDecoded {
    QList<EscPosItem> items;
    // Empty when every byte was understood; otherwise decoding stopped at `errorOffset`.
    QString error;
    qsizetype errorOffset = -1;

    bool ok() const { return error.isEmpty(); }
    // The printed lines alone, without markers.
    QList<EscPosItem> lines() const;
    // The stable text form, one line per item, ending with "<error at N: ...>" after a failure:
    //   [B W2H2 C] TOTAL|[- W1H1 C] Rs. 250.00
    //   <cut>
    //   <image 560x40 centre> ink 8,2 540x35 dots 5120 sha1 0a1b2c3d4e5f
    QString text() const;
};

// Decodes the bytes a ticket builder produced.
EscPosDecoded decodeEscPos(const QByteArray& bytes);

// The image's dots as rows of '#' and '.', for a failure message that shows what was printed.
QString escPosImageArt(const EscPosItem& image);

} // namespace kvtest
