// Text helpers of the menu tiles: text shrunk to fit a few lines, and one-line rows cut with "…".
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace kv {

struct FittedText {
    QFont font;
    QStringList lines; // at most the allowed lines; the last ends with "…" when text is missing
};

class MenuText {
public:
    // Where a text of any language starts and ends in the widget's reading direction: menu texts
    // in English stay right-aligned in an Arabic screen, and Arabic ones left-aligned in English.
    static Qt::Alignment startOf(Qt::LayoutDirection direction);
    static Qt::Alignment endOf(Qt::LayoutDirection direction);
    // Leading, trailing or centred, made absolute for that direction.
    static Qt::Alignment resolve(Qt::Alignment alignment, Qt::LayoutDirection direction);

    // The largest pixel size from maxPixelSize down to minPixelSize at which the whole text fits
    // the width in maxLines lines; at minPixelSize what does not fit is cut with "…".
    static FittedText fit(const QString& text, QFont font, int maxPixelSize, int minPixelSize,
                          qreal width, int maxLines, Qt::LayoutDirection direction);
    // Draws the lines top-down from the rectangle's top, each aligned as asked (leading,
    // centred or trailing, mirrored in right-to-left).
    static void paintLines(QPainter& painter, const FittedText& text, const QRectF& box,
                           Qt::Alignment alignment, const QColor& color,
                           Qt::LayoutDirection direction);
    static qreal linesHeight(const FittedText& text);
    // The shop's currency as prices show it; empty when none is set.
    static QString currency();
};

// A label whose text sits at the start, the end or the centre of the reading direction, whatever
// the language of the text; it follows a later change of direction.
class MenuLabel : public QLabel {
    Q_OBJECT
public:
    explicit MenuLabel(const QString& text = QString(), QWidget* parent = nullptr,
                       Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter);
    void setMenuAlignment(Qt::Alignment alignment);

protected:
    void changeEvent(QEvent* event) override;

private:
    Qt::Alignment m_alignment;
};

// A MenuLabel in the kit's Poppins face at `pixelSize` and `weight`, in `color`.
MenuLabel* styledMenuLabel(const QString& text, int pixelSize, int weight, const QColor& color);

// A one-line label that cuts its text with "…" at its width; the full text stays its tooltip
// only when the caller sets one, and is always its accessible name.
class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);
    QString text() const { return m_text; }
    // What a person sees now: the text or its cut form.
    QString displayedText() const;
    void setText(const QString& text);
    void setColor(const QColor& color);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_color;
};

// Text that shrinks (down to a floor) to fit a number of lines, cut with "…" below the floor.
class FittingLabel : public QWidget {
    Q_OBJECT
public:
    FittingLabel(int maxPixelSize, int minPixelSize, int maxLines, QWidget* parent = nullptr);
    QString text() const { return m_text; }
    void setText(const QString& text);
    void setAlignment(Qt::Alignment alignment);
    void setColor(const QColor& color);
    void setWeight(int weight);
    // The lines and size drawn at the current width.
    FittedText fitted() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    FittedText fittedAt(qreal width) const;

    QString m_text;
    int m_maxPixelSize;
    int m_minPixelSize;
    int m_maxLines;
    int m_weight = 400;
    Qt::Alignment m_alignment = Qt::AlignLeading;
    QColor m_color;
};

} // namespace kv
