/*
 * Decodes a ticket's ESC/POS bytes into a list of items, which are text lines with styled segments
 * or printer actions, and renders such items as text. Decoder moves one offset through the bytes;
 * each step handles a text byte, a line feed or a whole command, and either changes the current
 * style or adds to the items. Decoding is strict: the first byte or argument it does not accept
 * records an error with its offset and ends the run, while the items found so far stay in the
 * result. EscPosDecoded::text then writes the items out in order, with pictures reduced to a
 * summary, and escPosImageArt draws a picture dot by dot.
 */
#include "esc_pos/esc_pos_decoder.h"

#include <QCryptographicHash>
#include <QStringList>

namespace kvtest {

namespace {

constexpr char kEsc = 0x1B;
constexpr char kGs = 0x1D;
constexpr char kLf = 0x0A;

QString hexByte(unsigned char byte) {
    return QStringLiteral("0x%1").arg(byte, 2, 16, QLatin1Char('0'));
}

QString alignName(EscPosStyle::Align align) {
    switch (align) {
    case EscPosStyle::Align::Left:
        return QStringLiteral("left");
    case EscPosStyle::Align::Centre:
        return QStringLiteral("centre");
    case EscPosStyle::Align::Right:
        return QStringLiteral("right");
    }
    return {};
}

// The current offset stays at the start of a byte or command until that has been accepted. A
// handler must therefore either move the offset or call fail, or run would loop for ever. The
// bytes are held by reference and must outlive the decoder.
class Decoder {
public:
    explicit Decoder(const QByteArray& bytes) : m_bytes(bytes) {}

    EscPosDecoded run() {
        while (m_at < m_bytes.size() && m_result.ok())
            step();
        // The open line is not added to the items, and the error points at its first byte rather
        // than at the end of the data.
        if (m_result.ok() && m_lineStarted)
            fail(m_lineOffset, QStringLiteral("text at the end is not ended by a line feed"));
        return m_result;
    }

private:
    void step() {
        const unsigned char byte = static_cast<unsigned char>(m_bytes[m_at]);
        if (byte == kLf) {
            endLine();
            ++m_at;
        } else if (byte == static_cast<unsigned char>(kEsc)) {
            escCommand();
        } else if (byte == static_cast<unsigned char>(kGs)) {
            gsCommand();
        } else if ((byte >= 0x20 && byte <= 0x7E) || byte >= 0xA0) {
            // Printable ASCII and the upper Latin-1 range are text. Other control bytes, such as a
            // carriage return or 0x80 to 0x9F, are refused.
            text(byte);
            ++m_at;
        } else {
            fail(m_at, QStringLiteral("byte %1 outside a command").arg(hexByte(byte)));
        }
    }

    // True when the bytes at the current offset are exactly `command`.
    bool startsWith(const QByteArray& command) const {
        // Near the end mid returns fewer bytes, which compare unequal, so no separate bounds check
        // is needed.
        return m_bytes.mid(m_at, command.size()) == command;
    }

    // The argument byte at `index` after the current offset, or -1 past the end.
    int argument(qsizetype index) const {
        // -1 lies outside the byte range, so callers can tell a missing argument from a 0.
        return m_at + index < m_bytes.size() ? static_cast<unsigned char>(m_bytes[m_at + index])
                                             : -1;
    }

