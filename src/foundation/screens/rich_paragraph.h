// A paragraph of coloured runs that wraps at word boundaries, and inside a word that is wider than
// a line (a file path).
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QTextDocument>
#include <QWidget>

namespace kv {

class RichParagraph : public QWidget {
    Q_OBJECT
public:
    struct Run {
        QString text;
        QColor color;
    };

    RichParagraph(const QList<Run>& runs, const QFont& font, int preferredWidth,
                  Qt::Alignment alignment = Qt::AlignLeading, QWidget* parent = nullptr);

    // The text as a person reads it: the runs joined, blanks kept as they are.
    QString plainText() const { return m_document.toPlainText(); }
    // The colour the run holding that character position is drawn in.
    QColor colorAt(int position) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void layOut(int width) const;

    mutable QTextDocument m_document;
    int m_preferredWidth;
    Qt::Alignment m_alignment;
};

} // namespace kv
