/*
 * Paints and lays out the order screen's own widgets. The button draws itself wholly from stored
 * values; its setters record a value and ask for a repaint, and for a new layout too when the size
 * depends on it. The grid sends count, column, resize, move, show and scroll changes through one
 * placement pass, which reckons the rows in sight and reuses a small pool of tiles through the
 * maker and binder callbacks. The tagged box paints its frame and tag, and its layout margins keep
 * the rows clear of both.
 */
#include "ordering/screens/menu_screen_widgets.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace kv {
namespace {

constexpr int kIconSize = 20;
constexpr int kButtonRadius = 8;
// Taken off every side of the button's body whether or not the pulse is on, and so counted twice
// in the height hint.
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

// The cached size hint is checked against the text alone, so a new icon, which changes the width,
// has to drop it by hand.
void MenuScreenButton::setIconPath(const QString& resourcePath) {
    m_iconPath = resourcePath;
    m_hint = QSize();
    updateGeometry();
    update();
}

// A border left out is an invalid colour, which paintEvent takes as no border at all.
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
    // The badge is only painted: a reader hears the count with the button's name.
    setAccessibleDescription(count > 0 ? QString::number(count) : QString());
    update();
}

void MenuScreenButton::setPulse(bool on, qreal opacity) {
    // qFuzzyCompare's tolerance is relative and shrinks to nothing at 0, so both opacities are
    // shifted by 1 before they are compared.
    if (on == m_pulse && qFuzzyCompare(1 + opacity, 1 + m_pulseOpacity)) return;
    m_pulse = on;
    m_pulseOpacity = opacity;
    update();
}

// The pixel size decides both text width and height, and the hint's text check would not notice
// it, so the hint is dropped here.
void MenuScreenButton::setTextPixelSize(int pixelSize) {
    m_textPixelSize = pixelSize;
    m_hint = QSize();
    updateGeometry();
    update();
}

// Text width plus 28 for an icon and 32 for padding: a 50 wide text with an icon asks for 110. The
// height is at least 44; a font 25 high gives 25 + 6 + 18 = 49.
QSize MenuScreenButton::sizeHint() const {
    if (m_hint.isValid() && m_hintText == text()) return m_hint;
    const QFontMetrics metrics(KitFonts::poppins(m_textPixelSize, 500));
    const int iconRoom = m_iconPath.isEmpty() ? 0 : kIconSize + 8;
    m_hintText = text();
    m_hint = {metrics.horizontalAdvance(m_hintText) + iconRoom + 32,
              qMax(44, metrics.height() + 2 * kPulseWidth + 18)};
    return m_hint;
}

// The width may shrink to 60 because paintEvent elides the text; the height may not shrink below
// the hint.
QSize MenuScreenButton::minimumSizeHint() const {
    return {60, sizeHint().height()};
}

void MenuScreenButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The pulse ring lies around the button, so the button itself never moves.
    const QRectF body = outer.adjusted(kPulseWidth, kPulseWidth, -kPulseWidth, -kPulseWidth);
    // A stroke is centred on its path, so the path lies half the pulse width inside the outer edge
    // and the ring fills the strip around the body.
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
    // The pressed shade is the content colour laid thinly over the fill, so it contrasts with
    // whatever fill the button was given.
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
    // 8 is kept free at each side of the body. A button 120 wide has a body of 113 and room for
    // 97, of which 69 is left for the text beside an icon.
    const qreal room = body.width() - 16;
    const QString shown =
        metrics.elidedText(text(), Qt::ElideRight, qMax<qreal>(0, room - iconRoom));
    // Measured from the elided text, so that what is really drawn gets centred.
    const qreal contentWidth = iconRoom + metrics.horizontalAdvance(shown);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal start = body.center().x() - contentWidth / 2;
    QRectF iconRect;
    QRectF textRect;
    if (!rtl) {
        iconRect = QRectF(start, body.center().y() - kIconSize / 2.0, kIconSize, kIconSize);
        textRect = QRectF(start + iconRoom, body.top(), contentWidth - iconRoom, body.height());
    } else {
        // With a start of 10 and content 100 wide, the icon takes 90 to 110 and the text 10 to 82,
        // which keeps the same gap of 8 as in left to right.
        iconRect = QRectF(start + contentWidth - kIconSize, body.center().y() - kIconSize / 2.0,
                          kIconSize, kIconSize);
        textRect = QRectF(start, body.top(), contentWidth - iconRoom, body.height());
    }
    if (hasIcon) SvgPicture::paint(painter, m_iconPath, iconRect, m_content);
    painter.setFont(font);
    painter.setPen(m_content);
    painter.drawText(textRect, Qt::AlignCenter, shown);

    // The badge hangs on the icon's outer top corner, so a button without an icon paints none,
    // whatever its count.
    if (hasIcon && m_badge > 0) {
        const QString count = QString::number(m_badge);
        const QFont badgeFont = KitFonts::poppins(10, 600);
        // Never narrower than it is high, so a short count sits in a circle and a long one
        // stretches it into a pill.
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

MenuScreenItemGrid::MenuScreenItemGrid(TileMaker maker, TileBinder binder, QWidget* parent)
    : QWidget(parent), m_maker(std::move(maker)), m_binder(std::move(binder)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// At least one column is kept, since 0 means that the width decides. An empty or invalid ratio
// falls back to 6 : 7, which also keeps tileSizeFor from dividing by zero. Positions keep their
// entries, so kept tiles are not bound again.
void MenuScreenItemGrid::setFixedColumns(int columns, QSize ratio, int gap) {
    m_fixedColumns = qMax(1, columns);
    m_ratio = ratio.isValid() && !ratio.isEmpty() ? ratio : QSize(6, 7);
    m_gap = qMax(0, gap);
    placeTiles(false);
}

int MenuScreenItemGrid::columnsFor(int width) const {
    if (m_fixedColumns > 0) return m_fixedColumns;
    // The fewest columns whose tiles stay within the widest tile.
    return qMax(1, int(std::ceil(double(width) / double(maxTileWidth + m_gap))));
}

// At 500 wide with the default gap and no fixed columns there are 4 columns: 470 shared by 4 gives
// 117, and 6 : 7 makes the height 136. Integer division leaves the last 2 pixels of the row empty.
QSize MenuScreenItemGrid::tileSizeFor(int width) const {
    const int columns = columnsFor(width);
    const int tileWidth = qMax(1, (width - m_gap * (columns - 1)) / columns);
    return {tileWidth, tileWidth * m_ratio.height() / m_ratio.width()};
}

// An empty grid returns early, as the gap term would otherwise go negative. 10 tiles in 4 columns
// make 3 rows; at 136 high with gaps of 10 that is 408 + 20 = 428.
int MenuScreenItemGrid::heightFor(int width) const {
    if (m_count == 0) return 0;
    const int columns = columnsFor(width);
    const int rows = (m_count + columns - 1) / columns;
    return rows * tileSizeFor(width).height() + (rows - 1) * m_gap;
}

// Call it even when the count is the same but the entries have changed: it is the call that binds
// kept tiles again.
void MenuScreenItemGrid::setCount(int count) {
    m_count = qMax(0, count);
    placeTiles(true);
}

void MenuScreenItemGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTiles(false);
}

// Scrolling moves the grid inside the viewport, which changes the rows in sight without any
// resize.
void MenuScreenItemGrid::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    placeTiles(false);
}

void MenuScreenItemGrid::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeTiles(false);
}

// The viewport's resize is only observed, never swallowed, so the viewport still handles it
// itself.
bool MenuScreenItemGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_viewport && event->type() == QEvent::Resize) placeTiles(false);
    return QWidget::eventFilter(watched, event);
}

// Climbs the parents until one is a scroll area whose viewport is the child just left. Every
// placement pass calls this, so a grid put into its area later still finds it; once found, the
// early return keeps the filter and connections from being doubled.
void MenuScreenItemGrid::findScrollArea() {
    if (m_viewport) return;
    for (QWidget* child = this; child && child->parentWidget(); child = child->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(child->parentWidget());
        if (!area || area->viewport() != child) continue;
        m_viewport = child;
        m_viewport->installEventFilter(this);
        // The area moves its widget before it tells anyone else of the new position.
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this] { placeTiles(false); });
        connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                [this] { placeTiles(false); });
        return;
    }
}

QRect MenuScreenItemGrid::areaInSight() {
    findScrollArea();
    if (!m_viewport) return rect();
    // In the grid's own coordinates: scrolled down by 300, the viewport's top is at 300. mapFrom
    // needs an ancestor, which the climb in findScrollArea provides.
    return QRect(mapFrom(m_viewport, QPoint(0, 0)), m_viewport->size());
}

