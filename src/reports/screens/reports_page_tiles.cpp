/*
 * Draws the parts of the report menus: a bar with a back arrow, painted tiles, and the grid that
 * positions them. The grid makes one tile per table entry and turns a tile's click into a signal
 * with that entry's index. setMetrics brings in the measures and the tile style; cardGeometry
 * turns the measures into card rectangles, and both the placing of tiles and the height
 * calculation use it, so the two agree. A tile widget is larger than its card by the shadow room,
 * and painting, clicking and label wrapping all work from the inner card.
 */
#include "reports/screens/reports_page_tiles.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/svg_picture.h"
#include "foundation/screens/text_lines.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QToolButton>

#include <cmath>

namespace kv {
namespace {

// Between the picture and the label.
constexpr double pictureGap = 12;
// Between the card's edge and the label's lines.
constexpr double labelPadding = 8;

} // namespace

ReportsAppBar::ReportsAppBar(QWidget* page, const QString& barName, const QString& backName,
                             const QString& titleName, const QString& title)
    : QWidget(page), m_back(new QToolButton), m_title(new QLabel(title)) {
    setObjectName(barName);
    // Without this a plain child widget would not paint its Window colour, and the parent's
    // background would show through the bar.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, CustomColors().primaryColor);
    setPalette(colours);
    setFixedHeight(56);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 16, 0);
    row->setSpacing(12);

    QToolButton* back = m_back;
    back->setObjectName(backName);
    FrameWidgets::styleWhiteBackButton(back, layoutDirection());
    // The page's own route, whatever may lie above it by then.
    connect(back, &QToolButton::clicked, page, [page] { Navigator::closeOwnRoute(page); });
    row->addWidget(back);

    m_title->setObjectName(titleName);
    QPalette white = m_title->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    m_title->setPalette(white);
    m_title->setFont(KitFonts::poppins(20, 500));
    // Sized to its text, so the title sits beside the arrow in either reading direction.
    row->addWidget(m_title);
    row->addStretch(1);
}

void ReportsAppBar::setTitlePixelSize(double pixelSize) {
    // Rounded to a whole pixel and kept at 1 or more: 17.6 gives 18, 0.3 gives 1.
    m_title->setFont(KitFonts::poppins(std::max(1, int(std::lround(pixelSize))), 500));
}

void ReportsAppBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The arrow icon is made for one direction, so it has to be replaced when the direction
    // changes.
    if (event->type() == QEvent::LayoutDirectionChange)
        m_back->setIcon(FrameWidgets::whiteBackArrow(layoutDirection()));
}

