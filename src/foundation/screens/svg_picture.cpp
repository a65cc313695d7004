#include "foundation/screens/svg_picture.h"

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>

#include <cmath>

namespace {

void renderPicture(QPainter& painter, QSvgRenderer& renderer, const QRectF& target,
                   const QColor& tint) {
    if (!renderer.isValid() || target.isEmpty()) return;
    if (!tint.isValid()) {
        renderer.render(&painter, target);
        return;
    }
    // Tinting keeps the picture's own alpha and replaces its colours.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QImage image(
        QSize(int(std::ceil(target.width() * ratio)), int(std::ceil(target.height() * ratio))),
        QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter imagePainter(&image);
        renderer.render(&imagePainter, QRectF(QPointF(0, 0), target.size()));
        imagePainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        imagePainter.fillRect(QRectF(QPointF(0, 0), target.size()), tint);
    }
    painter.drawImage(target.topLeft(), image);
}

} // namespace

SvgPicture::SvgPicture(const QString& resourcePath, QSize size, QWidget* parent)
    : QWidget(parent), m_renderer(new QSvgRenderer(resourcePath, this)), m_size(size) {
    setFixedSize(size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_renderer->animated())
        connect(m_renderer, &QSvgRenderer::repaintNeeded, this, qOverload<>(&QWidget::update));
}

void SvgPicture::setTint(const QColor& tint) {
    m_tint = tint;
    update();
}

bool SvgPicture::isValid() const {
    return m_renderer->isValid();
}

void SvgPicture::paint(QPainter& painter, const QString& resourcePath, const QRectF& target,
                       const QColor& tint) {
    // Kept for the application's life; owned by it, so none outlives it.
    static QHash<QString, QPointer<QSvgRenderer>> renderers;
    QPointer<QSvgRenderer>& renderer = renderers[resourcePath];
    if (!renderer) renderer = new QSvgRenderer(resourcePath, QCoreApplication::instance());
    renderPicture(painter, *renderer, target, tint);
}

void SvgPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    renderPicture(painter, *m_renderer, QRectF(rect()), m_tint);
}
