/*
 * Turns logical alignments into absolute ones, finds a font size at which a text fits a few lines,
 * and paints the result. MenuLabel and FittingLabel keep the logical alignment they were given and
 * resolve it against their layout direction, so a resolved value must not be stored in its place.
 * FittingLabel sends both its height calculation and its painting through the same fit, which
 * keeps the room it asks for in step with what it draws. ElidedLabel keeps the full text and cuts
 * it afresh for the current width.
 */
#include "menu/screens/menu_text.h"

#include "foundation/app_pref.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/text_lines.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <cmath>

namespace kv {
namespace {

// Lines the text needs at a width when wrapped at word boundaries (long words broken).
int linesNeeded(const QString& text, const QFont& font, qreal width) {
    int count = 0;
    const QStringList paragraphs = text.split(u'\n');
    for (const QString& paragraph : paragraphs) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int here = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++here;
        }
        layout.endLayout();
        // An empty paragraph still takes a row: "A", a blank line and "B" count as 3, and an empty
        // text as 1.
        count += qMax(1, here);
    }
    return count;
}

} // namespace

Qt::Alignment MenuText::startOf(Qt::LayoutDirection direction) {
    // AlignAbsolute stops Qt from swapping left and right once more in a right-to-left widget.
    return (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
}

Qt::Alignment MenuText::endOf(Qt::LayoutDirection direction) {
    return (direction == Qt::RightToLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute;
}

// Expects logical flags, since an AlignAbsolute in the input is dropped. Resolving twice flips the
// side in right-to-left: trailing becomes AlignLeft, which a second pass reads as leading and
// turns into AlignRight. Justified or missing horizontal flags fall back to the start.
Qt::Alignment MenuText::resolve(Qt::Alignment alignment, Qt::LayoutDirection direction) {
    const Qt::Alignment vertical = alignment & Qt::AlignVertical_Mask;
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter) return Qt::AlignHCenter | vertical;
    if (horizontal & Qt::AlignTrailing) return endOf(direction) | vertical;
    return startOf(direction) | vertical;
}

MenuLabel::MenuLabel(const QString& text, QWidget* parent, Qt::Alignment alignment)
    : QLabel(text, parent), m_alignment(alignment) {
    // QLabel holds the resolved flags, while m_alignment keeps the logical ones for the next
    // change of direction.
    setAlignment(MenuText::resolve(m_alignment, layoutDirection()));
}

void MenuLabel::setMenuAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    setAlignment(MenuText::resolve(m_alignment, layoutDirection()));
}

MenuLabel* styledMenuLabel(const QString& text, int pixelSize, int weight, const QColor& color) {
    // Created without a parent, so the caller owns it until a layout or a parent takes it.
    auto* label = new MenuLabel(text);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

void MenuLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // Resolves from m_alignment, because alignment() returns flags already tied to the old
    // direction.
    if (event->type() == QEvent::LayoutDirectionChange)
        setAlignment(MenuText::resolve(m_alignment, layoutDirection()));
}

FittedText MenuText::fit(const QString& text, QFont font, int maxPixelSize, int minPixelSize,
                         qreal width, int maxLines, Qt::LayoutDirection direction) {
    FittedText out;
    // A widget can have no width yet; one pixel keeps wrapping and cutting on a positive value.
    if (width <= 0) width = 1;
    // Steps down one pixel at a time, so 16 to 12 tries at most five sizes. The smallest is
    // accepted without measuring, as nothing below it is allowed. If the maximum lies below the
    // minimum, the loop does not run and the font keeps the size it came with.
    for (int size = maxPixelSize; size >= minPixelSize; --size) {
        font.setPixelSize(size);
        if (size == minPixelSize || linesNeeded(text, font, width) <= maxLines) break;
    }
    out.font = font;
    out.lines = TextLines::elide(text, font, width, maxLines, direction);
    return out;
}

qreal MenuText::linesHeight(const FittedText& text) {
    // No lines still count as one, so an empty text keeps a row's height. paintLines advances by
    // the same line spacing: two lines at 21 take 42 in both.
    return QFontMetricsF(text.font).lineSpacing() * qMax<qsizetype>(1, text.lines.size());
}

