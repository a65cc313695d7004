/*
 * Supplies the parts the desktop inventory views are built from: a tile button that paints itself,
 * and functions that make labels, fields and frames in a common style. The tile's setters only
 * store a value and ask for a repaint or a new layout; paintEvent() then works out colours, text
 * and mark from what is stored. The functions return widgets without a parent, so the caller has
 * to put them in a layout or give them one.
 */
#include "reports/screens/inventory_parts.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/cashier_drawer.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

namespace kv {

// The caption doubles as the tooltip, so it can still be read in full when paintEvent() has to
// shorten it. The fixed vertical policy makes the height from sizeHint() binding.
InventoryDesktopTile::InventoryDesktopTile(const QString& objectName, const QString& caption,
                                           Mark mark, QWidget* parent)
    : QAbstractButton(parent), m_mark(mark), m_resting(CustomColors().paleGreyColor) {
    setObjectName(objectName);
    setText(caption);
    setAccessibleName(caption);
    setToolTip(caption);
    setCursor(Qt::PointingHandCursor);
    setFont(KitFonts::poppins(15, 500));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Returns early when nothing changes, because the home page calls this for both entries on every
// redraw.
void InventoryDesktopTile::setSelected(bool selected) {
    if (selected == m_selected) return;
    m_selected = selected;
    update();
}

// Shows only while the tile is neither selected, hovered nor pressed; paintEvent() lets those
// states override it.
void InventoryDesktopTile::setRestingColor(const QColor& color) {
    m_resting = color;
    update();
}

// Keeps the present size and changes the weight alone. This relies on a font sized in pixels, as
// QFont::pixelSize() gives -1 for one sized in points.
void InventoryDesktopTile::setCaptionWeight(int weight) {
    setFont(KitFonts::poppins(font().pixelSize(), weight));
}

// The height reaches the layout through the size hints, so updateGeometry() is needed to have them
// asked for again.
void InventoryDesktopTile::setTileHeight(int height) {
    m_height = height;
    updateGeometry();
}

// The 64 covers what paintEvent() keeps free around the text: 16 on either side plus 28 for the
// mark and its gap, 60 in all, with 4 to spare. A caption 100 wide thus asks for 164.
QSize InventoryDesktopTile::sizeHint() const {
    return {fontMetrics().horizontalAdvance(text()) + 64, m_height};
}

// Lets a narrow column squeeze the tile below its caption's width; the text is then elided.
QSize InventoryDesktopTile::minimumSizeHint() const {
    return {80, m_height};
}

void InventoryDesktopTile::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void InventoryDesktopTile::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void InventoryDesktopTile::paintEvent(QPaintEvent*) {
    const CustomColors colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = m_selected ? colors.primaryColor : m_resting;
    // Hovering or pressing tints only an unselected tile; a selected one keeps the primary colour,
    // against which its white text is drawn.
    if (!m_selected && (m_hovered || isDown())) fill = colors.paleTealColor;
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(area, 8, 8);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int markSize = m_mark == Mark::None ? 0 : 20;
    const int inset = 16;
    // Leaves 16 at each end and, with a mark, 28 more on the mark's side. A tile 218 wide gets
    // text from 16 on, 158 wide; right to left the same width starts at 44.
    QRect textArea = rect().adjusted(inset, 0, -inset - (markSize ? markSize + 8 : 0), 0);
    if (rtl) textArea = rect().adjusted(inset + (markSize ? markSize + 8 : 0), 0, -inset, 0);
    painter.setPen(m_selected ? QColor(Qt::white) : QColor(Qt::black));
    painter.setFont(font());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, textArea.width());
    // The painter takes the tile's direction, so the leading edge is the right one in Arabic.
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft, shown);