    void escCommand() {
        const int name = argument(1);
        if (name < 0) return fail(m_at, QStringLiteral("stray ESC at the end"));
        // Read before the command is known; for a command without arguments it may belong to what
        // follows, or be -1.
        const int value = argument(2);
        switch (name) {
        case '@':
            if (!marker(EscPosItem::Kind::Reset)) return;
            m_style = EscPosStyle();
            // The reset may come with a fixed ESC t and ESC M after it. The eight bytes are taken
            // as one reset, because those two commands on their own are unknown here. The length
            // is passed explicitly since the sequence ends in a zero byte, which would otherwise
            // be cut off.
            m_at += startsWith(QByteArray("\x1B@\x1Bt\x10\x1BM\x00", 8)) ? 8 : 2;
            return;
        case 'E':
            // Bold may change inside a line; the next text byte then opens a new segment.
            if (value != 0 && value != 1) return badArgument(QStringLiteral("ESC E"), value);
            m_style.bold = value == 1;
            m_at += 3;
            return;
        case 'a':
            // The range check also keeps the cast below within the three alignments.
            if (value < 0 || value > 2) return badArgument(QStringLiteral("ESC a"), value);
            // The printer takes an alignment only at the start of a line.
            if (m_lineStarted) return fail(m_at, QStringLiteral("ESC a inside a line"));
            m_style.align = static_cast<EscPosStyle::Align>(value);
            m_at += 3;
            return;
        case 'd':
            if (value != 1) return badArgument(QStringLiteral("ESC d"), value);
            if (!marker(EscPosItem::Kind::Feed)) return;
            m_at += 3;
            return;
        case 'p':
            // A mismatch with fewer than five bytes left is reported as truncated, otherwise as a
            // different kick command.
            if (!startsWith(QByteArray("\x1Bp030")))
                return fail(m_at, m_bytes.size() - m_at < 5
                                      ? QStringLiteral("truncated ESC p")
                                      : QStringLiteral("ESC p other than ESC p 0 3 0"));
            if (!marker(EscPosItem::Kind::Kick)) return;
            m_at += 5;
            return;
        case 'B':
            // The B is written as \x42 because it is itself a hex digit: "\x1BB" would be read as
            // one escape.
            if (!startsWith(QByteArray("\x1B\x42\x03\x09")))
                return fail(m_at, m_bytes.size() - m_at < 4
                                      ? QStringLiteral("truncated ESC B")
                                      : QStringLiteral("ESC B other than ESC B 3 9"));
            if (!marker(EscPosItem::Kind::Beep)) return;
            m_at += 4;
            return;
        default:
            return fail(m_at, QStringLiteral("unknown command ESC %1").arg(hexByte(name)));
        }
    }

    void gsCommand() {
        const int name = argument(1);
        if (name < 0) return fail(m_at, QStringLiteral("stray GS at the end"));
        const int value = argument(2);
        switch (name) {
        case '!': {
            // Bits 3 and 7 must be clear, so both factors stay within 1 to 8. For example, 0x10
            // gives width 2 and height 1.
            if (value < 0 || (value & 0x88) != 0) return badArgument(QStringLiteral("GS !"), value);
            m_style.width = (value >> 4) + 1;
            m_style.height = (value & 0x0F) + 1;
            m_at += 3;
            return;
        }
        case 'V':
            // 48 is the character '0'; the other cut modes are refused.
            if (value != 48) return badArgument(QStringLiteral("GS V"), value);
            if (!marker(EscPosItem::Kind::Cut)) return;
            m_at += 3;
            return;
        case 'v':
            return image();
        default:
            return fail(m_at, QStringLiteral("unknown command GS %1").arg(hexByte(name)));
        }
    }

    void image() {
        // Once eight bytes are known to be there, none of the argument calls below can return -1,
        // which would spoil the shifted sums.
        if (m_bytes.size() - m_at < 8) return fail(m_at, QStringLiteral("truncated GS v 0 header"));
        if (argument(2) != '0' || (argument(3) != 0 && argument(3) != '0'))
            return fail(m_at, QStringLiteral("GS v other than GS v 0 in normal mode"));
        // The low byte comes first: 0x30 0x00 is 48 bytes a row, or 384 dots.
        const int xBytes = argument(4) | (argument(5) << 8);
        const int yDots = argument(6) | (argument(7) << 8);
        // Widened before multiplying, since 65535 x 65535 does not fit in a 32-bit int.
        const qsizetype size = qsizetype(xBytes) * yDots;
        const qsizetype available = m_bytes.size() - m_at - 8;
        if (available < size)
            return fail(
                m_at,
                QStringLiteral("truncated image: %1 data bytes of %2").arg(available).arg(size));
        if (!marker(EscPosItem::Kind::Image)) return;
        // The item marker has just appended; it is there only because marker returned true.
        EscPosItem& item = m_result.items.last();
        item.imageWidth = xBytes * 8;
        item.imageHeight = yDots;
        item.imageAlign = m_style.align;
        item.imageBits = m_bytes.mid(m_at + 8, size);
        m_at += 8 + size;
    }

