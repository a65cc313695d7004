#include "signup/screens/phone_card_frame.h"

#include "foundation/custom_colors.h"

#include <QPainter>
#include <QPainterPath>

namespace kv {

void RoundedTopCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    const qreal radius = 28;
    QPainterPath path;
    path.moveTo(box.bottomLeft());
    path.lineTo(box.left(), box.top() + radius);
    path.quadTo(box.topLeft(), QPointF(box.left() + radius, box.top()));
    path.lineTo(box.right() - radius, box.top());
    path.quadTo(box.topRight(), QPointF(box.right(), box.top() + radius));
    path.lineTo(box.bottomRight());
    path.closeSubpath();
    painter.fillPath(path, Qt::white);
}

void PhoneBackdrop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const int half = window() ? window()->height() / 2 : height() / 2;
    painter.fillRect(QRect(0, 0, width(), qMin(height(), half)), CustomColors().primaryColor);
}

} // namespace kv
