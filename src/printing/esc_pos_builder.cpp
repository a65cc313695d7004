#include "printing/esc_pos_builder.h"

#include "printing/ticket_text.h"

#include <QImage>

#include <algorithm>

namespace kv {

namespace {

constexpr char ESC = 0x1B;
constexpr char GS = 0x1D;
constexpr char LF = 0x0A;
constexpr int gridUnits = 12;

char alignCode(TicketAlign align) {
    switch (align) {
    case TicketAlign::Left:
        return 0;
    case TicketAlign::Centre:
        return 1;
    case TicketAlign::Right:
        return 2;
    }
    return 0;
}

// The text of one column cut into the pieces that fit its width, one per printed line.
QList<QByteArray> columnPieces(const QString& text, int capacity) {
    QList<QByteArray> pieces;
    for (const QByteArray& segment : ticketBytes(text).split(LF)) {
        if (segment.isEmpty()) pieces.append(segment);
        for (qsizetype at = 0; at < segment.size(); at += capacity)
            pieces.append(segment.mid(at, capacity));
    }
    return pieces;
}

} // namespace

EscPosBuilder::EscPosBuilder(PaperWidth paper) : m_paper(paper) {}

int EscPosBuilder::lineChars() const {
    return m_paper == PaperWidth::Mm80 ? 48 : 32;
}

int EscPosBuilder::lineDots() const {
    return m_paper == PaperWidth::Mm80 ? 558 : 372;
}

void EscPosBuilder::reset() {
    // ESC @, code table 16 (Windows-1252, Latin-1 in its printable range), font A.
    m_bytes.append("\x1B\x40\x1B\x74\x10\x1B\x4D\x00", 8);
    m_align = TicketAlign::Left;
    m_bold = false;
    m_sizeWidth = 1;
    m_sizeHeight = 1;
}

void EscPosBuilder::applyAlign(TicketAlign align) {
    if (align == m_align) return;
    m_bytes.append(ESC).append('a').append(alignCode(align));
    m_align = align;
}

void EscPosBuilder::applyBold(bool bold) {
    if (bold == m_bold) return;
    m_bytes.append(ESC).append('E').append(bold ? '\x01' : '\x00');
    m_bold = bold;
}

void EscPosBuilder::applySize(int width, int height) {
    width = std::clamp(width, 1, 8);
    height = std::clamp(height, 1, 8);
    if (width == m_sizeWidth && height == m_sizeHeight) return;
    m_bytes.append(GS).append('!').append(static_cast<char>((width - 1) << 4 | (height - 1)));
    m_sizeWidth = width;
    m_sizeHeight = height;
}

void EscPosBuilder::applyStyle(const TicketStyle& style) {
    applyBold(style.bold);
    applySize(style.width, style.height);
}

void EscPosBuilder::row(const QList<TicketColumn>& columns) {
    struct Placed {
        const TicketColumn* column;
        int positions; // normal-font character positions the column spans
        int capacity;  // characters of its own size that fit
        QList<QByteArray> pieces;
    };
    QList<Placed> placed;
    int unitsBefore = 0;
    int lines = 1;
    for (const TicketColumn& column : columns) {
        const int unitsAfter = unitsBefore + column.width;
        const int positions =
            unitsAfter * lineChars() / gridUnits - unitsBefore * lineChars() / gridUnits;
        const int magnified = std::clamp(column.style.width, 1, 8);
        // A column narrower than one magnified character still prints one per line, so its text
        // is never lost; the line then runs over by the difference.
        const int capacity = std::max(1, positions / magnified);
        placed.append({&column, positions, capacity, columnPieces(column.text, capacity)});
        lines = std::max(lines, int(placed.last().pieces.size()));
        unitsBefore = unitsAfter;
    }
    Q_ASSERT(unitsBefore == gridUnits);

    for (int line = 0; line < lines; ++line) {
        applyAlign(TicketAlign::Left);
        for (const Placed& p : placed) {
            applyStyle(p.column->style);
            const QByteArray piece = line < p.pieces.size() ? p.pieces[line] : QByteArray();
            const int blanks = p.capacity - int(piece.size());
            int before = 0;
            if (p.column->style.align == TicketAlign::Centre) before = blanks / 2;
            if (p.column->style.align == TicketAlign::Right) before = blanks;
            m_bytes.append(QByteArray(before, ' '))
                .append(piece)
                .append(QByteArray(blanks - before, ' '));
            // Magnified characters may leave a position or two of the column; normal blanks fill
            // them so the next column starts where the grid puts it.
            const int rest = p.positions - p.capacity * m_sizeWidth;
            if (rest > 0) {
                applySize(1, m_sizeHeight);
                m_bytes.append(QByteArray(rest, ' '));
            }
        }
        m_bytes.append(LF);
    }
}

void EscPosBuilder::textLine(const QString& text, const TicketStyle& style) {
    applyAlign(style.align);
    applyStyle(style);
    m_bytes.append(ticketBytes(text)).append(LF);
}

void EscPosBuilder::horizontalRule() {
    textLine(QString(lineChars(), u'-'));
}

void EscPosBuilder::emptyLines(int count) {
    m_bytes.append(QByteArray(std::max(0, count), LF));
}

void EscPosBuilder::cut() {
    m_bytes.append("\n\n\n\n\n\x1D\x56\x30", 8);
}

void EscPosBuilder::drawerKick() {
    m_bytes.append("\x1B\x70\x30\x33\x30", 5);
}

void EscPosBuilder::feed() {
    m_bytes.append("\x1B\x64\x01", 3);
}

void EscPosBuilder::beep() {
    m_bytes.append("\x1B\x42\x03\x09", 4);
}

void EscPosBuilder::imageRow(const QImage& image, TicketAlign align) {
    if (image.isNull()) return;
    QImage picture = image;
    if (picture.width() > lineDots()) {
        const int height =
            std::max(1, int((qint64(picture.height()) * lineDots() + picture.width() / 2) /
                            picture.width()));
        picture =
            picture.scaled(lineDots(), height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    const int widthBytes = (picture.width() + 7) / 8;
    const int height = picture.height();
    applyAlign(align);
    // GS v 0 carries its height in 16 bits: a taller picture goes out as bands, each a command of
    // its own, or the height would wrap and the printer would take the rest of the dots for
    // commands. Rows are judged a slice at a time, so a very long picture is never held whole in
    // 32 bits a dot.
    constexpr int kSliceRows = 1024;
    for (int bandTop = 0; bandTop < height; bandTop += kMaxRasterBandDots) {
        const int bandRows = std::min(kMaxRasterBandDots, height - bandTop);
        m_bytes.append(GS).append('v').append('0').append('\x00');
        m_bytes.append(char(widthBytes & 0xFF)).append(char(widthBytes >> 8));
        m_bytes.append(char(bandRows & 0xFF)).append(char(bandRows >> 8));
        for (int sliceTop = bandTop; sliceTop < bandTop + bandRows; sliceTop += kSliceRows) {
            const int sliceRows = std::min(kSliceRows, bandTop + bandRows - sliceTop);
            // Straight (not premultiplied) alpha, so a half-transparent dark pixel is judged by
            // its colour.
            const QImage slice = picture.copy(0, sliceTop, picture.width(), sliceRows)
                                     .convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < sliceRows; ++y) {
                const auto* pixels = reinterpret_cast<const QRgb*>(slice.constScanLine(y));
                QByteArray dots(widthBytes, '\x00');
                for (int x = 0; x < slice.width(); ++x) {
                    const QRgb pixel = pixels[x];
                    if (qAlpha(pixel) >= 128 && qGray(pixel) < 128)
                        dots[x / 8] = char(dots[x / 8] | (0x80 >> (x % 8)));
                }
                m_bytes.append(dots);
            }
        }
    }
}

} // namespace kv
