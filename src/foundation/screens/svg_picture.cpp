#include "foundation/screens/svg_picture.h"
#include "foundation/screens/app_lifetime_table.h"

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>

#include <cmath>

namespace {

// One parsed picture per file for the application's life; owned by the application object, so
// none outlives it.
QSvgRenderer* sharedRenderer(const QString& resourcePath) {
    static QHash<QString, QPointer<QSvgRenderer>> renderers;
    QPointer<QSvgRenderer>& renderer = renderers[resourcePath];
    if (!renderer) {
        renderer = new QSvgRenderer(resourcePath, QCoreApplication::instance());
        // Nobody listens for its frames: whoever paints a moving picture through it repaints on
        // a clock of its own.
        renderer->setFramesPerSecond(0);
    }
    return renderer;
}

QImage drawnPicture(QSvgRenderer& renderer, QSizeF size, qreal ratio, const QColor& tint) {
    QImage image(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter imagePainter(&image);
    imagePainter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&imagePainter, QRectF(QPointF(0, 0), size));
    if (tint.isValid()) {
        // Tinting keeps the picture's own alpha and replaces its colours.
        imagePainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        imagePainter.fillRect(QRectF(QPointF(0, 0), size), tint);
    }
    return image;
}

// Still pictures drawn once per file, size, pixel ratio and tint: the same icons are drawn in
// every frame and tile, and the pulse of a button repaints its icon many times a second. Emptied
// when it grows past what the artwork needs, and when the application object goes.
QImage cachedPicture(const QString& resourcePath, QSvgRenderer& renderer, QSizeF size, qreal ratio,
                     const QColor& tint) {
    QHash<QString, QImage>& pictures =
        kv::appLifetimeTable<struct StillPictures, QString, QImage>();
    const QString key = resourcePath + QStringLiteral("|%1x%2@%3|%4")
                                           .arg(size.width())
                                           .arg(size.height())
                                           .arg(ratio)
                                           .arg(tint.isValid() ? tint.rgba() : 0u, 0, 16)
                                           .append(tint.isValid() ? u't' : u'-');
    auto found = pictures.constFind(key);
    if (found != pictures.constEnd()) return *found;
    if (pictures.size() >= 512) pictures.clear();
    return *pictures.insert(key, drawnPicture(renderer, size, ratio, tint));
}

bool isWholePixel(qreal value) {
    return value == std::floor(value);
}

void renderPicture(QPainter& painter, const QString& resourcePath, QSvgRenderer& renderer,
                   const QRectF& target, const QColor& tint) {
    if (!renderer.isValid() || target.isEmpty()) return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // A moving picture changes between paints; an untinted picture between pixels is drawn as
    // lines, which an image placed on whole pixels would shift.
    const bool still = !renderer.animated();
    if (!tint.isValid() &&
        (!still || !isWholePixel(target.left()) || !isWholePixel(target.top()))) {
        renderer.render(&painter, target);
        return;
    }
    const QImage image = still ? cachedPicture(resourcePath, renderer, target.size(), ratio, tint)
                               : drawnPicture(renderer, target.size(), ratio, tint);
    painter.drawImage(target.topLeft(), image);
}

} // namespace

SvgPicture::SvgPicture(const QString& resourcePath, QSize size, QWidget* parent)
    : QWidget(parent), m_path(resourcePath), m_renderer(sharedRenderer(resourcePath)),
      m_size(size) {
    setFixedSize(size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A moving picture has a renderer of its own, so each showing starts from its first frame.
    if (m_renderer->animated()) {
        m_renderer = new QSvgRenderer(resourcePath, this);
        connect(m_renderer, &QSvgRenderer::repaintNeeded, this, qOverload<>(&QWidget::update));
    }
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
    renderPicture(painter, resourcePath, *sharedRenderer(resourcePath), target, tint);
}

void SvgPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    renderPicture(painter, m_path, *m_renderer, QRectF(rect()), m_tint);
}