// Reckons the range of positions from first up to but not including end, keeps the tiles already
// inside it, fills the holes with freed, spare and lastly new tiles, and puts the rest aside. With
// rebindAll the kept tiles are bound again too.
void MenuScreenItemGrid::placeTiles(bool rebindAll) {
    const int available = width();
    const int columns = columnsFor(available);
    const QSize tile = tileSizeFor(available);
    const int rowStep = tile.height() + m_gap;
    const int wanted = heightFor(available);
    // Done before any tile is handled, since a larger minimum can resize the grid at once and run
    // this method again through resizeEvent. The comparison ends that recursion.
    if (minimumHeight() != wanted) setMinimumHeight(wanted);

    // The rows the viewport shows, one more either side; the grid may not have grown to its
    // new height yet, so the rows are reckoned from the count, not from the grid's own size.
    int first = 0;
    int end = 0;
    const QRect sight = areaInSight();
    if (m_count > 0 && available > 0 && !sight.isEmpty()) {
        const int rows = (m_count + columns - 1) / columns;
        // With a row step of 146, 4 columns, 50 entries and a viewport from 300 to 699, the rows
        // are 2 - 1 = 1 to 4 + 1 = 5, so positions 4 to 23 get tiles.
        const int firstRow = qBound(0, sight.top() / rowStep - extraRows, rows);
        // The lower bound of -1 lets the last row fall before the first when the viewport lies
        // well above the grid, and then no tile is placed.
        const int lastRow = qBound(-1, sight.bottom() / rowStep + extraRows, rows - 1);
        if (lastRow >= firstRow) {
            first = firstRow * columns;
            end = qMin(m_count, (lastRow + 1) * columns);
        }
    }

    // Tiles that stay at their position keep it; the others are handed on to the positions
    // that have none.
    QList<QWidget*> placed(end - first, nullptr);
    QList<QWidget*> free;
    // Going from positions 4 to 23 to positions 8 to 27, the tiles of 8 to 23 stay and the four of
    // 4 to 7 are freed for 24 to 27.
    for (int i = 0; i < m_tiles.size(); ++i) {
        const int position = m_first + i;
        if (position >= first && position < end)
            placed[position - first] = m_tiles[i];
        else
            free.push_back(m_tiles[i]);
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < placed.size(); ++i) {
        const int position = first + i;
        // A reference into the list, so the tile chosen below is stored in placed as well.
        QWidget*& slot = placed[i];
        const bool kept = slot != nullptr;
        if (!slot) {
            if (!free.isEmpty())
                slot = free.takeLast();
            else if (!m_spare.isEmpty())
                slot = m_spare.takeLast();
            else
                slot = m_maker(this);
        }
        if (!kept || rebindAll) m_binder(slot, position);
        const int row = position / columns;
        const int column = position % columns;
        int x = column * (tile.width() + m_gap);
        // Mirrors the columns: at 500 wide with tiles of 117, the first column starts at 383.
        if (rtl) x = available - x - tile.width();
        slot->setGeometry(x, row * rowStep, tile.width(), tile.height());
        if (slot->isHidden()) slot->show();
    }
    // Kept hidden rather than deleted: one of them may be the sender of the change being
    // handled, and the next scroll or search wants them again. Pointed at no position, they
    // show and fetch nothing meanwhile.
    for (QWidget* unused : std::as_const(free)) {
        unused->hide();
        m_binder(unused, -1);
        m_spare.push_back(unused);
    }
    // Tiles and first position change together, because the next pass takes a tile's position to
    // be m_first plus its index.
    m_tiles = std::move(placed);
    m_first = first;
}

// ---- MenuScreenTaggedBox ----

MenuScreenTaggedBox::MenuScreenTaggedBox(const QString& tag, const QColor& color, QWidget* parent)
    : QFrame(parent), m_tag(tag), m_color(color), m_rows(new QVBoxLayout(this)) {
    // The top margin clears the painted tag, so the first row starts 6 below it.
    m_rows->setContentsMargins(8, kTagHeight + 6, 8, 8);
    m_rows->setSpacing(6);
}

void MenuScreenTaggedBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half the 1.5 wide pen, so the whole stroke stays inside the widget.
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