ReportTile::ReportTile(const ReportEntry& entry, QWidget* parent)
    : QAbstractButton(parent), m_entry(entry) {
    setObjectName(QStringLiteral("reportTile_") + entry.path);
    setText(entry.label);
    setAccessibleName(entry.label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void ReportTile::setTileStyle(const ReportTileStyle& style) {
    m_style = style;
    update();
}

QFont ReportTile::labelFont() const {
    return KitFonts::poppins(std::max(1, int(std::lround(m_style.labelPixelSize))), 500);
}

QRect ReportTile::cardRect() const {
    // With a shadowRoom of 6, a tile 212 pixels wide has a card 200 wide that starts at x = 6.
    return rect().adjusted(shadowRoom, shadowRoom, -shadowRoom, -shadowRoom);
}

QStringList ReportTile::labelLines() const {
    const double width = std::max(1.0, cardRect().width() - 2 * labelPadding);
    // A style limit of 0 means no limit; 1000 lines stands in for that, as elide is given a
    // number.
    const int limit = m_style.maxLabelLines > 0 ? m_style.maxLabelLines : 1000;
    return TextLines::elide(text(), labelFont(), width, limit, layoutDirection());
}

// Neighbouring tile widgets can overlap: with 10 pixels between cards and 6 of shadow room on each
// side they share 2 pixels. Limiting hits to the card keeps a press in the gap from opening a
// report.
bool ReportTile::hitButton(const QPoint& position) const {
    return cardRect().contains(position);
}

void ReportTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset centres the 1 pixel border on whole pixels, so antialiasing does not
    // blur its straight edges.
    const QRectF card = QRectF(cardRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    constexpr double radius = 5;

    if (m_style.shadow) {
        // A soft grey glow that shows above and below the card: a few widening, fading rings.
        painter.setPen(Qt::NoPen);
        // The widest ring is painted first and the narrower ones over it, so the shade builds up
        // towards the card. Ring 6 spreads 5.4 pixels up and down at alpha 7, ring 1 only 0.9 at
        // alpha 22; the widest still fits the shadow room.
        for (int ring = shadowRoom; ring >= 1; --ring) {
            const double spread = ring * 0.9;
            QColor shade(0x80, 0x88, 0x95, 7 + (shadowRoom - ring) * 3);
            painter.setBrush(shade);
            painter.drawRoundedRect(card.adjusted(-spread * 0.4, -spread, spread * 0.4, spread),
                                    radius + spread, radius + spread);
        }
    }

    painter.setPen(QPen(CustomColors().lightSlateColor, 1));
    painter.setBrush(isDown() ? CustomColors().paleTealColor : QColor(Qt::white));
    painter.drawRoundedRect(card, radius, radius);
    if (hasFocus()) {
        painter.setPen(QPen(CustomColors().primaryColor, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), radius, radius);
    }

    const QFont font = labelFont();
    const QFontMetricsF metrics(font);
    const QStringList lines = labelLines();
    const double pictureSide = m_entry.pictureHeight;
    const double block = pictureSide + pictureGap + lines.size() * metrics.height();
    // Centres picture and label as one block. A block taller than the card starts at the card's
    // top edge instead, and the clip below cuts off what hangs over the bottom.
    double top = card.top() + std::max(0.0, (card.height() - block) / 2);

    painter.save();
    painter.setClipRect(card);
    const QRectF picture(std::round(card.center().x() - pictureSide / 2), std::round(top),
                         pictureSide, pictureSide);
    SvgPicture::paint(painter, ReportTable::picturePath(m_entry), picture);
    top += pictureSide + pictureGap;
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (const QString& line : lines) {
        painter.drawText(QRectF(card.left() + labelPadding, top, card.width() - 2 * labelPadding,
                                metrics.height()),
                         Qt::AlignHCenter | Qt::AlignVCenter, line);
        top += metrics.height();
    }
    painter.restore();
}

ReportGrid::ReportGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reportGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    const QList<ReportEntry>& entries = ReportTable::entries();
    for (int index = 0; index < entries.size(); ++index) {
        auto* tile = new ReportTile(entries[index], this);
        // The index is captured by value, so each tile keeps its own place in the table.
        connect(tile, &ReportTile::clicked, this, [this, index] { emit tileTapped(index); });
        m_tiles << tile;
    }
}

void ReportGrid::setMetrics(const ReportGridMetrics& metrics, const ReportTileStyle& style) {
    m_metrics = metrics;
    for (ReportTile* tile : std::as_const(m_tiles))
        tile->setTileStyle(style);
    // New measures can change the needed height without any resize event, so the parent layout is
    // told here and the tiles are placed at once.
    updateGeometry();
    placeTiles();
}

// The lower limits keep zero or extreme measures from dividing by zero or giving a negative size.
// With the default metrics and a width of 360, a card is (360 - 40 - 10) / 2 = 155 wide and 155 /
// 1.6 = 96.875 high; index 3 is row 1, column 1, at x = 185 and y = 126.875. Read right to left,
// it moves to column 0, at x = 20.
QRectF ReportGrid::cardGeometry(int index, double width) const {
    const int columns = std::max(1, m_metrics.columns);
    const double tileWidth = std::max(
        1.0, (width - 2 * m_metrics.margin - (columns - 1) * m_metrics.columnSpacing) / columns);
    const double tileHeight = tileWidth / std::max(0.01, m_metrics.aspectRatio);
    const int row = index / columns;
    int column = index % columns;
    // Table order runs with the reading direction.
    if (layoutDirection() == Qt::RightToLeft) column = columns - 1 - column;
    return QRectF(m_metrics.margin + column * (tileWidth + m_metrics.columnSpacing),
                  m_metrics.margin + row * (tileHeight + m_metrics.rowSpacing), tileWidth,
                  tileHeight);
}

int ReportGrid::heightForWidth(int width) const {
    if (m_tiles.isEmpty()) return int(2 * m_metrics.margin);
    // The last tile always lies in the lowest row, so its bottom edge plus the margin is the full
    // height. Fourteen tiles at width 360 end at 758.125, which gives 779 after the margin and
    // rounding up.
    return int(std::ceil(cardGeometry(int(m_tiles.size()) - 1, width).bottom() + m_metrics.margin));
}

QSize ReportGrid::sizeHint() const {
    const int width = 600;
    return QSize(width, heightForWidth(width));
}

void ReportGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTiles();
}

void ReportGrid::placeTiles() {
    for (int index = 0; index < m_tiles.size(); ++index) {
        // The tile is grown by the same room that cardRect takes off again, so the painted card
        // lands exactly on the grid's rectangle.
        const QRect card = cardGeometry(index, width()).toRect();
        const int room = ReportTile::shadowRoom;
        m_tiles[index]->setGeometry(card.adjusted(-room, -room, room, room));
    }
}

} // namespace kv
