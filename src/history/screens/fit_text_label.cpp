#include "history/screens/fit_text_label.h"

#include "menu/screens/menu_text.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace kv {
namespace {

int fitTextPixelSize(const QFont& font) {
    if (font.pixelSize() > 0) return font.pixelSize();
    // A point-sized font: its pixel size on this widget's screen, as the metrics see it.
    return std::max(1, QFontMetrics(font).height() * 3 / 4);
}

QFont fitTextWithPixelSize(QFont font, int pixelSize) {
    font.setPixelSize(std::max(1, pixelSize));
    return font;
}

} // namespace

FitTextLabel::FitTextLabel(const QString& text, QWidget* parent)
    : QWidget(parent), m_text(text), m_baseFont(font()) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Screen readers and tests read what it says.
    setAccessibleName(text);
}

void FitTextLabel::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    refit();
}

void FitTextLabel::setBaseFont(const QFont& font) {
    m_baseFont = font;
    updateGeometry();
    refit();
}

void FitTextLabel::setMinimumPixelSize(int pixelSize) {
    m_minimumPixelSize = std::max(1, pixelSize);
    refit();
}

void FitTextLabel::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void FitTextLabel::setColor(const QColor& color) {
    m_color = color;
    update();
}

QFont FitTextLabel::fittedFont(int width) const {
    return fittedAt(width).font;
}

QString FitTextLabel::shownText(int width) const {
    return fittedAt(width).lines.value(0);
}

// The menu's fitting, on one line: the same shrinking and cutting as the menu's own labels.
FittedText FitTextLabel::fittedAt(int width) const {
    const int full = fitTextPixelSize(m_baseFont);
    return MenuText::fit(m_text, m_baseFont, full, std::min(full, m_minimumPixelSize), width, 1,
                         layoutDirection());
}

QSize FitTextLabel::sizeHint() const {
    const QFontMetrics metrics(fitTextWithPixelSize(m_baseFont, fitTextPixelSize(m_baseFont)));
    const QMargins margins = contentsMargins();
    return {metrics.horizontalAdvance(m_text) + 2 + margins.left() + margins.right(),
            metrics.height() + margins.top() + margins.bottom()};
}

QSize FitTextLabel::minimumSizeHint() const {
    // It may be squeezed to nothing: that is what the shrinking is for.
    return {0, sizeHint().height()};
}

void FitTextLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refit();
}

void FitTextLabel::refit() {
    setFont(fittedFont(contentsRect().width()));
    update();
}

void FitTextLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.setFont(font());
    painter.setPen(m_color.isValid() ? m_color : palette().color(foregroundRole()));
    painter.drawText(
        area, int(QStyle::visualAlignment(layoutDirection(), m_alignment)) | Qt::TextSingleLine,
        shownText(area.width()));
}

} // namespace kv
