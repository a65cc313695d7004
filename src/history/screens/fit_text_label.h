// One line of text that shrinks its type to fit the width it is given, down to a smallest size,
// and is cut with an ellipsis only when even that size is too wide (the menu's fitting, with a
// font of the caller's and a contents margin). Its natural size is the text
// at its full size, so a layout gives it room when there is room.
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

namespace kv {

struct FittedText;

class FitTextLabel : public QWidget {
    Q_OBJECT
public:
    explicit FitTextLabel(const QString& text = QString(), QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    // The full-size type; the widget's own font is what it is drawn with at its present width.
    QFont baseFont() const { return m_baseFont; }
    void setBaseFont(const QFont& font);
    // The smallest pixel size the type shrinks to (8 unless set).
    int minimumPixelSize() const { return m_minimumPixelSize; }
    void setMinimumPixelSize(int pixelSize);
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }
    // Invalid: the palette's text colour.
    void setColor(const QColor& color);

    // The type and the text as drawn at a width: what a test or a caller measuring rows reads.
    QFont fittedFont(int width) const;
    QString shownText(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refit();
    FittedText fittedAt(int width) const;

    QString m_text;
    QFont m_baseFont;
    int m_minimumPixelSize = 8;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    QColor m_color;
};

} // namespace kv
