#include "foundation/screens/toast_card.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"
#include "foundation/screens/text_lines.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace {

constexpr int radius = 20;
constexpr int startGap = 60;
constexpr int endGap = 20;

bool isSuccess(ToastKind kind) {
    return kind == ToastKind::Success;
}

QFont messageFont(ToastKind kind) {
    return KitFonts::poppins(18, isSuccess(kind) ? 500 : 400);
}

QColor bubblesTint(ToastKind kind) {
    return isSuccess(kind) ? QColor::fromRgba(MaterialColors::green500)
                           : QColor::fromRgba(0xFF801336);
}

} // namespace

ToastCard::ToastCard(ToastKind kind, const QString& message, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_message(message) {
    setObjectName(isSuccess(kind) ? QStringLiteral("customToast")
                                  : QStringLiteral("failedCustomToast"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(message);
    layoutText();
}

QColor ToastCard::barColor() const {
    if (!isSuccess(m_kind)) return QColor::fromRgba(0xFFC72C41);
    QColor green = QColor::fromRgba(MaterialColors::green500);
    green.setAlphaF(0.5);
    return green;
}

QRect ToastCard::cardRect() const {
    // The strip's padding (16 at the sides, 14 above and below) plus the card's own margin of 4.
    return QRect(20, 18, qMax(0, width() - 40), barHeight);
}

QRect ToastCard::textRect() const {
    const QRect card = cardRect();
    const QRect logical(card.left() + startGap, card.top(),
                        qMax(0, card.width() - startGap - endGap), card.height());
    // The gap of 60 sits on the reading side's start, so it moves to the right in Arabic.
    return QStyle::visualRect(layoutDirection(), card, logical);
}

void ToastCard::layoutText() {
    m_lines =
        TextLines::elide(m_message, messageFont(m_kind), textRect().width(), 2, layoutDirection());
    update();
}

void ToastCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutText();
}

void ToastCard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) layoutText();
}

void ToastCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect();

    // Elevation 20: a soft shadow falling below the card.
    for (int i = 1; i <= 10; ++i) {
        QColor shade(0, 0, 0, 10 - i / 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawRoundedRect(card.adjusted(-i * 0.8, -i * 0.4, i * 0.8, i * 1.2), radius + i,
                                radius + i);
    }

    QPainterPath shape;
    shape.addRoundedRect(card, radius, radius);
    painter.setClipPath(shape);
    painter.fillPath(shape, Qt::white); // the card's own fill under the half-transparent bar
    painter.fillPath(shape, barColor());

    const QRectF bubblesLogical(card.left(), card.bottom() - 48 + 1, 40, 48);
    const QRectF bubbles =
        QStyle::visualRect(layoutDirection(), card.toRect(), bubblesLogical.toRect());
    painter.save();
    if (layoutDirection() == Qt::RightToLeft) {
        // Mirrored, so the picture hugs the right-hand corner the same way.
        painter.translate(bubbles.center());
        painter.scale(-1, 1);
        painter.translate(-bubbles.center());
    }
    SvgPicture::paint(painter, QStringLiteral(":/assets/bubbles.svg"), bubbles,
                      bubblesTint(m_kind));
    painter.restore();

    const QFont font = messageFont(m_kind);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QFontMetricsF metrics(font);
    const QRectF text = textRect();
    const qreal lineHeight = metrics.height();
    qreal y = text.center().y() - lineHeight * m_lines.size() / 2.0;
    // Lines start on the reading side: the left in English, the right in Arabic.
    const Qt::Alignment start = QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft);
    // A light shade under the white letters keeps them readable on the pale half-green bar.
    const bool shaded = isSuccess(m_kind);
    for (const QString& line : m_lines) {
        const QRectF box(text.left(), y, text.width(), lineHeight);
        if (shaded) {
            painter.setPen(QColor(0, 0, 0, 90));
            painter.drawText(box.translated(0, 1),
                             int(start | Qt::AlignVCenter) | Qt::TextSingleLine, line);
            painter.setPen(Qt::white);
        }
        painter.drawText(box, int(start | Qt::AlignVCenter) | Qt::TextSingleLine, line);
        y += lineHeight;
    }
}
