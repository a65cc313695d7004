// Builds the ESC/POS bytes of one ticket for one paper width: rows, lines, images and endings.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <QMetaType>
#include <utility>

class QImage;

namespace kv {

enum class PaperWidth { Mm80, Mm58 };

enum class TicketAlign { Left, Centre, Right };

// How a column or text line prints; width and height are character magnifications (1 to 8).
struct TicketStyle {
    bool bold = false;
    TicketAlign align = TicketAlign::Left;
    int height = 1;
    int width = 1;

    friend bool operator==(const TicketStyle&, const TicketStyle&) = default;
};

inline constexpr TicketStyle PlainStyle{false, TicketAlign::Left, 1, 1};
inline constexpr TicketStyle LabelStyle{true, TicketAlign::Left, 1, 1};
inline constexpr TicketStyle HeadingStyle{true, TicketAlign::Centre, 1, 1};
inline constexpr TicketStyle CentredPlainStyle{false, TicketAlign::Centre, 1, 1};
inline constexpr TicketStyle AmountStyle{true, TicketAlign::Right, 1, 1};
inline constexpr TicketStyle BigIdStyle{true, TicketAlign::Centre, 2, 3};
inline constexpr TicketStyle WideCentreStyle{true, TicketAlign::Centre, 1, 2};
inline constexpr TicketStyle WideLabelStyle{true, TicketAlign::Left, 1, 2};
inline constexpr TicketStyle PlainAmountStyle{false, TicketAlign::Right, 1, 1};

// One column of a row: its share of the line in twelfths, 1 to 12; the widths of a row add up
// to 12. A spacer is a column with the empty text.
struct TicketColumn {
    QString text;
    int width = 1;
    TicketStyle style = PlainStyle;
};

// The most rows one raster command (GS v 0) can carry: its height is 16 bits.
inline constexpr int kMaxRasterBandDots = 65535;

class EscPosBuilder {
public:
    explicit EscPosBuilder(PaperWidth paper);

    PaperWidth paper() const { return m_paper; }
    // Characters of the normal font on one line: 48 on 80 mm, 32 on 58 mm.
    int lineChars() const;
    // Printable dots across the paper: 558 on 80 mm, 372 on 58 mm.
    int lineDots() const;

    // Initialises the printer and selects the Latin-1 code table and font A; plain style again.
    void reset();
    // One printed line of columns; a text wider than its column goes on under itself on further
    // lines of the same layout, the other columns blank there.
    void row(const QList<TicketColumn>& columns);
    // One full-width text, placed by the style's alignment.
    void textLine(const QString& text, const TicketStyle& style = PlainStyle);
    void horizontalRule();
    void emptyLines(int count);
    void cut();
    void drawerKick();
    void feed();
    void beep();
    // The picture in black and white, placed by the alignment, shrunk to the paper when wider;
    // sent as raster bands of at most kMaxRasterBandDots rows, so any height prints whole.
    void imageRow(const QImage& image, TicketAlign align = TicketAlign::Centre);

    const QByteArray& bytes() const { return m_bytes; }
    // The bytes built since the last take, leaving the builder empty but still knowing the
    // printer's styles: a connection can be written row by row from one builder.
    QByteArray takeBytes() { return std::exchange(m_bytes, QByteArray()); }

private:
    void applyAlign(TicketAlign align);
    void applyBold(bool bold);
    void applySize(int width, int height);
    void applyStyle(const TicketStyle& style);

    PaperWidth m_paper;
    QByteArray m_bytes;
    // What the printer is set to now, so that a command is only sent when it changes.
    TicketAlign m_align = TicketAlign::Left;
    bool m_bold = false;
    int m_sizeWidth = 1;
    int m_sizeHeight = 1;
};

} // namespace kv

Q_DECLARE_METATYPE(kv::PaperWidth)
