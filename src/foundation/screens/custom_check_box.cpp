/*
 * Paints a round check mark whose checked state and click handling come from KitToggle; the only
 * state kept here is the scale. The scale fixes the widget's size once, at construction, and each
 * repaint derives the inner circle, the stroke widths and the tick from it again. The tick is a
 * free function, so that another check box can draw the same shape in its own box.
 */
#include "foundation/screens/custom_check_box.h"

#include "foundation/custom_colors.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

// The corners are fractions of the box: an 18 px box at the origin gives (3.96, 9.36), (7.56,
// 12.96) and (14.04, 5.76). The painter keeps this pen and brush afterwards.
void paintTick(QPainter& painter, const QRectF& box, const QColor& color, qreal width) {
    QPainterPath tick;
    tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
    tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
    tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.32);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
}

CustomCheckBox::CustomCheckBox(bool value, std::function<void(bool)> onChanged, double scale,
                               QWidget* parent)
    : KitToggle(value, std::move(onChanged), parent), m_scale(scale) {
    setObjectName(QStringLiteral("customCheckBox"));
    setFixedSize(sizeHint());
}

QSize CustomCheckBox::sizeHint() const {
    // At scale 1 this is max(24, 20) = 24, the width of the unscaled backing disc; at scale 2 it
    // is 38.
    const int side = qMax(24, int(std::ceil(18 * m_scale)) + 2);
    return {side, side};
}

void CustomCheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const QColor outline = QColor::fromRgba(0xFFD2DAE3);

    const QRectF box(centre.x() - 12, centre.y() - 12, 24, 24);
    painter.setPen(QPen(outline, 0.5));
    painter.setBrush(QColor::fromRgba(0xFFEBEFF4));
    painter.drawRoundedRect(box.adjusted(0.25, 0.25, -0.25, -0.25), 12, 12); // radius 15 clamps

    const qreal side = 18 * m_scale;
    const QRectF check(centre.x() - side / 2, centre.y() - side / 2, side, side);
    const qreal radius = qMin(10 * m_scale, side / 2);
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(MaterialColors::teal500));
        painter.drawRoundedRect(check, radius, radius);
        paintTick(painter, check, Qt::white, 2 * m_scale);
    } else {
        painter.setPen(QPen(outline, 2 * m_scale));
        painter.setBrush(Qt::NoBrush);
        // Pulled in by half the pen width, so the ring's outer edge falls where the filled
        // circle's edge does.
        painter.drawRoundedRect(check.adjusted(m_scale, m_scale, -m_scale, -m_scale), radius,
                                radius);
    }
    if (hasFocus()) {
        painter.setPen(QPen(QColor::fromRgba(MaterialColors::teal500), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}
