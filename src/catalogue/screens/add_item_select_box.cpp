/*
 * Paints a push button as a select box: a rounded frame, an optional leading icon, text shortened
 * to fit, and an arrow at the far end. Positions are computed as for left-to-right reading and
 * mirrored just before drawing. The setters only store a value and ask for a repaint.
 */
#include "catalogue/screens/add_item_select_box.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace kv {

// Draws at double density: a size of 20 gives a pixmap of 40 by 40 real pixels, while the painter
// still works in 20 by 20 units.
QIcon addItemIcon(const QString& file, int size) {
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    SvgPicture::paint(painter, QStringLiteral(":/assets/") + file, QRectF(0, 0, size, size));
    return QIcon(pixmap);
}

AddItemSelectBox::AddItemSelectBox(const QString& arrowFile, const QString& objectName, int height,
                                   int labelRoom)
    : m_arrow(QStringLiteral(":/assets/") + arrowFile), m_labelRoom(labelRoom) {
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    setFont(KitFonts::poppins(14));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void AddItemSelectBox::setIconFile(const QString& file) {
    // An empty name stays empty instead of becoming a bare folder path, because paintEvent() takes
    // an empty path to mean no icon.
    m_icon = file.isEmpty() ? QString() : QStringLiteral(":/assets/") + file;
    update();
}

void AddItemSelectBox::setMuted(bool muted) {
    m_muted = muted;
    update();
}

void AddItemSelectBox::paintEvent(QPaintEvent*) {
    const CustomColors colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(hasFocus() ? colors.primaryColor : colors.cardBorderColor, 1.2));
    painter.setBrush(Qt::white);
    const QRect box = rect().adjusted(0, m_labelRoom, 0, 0);
    // The inset of half a pixel keeps the outline from being cut off at the widget's edge.
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    const int middle = box.center().y();
    int textStart = 14;
    if (!m_icon.isEmpty()) {
        const QRect icon(14, middle - 11, 22, 22);
        SvgPicture::paint(painter, m_icon, QStyle::visualRect(layoutDirection(), rect(), icon));
        // right() is the last pixel inside the icon, 14 + 22 - 1 = 35, so the text starts at 47.
        textStart = icon.right() + 12;
    }
    const QRect arrow(width() - 14 - 20, middle - 10, 20, 20);
    SvgPicture::paint(painter, m_arrow, QStyle::visualRect(layoutDirection(), rect(), arrow));
    // At a width of 300 the arrow starts at 266, which leaves 244 for the text without an icon and
    // 211 with one.
    const QRect label(textStart, box.top(), arrow.left() - textStart - 8, box.height());
    painter.setPen(m_muted ? colors.mutedGreyColor : colors.darkGreyColor);
    painter.setFont(font());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, label.width());
    painter.drawText(QStyle::visualRect(layoutDirection(), rect(), label),
                     int(Qt::AlignVCenter | Qt::AlignLeading), shown);
}

} // namespace kv
