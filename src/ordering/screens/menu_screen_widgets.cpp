#include "ordering/screens/menu_screen_widgets.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

namespace kv {
namespace {

constexpr int kIconSize = 20;
constexpr int kButtonRadius = 8;
constexpr int kPulseWidth = 3;
constexpr int kBadgeSize = 16;
constexpr int kTagHeight = 20;

} // namespace

// ---- MenuScreenButton ----

MenuScreenButton::MenuScreenButton(QWidget* parent) : QAbstractButton(parent) {
    const CustomColors colors;
    m_fill = colors.primaryColor;
    m_content = Qt::white;
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MenuScreenButton::setIconPath(const QString& resourcePath) {
    m_iconPath = resourcePath;
    m_hint = QSize();
    updateGeometry();
    update();
}

void MenuScreenButton::setColors(const QColor& fill, const QColor& content, const QColor& border) {
    if (fill == m_fill && content == m_content && border == m_border) return;
    m_fill = fill;
    m_content = content;
    m_border = border;
    update();
}

void MenuScreenButton::setBadgeCount(int count) {
    if (count == m_badge) return;
    m_badge = count;
    update();
}

void MenuScreenButton::setPulse(bool on, qreal opacity) {
    if (on == m_pulse && qFuzzyCompare(1 + opacity, 1 + m_pulseOpacity)) return;
    m_pulse = on;
    m_pulseOpacity = opacity;
    update();
}

void MenuScreenButton::setTextPixelSize(int pixelSize) {
    m_textPixelSize = pixelSize;
    m_hint = QSize();
    updateGeometry();
    update();
}

QSize MenuScreenButton::sizeHint() const {
    if (m_hint.isValid() && m_hintText == text()) return m_hint;
    const QFontMetrics metrics(KitFonts::poppins(m_textPixelSize, 500));
    const int iconRoom = m_iconPath.isEmpty() ? 0 : kIconSize + 8;
    m_hintText = text();
    m_hint = {metrics.horizontalAdvance(m_hintText) + iconRoom + 32,
              qMax(44, metrics.height() + 2 * kPulseWidth + 18)};
    return m_hint;
}

QSize MenuScreenButton::minimumSizeHint() const {
    return {60, sizeHint().height()};
}

void MenuScreenButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The pulse ring lies around the button, so the button itself never moves.
    const QRectF body = outer.adjusted(kPulseWidth, kPulseWidth, -kPulseWidth, -kPulseWidth);
    if (m_pulse && m_pulseOpacity > 0) {
        QColor red(MaterialColors::red500);
        red.setAlphaF(qBound<qreal>(0, m_pulseOpacity, 1));
        painter.setPen(QPen(red, kPulseWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(outer.adjusted(kPulseWidth / 2.0, kPulseWidth / 2.0,
                                               -kPulseWidth / 2.0, -kPulseWidth / 2.0),
                                kButtonRadius + 2, kButtonRadius + 2);
    }
    QColor fill = m_fill;
    if (!isEnabled()) fill = CustomColors().disabledPrimaryColor;
    painter.setPen(m_border.isValid() ? QPen(m_border, 1.2) : Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(body, kButtonRadius, kButtonRadius);
    if (isDown()) {
        QColor shade = m_content;
        shade.setAlphaF(0.18);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawRoundedRect(body, kButtonRadius, kButtonRadius);
    }
    if (hasFocus()) {
        QColor ring = m_content;
        ring.setAlphaF(0.5);
        painter.setPen(QPen(ring, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(body.adjusted(3, 3, -3, -3), kButtonRadius - 2, kButtonRadius - 2);
    }

    // Icon then text, centred together; in right to left the icon stays before the text.
    const QFont font = KitFonts::poppins(m_textPixelSize, 500);
    const QFontMetricsF metrics(font);
    const bool hasIcon = !m_iconPath.isEmpty();
    const qreal iconRoom = hasIcon ? kIconSize + 8 : 0;
    const qreal room = body.width() - 16;
    const QString shown =
        metrics.elidedText(text(), Qt::ElideRight, qMax<qreal>(0, room - iconRoom));
    const qreal contentWidth = iconRoom + metrics.horizontalAdvance(shown);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal start = body.center().x() - contentWidth / 2;
    QRectF iconRect;
    QRectF textRect;
    if (!rtl) {
        iconRect = QRectF(start, body.center().y() - kIconSize / 2.0, kIconSize, kIconSize);
        textRect = QRectF(start + iconRoom, body.top(), contentWidth - iconRoom, body.height());
    } else {
        iconRect = QRectF(start + contentWidth - kIconSize, body.center().y() - kIconSize / 2.0,
                          kIconSize, kIconSize);
        textRect = QRectF(start, body.top(), contentWidth - iconRoom, body.height());
    }
    if (hasIcon) SvgPicture::paint(painter, m_iconPath, iconRect, m_content);
    painter.setFont(font);
    painter.setPen(m_content);
    painter.drawText(textRect, Qt::AlignCenter, shown);

    if (hasIcon && m_badge > 0) {
        const QString count = QString::number(m_badge);
        const QFont badgeFont = KitFonts::poppins(10, 600);
        const qreal width =
            qMax<qreal>(kBadgeSize, QFontMetricsF(badgeFont).horizontalAdvance(count) + 8);
        const QPointF corner = rtl ? iconRect.topLeft() : iconRect.topRight();
        const QRectF badge(corner.x() - width / 2, corner.y() - kBadgeSize / 2.0 - 1, width,
                           kBadgeSize);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(QColor(MaterialColors::red500));
        painter.drawRoundedRect(badge, kBadgeSize / 2.0, kBadgeSize / 2.0);
        painter.setFont(badgeFont);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, count);
    }
}

// ---- MenuScreenItemGrid ----

MenuScreenItemGrid::MenuScreenItemGrid(TileMaker maker, QWidget* parent)
    : QWidget(parent), m_maker(std::move(maker)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MenuScreenItemGrid::setFixedColumns(int columns, QSize ratio, int gap) {
    m_fixedColumns = qMax(1, columns);
    m_ratio = ratio.isValid() && !ratio.isEmpty() ? ratio : QSize(6, 7);
    m_gap = qMax(0, gap);
    placeTiles();
}

int MenuScreenItemGrid::columnsFor(int width) const {
    if (m_fixedColumns > 0) return m_fixedColumns;
    // The fewest columns whose tiles stay within the widest tile.
    return qMax(1, int(std::ceil(double(width) / double(maxTileWidth + m_gap))));
}

QSize MenuScreenItemGrid::tileSizeFor(int width) const {
    const int columns = columnsFor(width);
    const int tileWidth = qMax(1, (width - m_gap * (columns - 1)) / columns);
    return {tileWidth, tileWidth * m_ratio.height() / m_ratio.width()};
}

int MenuScreenItemGrid::heightFor(int width) const {
    if (m_tiles.isEmpty()) return 0;
    const int columns = columnsFor(width);
    const int rows = (int(m_tiles.size()) + columns - 1) / columns;
    return rows * tileSizeFor(width).height() + (rows - 1) * m_gap;
}

void MenuScreenItemGrid::setCount(int count) {
    count = qMax(0, count);
    while (m_tiles.size() > count) {
        QWidget* tile = m_tiles.takeLast();
        tile->hide();
        tile->setParent(nullptr);
        tile->deleteLater();
    }
    while (m_tiles.size() < count) {
        QWidget* tile = m_maker(int(m_tiles.size()), this);
        m_tiles.push_back(tile);
        tile->show();
    }
    placeTiles();
}

void MenuScreenItemGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTiles();
}

void MenuScreenItemGrid::placeTiles() {
    const int available = width();
    const int columns = columnsFor(available);
    const QSize tile = tileSizeFor(available);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < m_tiles.size(); ++i) {
        const int row = i / columns;
        const int column = i % columns;
        int x = column * (tile.width() + m_gap);
        if (rtl) x = available - x - tile.width();
        m_tiles[i]->setGeometry(x, row * (tile.height() + m_gap), tile.width(), tile.height());
    }
    const int wanted = heightFor(available);
    if (minimumHeight() != wanted) setMinimumHeight(wanted);
}

// ---- MenuScreenTaggedBox ----

MenuScreenTaggedBox::MenuScreenTaggedBox(const QString& tag, const QColor& color, QWidget* parent)
    : QFrame(parent), m_tag(tag), m_color(color), m_rows(new QVBoxLayout(this)) {
    m_rows->setContentsMargins(8, kTagHeight + 6, 8, 8);
    m_rows->setSpacing(6);
}

void MenuScreenTaggedBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    painter.setPen(QPen(m_color, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 8, 8);

    const QFont font = KitFonts::poppins(12, 600);
    const qreal width = QFontMetricsF(font).horizontalAdvance(m_tag) + 20;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF tag(rtl ? box.right() - width : box.left(), box.top(), width, kTagHeight);
    // Rounded only where it meets the box's corner and its inner bottom corner.
    QPainterPath path;
    path.addRoundedRect(tag, 8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawPath(path);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(tag, Qt::AlignCenter, m_tag);
}

} // namespace kv