    if (!markSize) return;
    // The mark sits at the trailing edge: in a tile 218 wide it starts at 182, or at 16 when the
    // page runs right to left.
    const qreal x = rtl ? inset : width() - inset - markSize;
    const QRectF markArea(x, (height() - markSize) / 2.0, markSize, markSize);
    const QColor tint = m_selected ? QColor(Qt::white) : QColor();
    painter.save();
    // The origin moves to the mark's centre so that the mirroring and the half turn below happen
    // in place; the picture is then drawn from -10 to 10 around it.
    painter.translate(markArea.center());
    // Only the forward arrow points along the reading direction, so it alone is mirrored. The
    // other marks share one chevron, which Collapse turns upside down.
    if (m_mark == Mark::Forward && rtl) painter.scale(-1, 1);
    if (m_mark == Mark::Collapse) painter.rotate(180);
    const QRectF centred(-markSize / 2.0, -markSize / 2.0, markSize, markSize);
    const QString picture = m_mark == Mark::Forward
                                ? QStringLiteral(":/assets/inventory_forward.svg")
                                : QStringLiteral(":/assets/inventory_desktop_chevron.svg");
    SvgPicture::paint(painter, picture, centred, tint);
    painter.restore();
}

namespace inventoryparts {

QString searchHint() {
    return QStringLiteral("Search item here..");
}

QString noItemFound() {
    return QStringLiteral("No Item Found");
}

QLineEdit* searchField(const QString& objectName) {
    const CustomColors colors;
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    field->setPlaceholderText(searchHint());
    field->setClearButtonEnabled(true);
    field->setFont(KitFonts::poppins(14));
    field->setMinimumHeight(42);
    field->addAction(frameIcon(QStringLiteral(":/assets/inventory_search.svg"), {20, 20}),
                     QLineEdit::LeadingPosition);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid %1;"
                                        " border-radius: 8px; padding: 0 8px; }"
                                        "QLineEdit:focus { border-color: %2; }")
                             .arg(colors.cardBorderColor.name(), colors.primaryColor.name()));
    return field;
}

QLabel* emptyText(const QString& objectName) {
    auto* label = new QLabel(noItemFound());
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(KitFonts::poppins(17, 600));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(CustomColors().mutedGreyColor.name()));
    return label;
}

// Call it again if the label's direction changes later, as the direction is read only once.
// AlignAbsolute keeps Qt from swapping left and right a second time on a right-to-left page.
void alignLeading(QLabel* label) {
    // A label aligns by its text's own direction; these English texts still start at the
    // leading edge of an Arabic page.
    const bool rtl = label->layoutDirection() == Qt::RightToLeft;
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                        (rtl ? Qt::AlignRight : Qt::AlignLeft));
}

// The label has no parent yet when it is aligned, so the direction used is the application's.
QLabel* heading(const QString& objectName, const QString& text, int pixelSize) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setFont(KitFonts::poppins(pixelSize, 600));
    alignLeading(label);
    return label;
}

// The style is tied to the frame's object name. Without that, labels and frames placed inside
// would take on the border too, since QLabel is itself a QFrame.
QFrame* card(const QString& objectName) {
    auto* frame = new QFrame;
    frame->setObjectName(objectName);
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid %2;"
                                        " border-radius: 12px; }")
                             .arg(objectName, CustomColors().cardBorderColor.name()));
    return frame;
}

// Styles vertical bars only. The arrow buttons get no height, so the handle can travel the whole
// length, and its minimum of 32 keeps it easy to grab in a long list.
void styleScrollBar(QScrollBar* bar) {
    const CustomColors colors;
    bar->setStyleSheet(QStringLiteral("QScrollBar:vertical { background: %1; width: 8px;"
                                      " border-radius: 4px; margin: 0; }"
                                      "QScrollBar::handle:vertical { background: %2;"
                                      " border-radius: 4px; min-height: 32px; }"
                                      "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical"
                                      " { height: 0; }"
                                      "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical"
                                      " { background: none; }")
                           .arg(colors.paleGreyColor.name(), colors.disabledPrimaryColor.name()));
}

// Looks like searchField() but has a fixed height of 38 where that one sets only a minimum, so the
// field does not grow with the row it stands in.
QLineEdit* entryField(const QString& objectName) {
    const CustomColors colors;
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    field->setPlaceholderText(QStringLiteral("Add"));
    field->setFont(KitFonts::poppins(14));
    field->setFixedHeight(38);
    field->setMinimumWidth(120);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid %1;"
                                        " border-radius: 6px; padding: 0 8px; }"
                                        "QLineEdit:focus { border-color: %2; }")
                             .arg(colors.cardBorderColor.name(), colors.primaryColor.name()));
    return field;
}

} // namespace inventoryparts
} // namespace kv