    void badArgument(const QString& command, int value) {
        // A negative value comes from argument() and means the data ended before the argument.
        if (value < 0) return fail(m_at, QStringLiteral("truncated %1").arg(command));
        fail(m_at, QStringLiteral("%1 with %2").arg(command, hexByte(value)));
    }

    void text(unsigned char byte) {
        if (!m_lineStarted) {
            m_lineStarted = true;
            m_lineOffset = m_at;
            m_line = EscPosItem();
            m_line.offset = m_at;
            // The line keeps the style at its first byte; later changes show only in its segments.
            m_line.lineStyle = m_style;
        }
        // Segments are split by comparing styles when text arrives, so switching bold on and off
        // again with no text between adds nothing.
        if (m_line.segments.isEmpty() || !(m_line.segments.last().style == m_style))
            m_line.segments.append({m_style, QString()});
        m_line.segments.last().text.append(
            QChar(char16_t(byte))); // Latin-1 is the first page of Unicode
    }

    void endLine() {
        // A line feed with no text before it still yields a line, with a style but no segments.
        // Its kind is not set, here or for lines with text, so Line has to remain the default of
        // EscPosItem.
        if (!m_lineStarted) {
            EscPosItem empty;
            empty.offset = m_at;
            empty.lineStyle = m_style;
            m_result.items.append(empty);
            return;
        }
        m_result.items.append(m_line);
        m_lineStarted = false;
    }

    // Each printer action comes between lines; one inside a line would lose or split its text.
    bool marker(EscPosItem::Kind kind) {
        // On false the error is already recorded, and the caller must return without moving the
        // offset.
        if (m_lineStarted) {
            fail(m_at,
                 QStringLiteral("command inside a line: its text is not ended by a line feed"));
            return false;
        }
        EscPosItem item;
        item.kind = kind;
        item.offset = m_at;
        m_result.items.append(item);
        return true;
    }

    void fail(qsizetype offset, const QString& message) {
        // The first error is kept; a later one never replaces it.
        if (!m_result.ok()) return;
        m_result.error = message;
        m_result.errorOffset = offset;
    }

