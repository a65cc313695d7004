/*
 * Paints a drawer entry, icon and caption on a rounded fill, and builds such entries with an
 * action tied to their click. The setters and the enter and leave handlers only store a value and
 * ask for a repaint; paintEvent then picks the fill from the stored flags and the button's pressed
 * and focus state. sizeHint and paintEvent work from the same three constants, so a change to the
 * row's arrangement has to be made in both.
 */
#include "foundation/screens/helper.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace kv {
namespace {

// From left to right a row is padding, icon, gap, caption, padding, so the caption starts at 12 +
// 24 + 14 = 50.
constexpr int IconSize = 24;
constexpr int Padding = 12;
constexpr int Gap = 14;

} // namespace

DrawerRow::DrawerRow(const QString& iconPath, const QString& label, QWidget* parent)
    : QAbstractButton(parent), m_iconPath(iconPath), m_captionColor(Qt::black) {
    // An "&" in the caption stays text rather than a shortcut; the row paints the text as drawn.
    setText(KitAccessible::literal(label));
    setFont(KitFonts::poppins(15, 500));
    setCursor(Qt::PointingHandCursor);
    // Lets the row take focus by Tab as well as by a click, which the keyboard needs to activate
    // it.
    setFocusPolicy(Qt::StrongFocus);
    // The row fills the drawer's width, while its height stays at what sizeHint says.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(label);
}

void DrawerRow::setCaptionColor(const QColor& color) {
    m_captionColor = color;
    update();
}

// Only the look changes and sizeHint doesn't depend on it, so a repaint is enough without a new
// layout.
void DrawerRow::setBoxed(bool boxed) {
    m_boxed = boxed;
    update();
}

// The taller of icon and text line sets the height. With a line height of 23 and a caption 80 wide
// the hint is 24 + 14 + 80 + 24 = 142 by 24 + 24 = 48.
QSize DrawerRow::sizeHint() const {
    const QFontMetrics metrics(font());
    const int height = std::max(IconSize, metrics.height()) + 2 * Padding;
    const int caption = metrics.horizontalAdvance(KitAccessible::textAsDrawn(text()));
    return {IconSize + Gap + caption + 2 * Padding, height};
}

void DrawerRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColors colors;
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A press outranks hover and focus, which outrank the resting look. An unboxed row at rest
    // stays transparent, and the fill below is skipped for it.
    QColor fill = m_boxed ? colors.lightGreyColor : QColor(Qt::transparent);
    if (isDown())
        fill = colors.primaryColor.lighter(185);
    else if (m_hovered || hasFocus())
        fill = m_boxed ? colors.lightGreyColor.darker(106) : colors.paleTealColor;
    if (fill.alpha() > 0) {
        QPainterPath path;
        path.addRoundedRect(area, 8, 8);
        painter.fillPath(path, fill);
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The icon sits at the side where reading starts, and the caption gets the rest. At a width of
    // 300, right to left puts the icon at 264 and the caption from 12 to 250; left to right puts
    // them at 12 and from 50 to 288. Both captions are 238 wide.
    const int iconX = rtl ? width() - Padding - IconSize : Padding;
    const QRectF iconRect(iconX, (height() - IconSize) / 2.0, IconSize, IconSize);
    SvgPicture::paint(painter, m_iconPath, iconRect);
    const QRect textRect = rtl ? QRect(Padding, 0, iconX - Gap - Padding, height())
                               : QRect(iconX + IconSize + Gap, 0,
                                       width() - iconX - IconSize - Gap - Padding, height());
    painter.setPen(isEnabled() ? m_captionColor : colors.mutedGreyColor);
    painter.setFont(font());
    // A row narrower than its size hint ends the caption in an ellipsis instead of running over
    // the padding.
    const QString shown = QFontMetrics(font()).elidedText(KitAccessible::textAsDrawn(text()),
                                                          Qt::ElideRight, textRect.width());
    // The text's rectangle is placed for the direction already; the alignment must not flip again.
    painter.drawText(textRect,
                     Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                     shown);
}

void DrawerRow::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void DrawerRow::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// The row has no parent yet, so the caller must place it. An empty onTap is allowed and gives a
// row whose click runs nothing.
DrawerRow* Helper::drawerRow(const QString& iconPath, const QString& label,
                             std::function<void()> onTap) {
    auto* row = new DrawerRow(iconPath, label);
    row->setObjectName(QStringLiteral("drawerRow"));
    if (onTap)
        QObject::connect(row, &QAbstractButton::clicked, row, [onTap] {
            // The captured action belongs to the connection, which ends with the row; the copy on
            // the stack stays whole until the call returns.
            const auto run = onTap; // the action may delete this row
            run();
        });
    return row;
}

} // namespace kv