void MenuText::paintLines(QPainter& painter, const FittedText& text, const QRectF& box,
                          Qt::Alignment alignment, const QColor& color,
                          Qt::LayoutDirection direction) {
    painter.save();
    painter.setFont(text.font);
    painter.setPen(color);
    const qreal step = QFontMetricsF(text.font).lineSpacing();
    qreal y = box.top();
    const Qt::Alignment horizontal =
        MenuText::resolve(alignment & Qt::AlignHorizontal_Mask, direction);
    // Only the box's top, left and width are used, so rows go on past its bottom when there are
    // more than it can hold.
    for (const QString& line : text.lines) {
        const QRectF row(box.left(), y, box.width(), step);
        painter.drawText(row, int(horizontal | Qt::AlignVCenter), line);
        y += step;
    }
    painter.restore();
}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {
    // Ignored lets a layout make the label narrower than its text, which is then cut; the height
    // stays at one line.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    KitAccessible::setText(this, text);
}

void ElidedLabel::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    KitAccessible::setText(this, text);
    updateGeometry();
    update();
}

void ElidedLabel::setColor(const QColor& color) {
    m_color = color;
    update();
}

QString ElidedLabel::displayedText() const {
    return fontMetrics().elidedText(m_text, Qt::ElideRight, width());
}

QSize ElidedLabel::sizeHint() const {
    // The text's real width rounded up: its whole-pixel advance can fall short of it, and a
    // label given no more than that would cut its last letters however much room there is.
    return {qCeil(QFontMetricsF(font()).horizontalAdvance(m_text)), fontMetrics().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, fontMetrics().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Until setColor gives a valid colour, the palette's text colour is used.
    painter.setPen(m_color.isValid() ? m_color : palette().color(QPalette::WindowText));
    painter.drawText(rect(), int(MenuText::startOf(layoutDirection()) | Qt::AlignVCenter),
                     displayedText());
}

FittingLabel::FittingLabel(int maxPixelSize, int minPixelSize, int maxLines, QWidget* parent)
    : QWidget(parent), m_maxPixelSize(maxPixelSize), m_minPixelSize(minPixelSize),
      m_maxLines(maxLines) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // A narrower label may need more rows or a smaller font, so its height has to be worked out
    // per width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void FittingLabel::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    KitAccessible::setText(this, text);
    updateGeometry();
    update();
}

void FittingLabel::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void FittingLabel::setColor(const QColor& color) {
    m_color = color;
    update();
}

void FittingLabel::setWeight(int weight) {
    m_weight = weight;
    // Weight changes how wide the letters run, so the fitted size and the wanted height can change
    // with it; alignment and colour only need a repaint.
    updateGeometry();
    update();
}

FittedText FittingLabel::fittedAt(qreal width) const {
    QFont base = KitFonts::poppins(m_maxPixelSize, m_weight);
    return MenuText::fit(m_text, base, m_maxPixelSize, m_minPixelSize, width, m_maxLines,
                         layoutDirection());
}

FittedText FittingLabel::fitted() const {
    return fittedAt(width());
}

int FittingLabel::heightForWidth(int width) const {
    return int(std::ceil(MenuText::linesHeight(fittedAt(width))));
}

QSize FittingLabel::sizeHint() const {
    const QFont font = KitFonts::poppins(m_maxPixelSize, m_weight);
    const int natural = int(std::ceil(QFontMetricsF(font).horizontalAdvance(m_text))) + 2;
    // The wanted width stops at 160: an advance of 300 asks for 160 and the height of the text
    // fitted there, while one of 100.4 asks for 103.
    const int width = qMin(natural, 160);
    return {width, heightForWidth(width)};
}

QSize FittingLabel::minimumSizeHint() const {
    return {40, int(std::ceil(QFontMetricsF(KitFonts::poppins(m_minPixelSize)).lineSpacing()))};
}

void FittingLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

void FittingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const FittedText text = fitted();
    const qreal height = MenuText::linesHeight(text);
    QRectF box(rect());
    // Centres the block: 42 of lines in a height of 60 start at 9. Lines taller than the widget
    // give a negative top, which splits the overflow between both edges. Without AlignVCenter they
    // start at the top.
    if (m_alignment & Qt::AlignVCenter) box.setTop((box.height() - height) / 2);
    MenuText::paintLines(painter, text, box, m_alignment,
                         m_color.isValid() ? m_color : palette().color(QPalette::WindowText),
                         layoutDirection());
}

QString MenuText::currency() {
    return AppPref::getShopCurrency().value_or(QString());
}

} // namespace kv
