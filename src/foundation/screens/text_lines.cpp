/*
 * Lays the text out with QTextLayout, records which characters each line took, then cuts those
 * ranges from the text. Only when lines were dropped is the last kept one shortened for an
 * ellipsis.
 */
#include "foundation/screens/text_lines.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

namespace {

QString stripBreaks(QString line) {
    while (!line.isEmpty() && (line.back() == QChar::LineSeparator || line.back().isSpace()))
        line.chop(1);
    return line;
}

} // namespace

QStringList TextLines::elide(const QString& text, const QFont& font, qreal width, int maxLines,
                             Qt::LayoutDirection direction) {
    QString flowing = text;
    // QTextLayout breaks at LineSeparator, not at a newline; the one-for-one swap keeps positions
    // unchanged.
    flowing.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(flowing, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    struct Span {
        int start;
        int length;
    };
    QList<Span> spans;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax<qreal>(1, width));
        spans.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();

    QStringList lines;
    const int kept = qMin<int>(spans.size(), maxLines);
    for (int i = 0; i < kept; ++i)
        lines.append(stripBreaks(flowing.mid(spans[i].start, spans[i].length)));
    // A limit of zero keeps no line, so there is none to carry the ellipsis.
    if (spans.size() <= maxLines || lines.isEmpty()) return lines;

    const QFontMetricsF metrics(font);
    const QString ellipsis(QChar(0x2026));
    QString last = lines.back();
    while (!last.isEmpty() && metrics.horizontalAdvance(last + ellipsis) > width) {
        last.chop(1);
        // Chopping the low half of a surrogate pair would leave a broken character, so its high
        // half goes too.
        if (!last.isEmpty() && last.back().isHighSurrogate()) last.chop(1);
    }
    lines.back() = stripBreaks(last) + ellipsis;
    return lines;
}
