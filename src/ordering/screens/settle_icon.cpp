#include "ordering/screens/settle_icon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace kv {

QIcon SettleIcon::icon(const QString& resourcePath, QSize size) {
    QSvgRenderer renderer(resourcePath);
    if (!renderer.isValid()) return {};
    // Drawn at twice the size as well, so the icon stays sharp on high-density screens.
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(size * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace kv
