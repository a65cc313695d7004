/*
 * Paints a sliding switch as a rounded track, a thumb shadow and a thumb, in that order so that
 * each covers the one before. KitToggle holds the state, and the scale multiplies the base sizes
 * below. Nothing is animated here: a repaint puts the thumb straight at one end.
 */
#include "foundation/screens/custom_switch.h"

#include "foundation/custom_colors.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr qreal trackWidth = 33;
constexpr qreal trackHeight = 14;
constexpr qreal thumbDiameter = 20;

} // namespace

CustomSwitch::CustomSwitch(bool value, std::function<void(bool)> onChanged, double scale,
                           QWidget* parent)
    : KitToggle(value, std::move(onChanged), parent), m_scale(scale) {
    setObjectName(QStringLiteral("customSwitch"));
    setFixedSize(sizeHint());
}

QSize CustomSwitch::sizeHint() const {
    // Neither side goes below 30 px, however small the scale: scale 1 gives 41 by 30, and scale
    // 0.5 gives 30 by 30.
    return {qMax(30, int(std::ceil((trackWidth + 8) * m_scale))),
            qMax(30, int(std::ceil((thumbDiameter + 4) * m_scale)))};
}

void CustomSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColors colors;
    const QPointF centre = QRectF(rect()).center();
    const qreal tw = trackWidth * m_scale, th = trackHeight * m_scale, d = thumbDiameter * m_scale;
    const QRectF track(centre.x() - tw / 2, centre.y() - th / 2, tw, th);

    QColor trackColor = isChecked() ? colors.primaryColor : colors.switchTrackColor;
    // The thumb has the same colour when on, so the track is made half transparent to set it
    // apart.
    if (isChecked()) trackColor.setAlphaF(0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, th / 2, th / 2);

    // True for on in a left-to-right layout and for off in a right-to-left one, which mirrors the
    // switch.
    const bool thumbAtRight = isChecked() == (layoutDirection() == Qt::LeftToRight);
    const qreal thumbX = thumbAtRight ? track.right() - d + th / 2 - 2 * m_scale
                                      : track.left() - th / 2 + 2 * m_scale;
    const QRectF thumb(thumbX, centre.y() - d / 2, d, d);
    painter.setBrush(QColor(0, 0, 0, 50));
    painter.drawEllipse(thumb.translated(0, 1 * m_scale));
    painter.setBrush(isChecked() ? colors.primaryColor : QColor::fromRgba(0xFFFAFAFA));
    painter.drawEllipse(thumb);
    if (hasFocus()) {
        painter.setPen(QPen(colors.primaryColor, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
}
