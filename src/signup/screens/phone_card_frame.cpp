/*
 * Draws and builds the frame the phone pages share: a card with rounded top corners, a two-tone
 * backdrop, a scroll area and a back arrow. The pages put the backdrop inside the scroll area and
 * the card at the foot of its column, so the backdrop's colour shows at the card's corners. Both
 * factory functions return objects without a parent, which the caller must place or own.
 */
#include "signup/screens/phone_card_frame.h"

#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>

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
    // Half the window, not half the backdrop, because scrolled content can be taller: with a
    // window of 800 and content of 1200 the band is 400 high, not 600. The qMin below keeps the
    // band inside a shorter backdrop.
    const int half = window() ? window()->height() / 2 : height() / 2;
    painter.fillRect(QRect(0, 0, width(), qMin(height(), half)), CustomColors().primaryColor);
}

QScrollArea* phoneCardScroll(const QString& objectName) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(objectName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

QToolButton* phoneBackArrow(const QString& objectName, Qt::LayoutDirection direction) {
    auto* back = new QToolButton;
    back->setObjectName(objectName);
    back->setCursor(Qt::PointingHandCursor);
    back->setAutoRaise(true);
    back->setAccessibleName(l10n(u"Back"));
    QIcon arrow(QStringLiteral(":/assets/signup_back.svg"));
    // The image is mirrored as a pixmap at the icon size set below; change both sizes together.
    if (direction == Qt::RightToLeft)
        arrow = QIcon(arrow.pixmap(QSize(26, 26)).transformed(QTransform().scale(-1, 1)));
    back->setIcon(arrow);
    back->setIconSize(QSize(26, 26));
    back->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    return back;
}

} // namespace kv
