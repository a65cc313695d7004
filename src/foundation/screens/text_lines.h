// Breaks a text into the lines a width allows and cuts it at a line limit with an ellipsis.
#pragma once

#include <QFont>
#include <QStringList>

class TextLines {
public:
    // Hard line breaks count as lines. When the text needs more than maxLines, the last kept line
    // ends with "…" (shortened until it fits), so the reader sees that text is missing.
    static QStringList elide(const QString& text, const QFont& font, qreal width, int maxLines,
                             Qt::LayoutDirection direction = Qt::LeftToRight);
};