    const QByteArray& m_bytes;
    qsizetype m_at = 0;
    EscPosStyle m_style;
    bool m_lineStarted = false;
    qsizetype m_lineOffset = 0;
    EscPosItem m_line;
    EscPosDecoded m_result;
};

QString imageSummary(const EscPosItem& image) {
    // The box starts inside out, so the first inked dot sets all four edges. Dots at (3,2) and
    // (10,5) give "ink 3,2 8x4 dots 2".
    int left = image.imageWidth, top = image.imageHeight, right = -1, bottom = -1, dots = 0;
    for (int y = 0; y < image.imageHeight; ++y) {
        for (int x = 0; x < image.imageWidth; ++x) {
            if (!image.dot(x, y)) continue;
            ++dots;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    // The size is hashed along with the bits, because pictures of 8x2 and 16x1 dots both hold two
    // bytes and could otherwise get the same hash.
    QByteArray hashed = QByteArray::number(image.imageWidth) + 'x' +
                        QByteArray::number(image.imageHeight) + ':' + image.imageBits;
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(hashed, QCryptographicHash::Sha1).toHex().left(12));
    const QString head = QStringLiteral("<image %1x%2 %3>")
                             .arg(image.imageWidth)
                             .arg(image.imageHeight)
                             .arg(alignName(image.imageAlign));
    // Without a dot the edges still have their starting values, so no box is printed.
    if (dots == 0) return head + QStringLiteral(" blank");
    return head + QStringLiteral(" ink %1,%2 %3x%4 dots %5 sha1 %6")
                      .arg(left)
                      .arg(top)
                      .arg(right - left + 1)
                      .arg(bottom - top + 1)
                      .arg(dots)
                      .arg(hash);
}

} // namespace

QString EscPosStyle::text() const {
    const QChar alignLetter = align == Align::Left     ? QLatin1Char('L')
                              : align == Align::Centre ? QLatin1Char('C')
                                                       : QLatin1Char('R');
    // Bold, double width and centred reads "[B W2H1 C]".
    return QStringLiteral("[%1 W%2H%3 %4]")
        .arg(bold ? QStringLiteral("B") : QStringLiteral("-"))
        .arg(width)
        .arg(height)
        .arg(alignLetter);
}

QString EscPosItem::lineText() const {
    QString all;
    for (const EscPosSegment& segment : segments)
        all += segment.text;
    return all;
}

bool EscPosItem::dot(int x, int y) const {
    if (x < 0 || y < 0 || x >= imageWidth || y >= imageHeight) return false;
    // Rows are whole bytes with the leftmost dot in the highest bit. At width 16, dot (10,1) is in
    // byte 1 * 2 + 1 = 3, at bit 7 - 2 = 5.
    const auto byte = static_cast<unsigned char>(imageBits[y * (imageWidth / 8) + x / 8]);
    return (byte >> (7 - x % 8)) & 1;
}

QList<EscPosItem> EscPosDecoded::lines() const {
    QList<EscPosItem> result;
    for (const EscPosItem& item : items) {
        if (item.kind == EscPosItem::Kind::Line) result.append(item);
    }
    return result;
}

QString EscPosDecoded::text() const {
    QStringList out;
    for (const EscPosItem& item : items) {
        switch (item.kind) {
        case EscPosItem::Kind::Line: {
            // An empty line shows its style alone, so its size and alignment still count when
            // texts are compared.
            if (item.segments.isEmpty()) {
                out.append(item.lineStyle.text());
                break;
            }
            QStringList parts;
            for (const EscPosSegment& segment : item.segments)
                parts.append(segment.style.text() + QLatin1Char(' ') + segment.text);
            out.append(parts.join(QLatin1Char('|')));
            break;
        }
        case EscPosItem::Kind::Reset:
            out.append(QStringLiteral("<reset>"));
            break;
        case EscPosItem::Kind::Cut:
            out.append(QStringLiteral("<cut>"));
            break;
        case EscPosItem::Kind::Kick:
            out.append(QStringLiteral("<kick>"));
            break;
        case EscPosItem::Kind::Feed:
            out.append(QStringLiteral("<feed>"));
            break;
        case EscPosItem::Kind::Beep:
            out.append(QStringLiteral("<beep>"));
            break;
        case EscPosItem::Kind::Image:
            out.append(imageSummary(item));
            break;
        }
    }
    // The error comes last, after the items decoded before it.
    if (!ok()) out.append(QStringLiteral("<error at %1: %2>").arg(errorOffset).arg(error));
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

EscPosDecoded decodeEscPos(const QByteArray& bytes) {
    // The temporary decoder lives until the result has been returned, so its reference to the
    // bytes stays valid.
    return Decoder(bytes).run();
}

QString escPosImageArt(const EscPosItem& image) {
    QStringList rows;
    for (int y = 0; y < image.imageHeight; ++y) {
        QString row;
        for (int x = 0; x < image.imageWidth; ++x)
            row.append(image.dot(x, y) ? QLatin1Char('#') : QLatin1Char('.'));
        rows.append(row);
    }
    // Rows are joined without a final line feed, and a picture of height 0 gives an empty string.
    return rows.join(QLatin1Char('\n'));
}

} // namespace kvtest
