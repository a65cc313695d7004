/*
 * Paints a placeholder picture with a band of light sweeping over it. Showing the widget notes the
 * start time and starts a repaint timer, and hiding it stops the timer. Each paint works out the
 * band's place from the time passed, so late ticks do not slow the sweep.
 */
#include "menu/screens/splash_shimmer.h"

#include "foundation/custom_colors.h"
#include "foundation/precise_pause.h"
#include "foundation/screens/svg_picture.h"

#include <QDateTime>
#include <QLinearGradient>
#include <QPainter>

namespace kv {

SplashShimmer::SplashShimmer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("splashShimmer"));
    // Clicks pass through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    makePrecise(m_timer).setInterval(40);
    connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void SplashShimmer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_startedAt = QDateTime::currentMSecsSinceEpoch();
    m_timer.start();
}

void SplashShimmer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_timer.stop();
}

void SplashShimmer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColors colors;
    const QRectF box(rect());
    painter.fillRect(box, colors.tileColor);
    // The art is a centred square: a box of 400 by 300 gives a side of 180.
    const qreal side = qMin(box.width(), box.height()) * 0.6;
    const QRectF art(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    SvgPicture::paint(painter, QStringLiteral(":/assets/KavrelloSplash.svg"), art,
                      colors.cardBorderColor);
    // The shine crosses the picture once per sweep, from the leading edge.
    const qint64 elapsed = QDateTime::currentMSecsSinceEpoch() - m_startedAt;
    qreal phase = qreal(elapsed % sweepMs) / sweepMs;
    if (layoutDirection() == Qt::RightToLeft) phase = 1 - phase;
    const qreal band = box.width() * 0.5;
    // At a width of 400 the band is 200 and x runs from -200 to 600. The gradient reaches 100 to
    // either side, so it is out of view at both ends and the jump back does not show.
    const qreal x = box.left() - band + phase * (box.width() + 2 * band);
    QLinearGradient shine(QPointF(x - band / 2, 0), QPointF(x + band / 2, 0));
    shine.setColorAt(0, QColor(255, 255, 255, 0));
    shine.setColorAt(0.5, QColor(255, 255, 255, 150));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(box, shine);
}

} // namespace kv
