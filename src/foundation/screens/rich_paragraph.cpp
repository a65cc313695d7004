/*
 * Lays the runs out in one QTextDocument, which serves both measuring and painting. The size hints
 * and heightForWidth() go through layOut(), which sets the document's width, so the document keeps
 * whichever width was asked for last.
 */
#include "foundation/screens/rich_paragraph.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>

namespace kv {

RichParagraph::RichParagraph(const QList<Run>& runs, const QFont& font, int preferredWidth,
                             Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), m_preferredWidth(preferredWidth), m_alignment(alignment) {
    m_document.setDocumentMargin(0);
    m_document.setDefaultFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(alignment);
    m_document.setDefaultTextOption(option);
    // Inserted as plain runs, so a server's version text can carry no markup and its blanks stay.
    QTextCursor cursor(&m_document);
    for (const Run& run : runs) {
        QTextCharFormat format;
        format.setForeground(run.color);
        cursor.insertText(run.text, format);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a parent layout would not ask for the height that belongs to a given
    // width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QColor RichParagraph::colorAt(int position) const {
    QTextCursor cursor(&m_document);
    // A cursor reports the format of the character before it, hence the +1: with runs "ab" and
    // "c", position 2 moves the cursor to 3 and reads the colour of "c".
    cursor.setPosition(position + 1);
    return cursor.charFormat().foreground().color();
}

void RichParagraph::layOut(int width) const {
    // Setting the width lays the text out again, so an unchanged width is skipped.
    if (!qFuzzyCompare(m_document.textWidth(), qreal(width))) m_document.setTextWidth(width);
}

int RichParagraph::heightForWidth(int width) const {
    layOut(width);
    // Rounded up, so a height of 33.2 gives 34 and the last line is not cut.
    return qCeil(m_document.size().height());
}

QSize RichParagraph::sizeHint() const {
    return {m_preferredWidth, heightForWidth(m_preferredWidth)};
}

QSize RichParagraph::minimumSizeHint() const {
    const int width = qMin(m_preferredWidth, 120);
    return {width, heightForWidth(width)};
}

void RichParagraph::paintEvent(QPaintEvent*) {
    // A size query may have left the document at another width.
    layOut(width());
    QPainter painter(this);
    QAbstractTextDocumentLayout::PaintContext context;
    m_document.documentLayout()->draw(&painter, context);
}

} // namespace kv
