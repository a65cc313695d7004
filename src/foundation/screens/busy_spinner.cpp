/*
 * Draws a faint ring with a brighter arc on it; a timer running between the show and hide events
 * moves the angle on and asks for a repaint, and painting only reads that angle.
 */
#include "foundation/screens/busy_spinner.h"

#include "foundation/custom_colors.h"
#include "foundation/precise_pause.h"

#include <QPainter>

BusySpinner::BusySpinner(int diameter, const QColor& color, QWidget* parent)
    : QWidget(parent), m_diameter(diameter),
      m_color(color.isValid() ? color : CustomColors().primaryColor) {
    setObjectName(QStringLiteral("busySpinner"));
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    kv::makePrecise(m_timer).setInterval(16);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Six degrees every 16 ms make a full turn in 60 steps, a little under a second; the
        // remainder keeps the angle between 0 and 354.
        m_angle = (m_angle + 6) % 360;
        update();
    });
}

void BusySpinner::setColor(const QColor& color) {
    m_color = color;
    update();
}

void BusySpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = qMax(2.0, m_diameter / 9.0);
    // A pen is centred on the outline, so the box shrinks by half the stroke to keep the ring from
    // being clipped: a diameter of 36 gives a stroke of 4 and an inset of 2.
    const QRectF box = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    QColor track = m_color;
    track.setAlphaF(0.15);
    painter.setPen(QPen(track, stroke));
    painter.drawEllipse(box);
    painter.setPen(QPen(m_color, stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt angles are in sixteenths of a degree, counter-clockwise; the arc turns clockwise.
    painter.drawArc(box, (90 - m_angle) * 16, -100 * 16);
}

void BusySpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_timer.start();
}

void BusySpinner::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_timer.stop();
}
