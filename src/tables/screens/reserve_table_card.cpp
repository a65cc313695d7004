/*
 * Draws one table's tile and lets a tap choose that table for a reservation. The status is copied
 * once at construction and settles whether the tile can be chosen, while the choice itself lives
 * in TablesProvider and is shared by the tiles. A tap goes through choose to the provider, and on
 * its changed signal each tile repaints and compares its own number with the chosen one.
 */
#include "tables/screens/reserve_table_card.h"

#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "tables/tables_provider.h"

#include <QPainter>

namespace kv {
namespace {

constexpr QRgb tileCookingColor = 0xFFF16B33;
constexpr QRgb tileReadyColor = 0xFFE39C10;

// The colour is a copy, so the caller's own keeps its opacity.
QColor tileTint(QColor color, qreal opacity) {
    color.setAlphaF(opacity);
    return color;
}

} // namespace

ReserveTableCard::ReserveTableCard(const QString& tableNumber, QWidget* parent)
    : QAbstractButton(parent), m_tables(AppRegistry::get<TablesProvider>()),
      m_tableNumber(tableNumber),
      m_status(m_tables.getTableStatus(tableNumber).value_or(QString())) {
    setObjectName(QStringLiteral("reserveTableCard_") + tableNumber);
    setText(tableNumber);
    setAccessibleName(tableNumber);
    setFixedSize(40, 40);
    setFont(KitFonts::poppins(13, 500));
    if (isSelectable()) setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, &ReserveTableCard::choose);
    // Only the chosen table's tile is lit: every tile follows each change of the choice.
    connect(&m_tables, &TablesProvider::changed, this, qOverload<>(&QWidget::update));
}

bool ReserveTableCard::isSelectable() const {
    // Any status outside these three counts as free, including the empty one the constructor uses
    // when the provider has none.
    return m_status != QLatin1String("Cooking") && m_status != QLatin1String("Ready to Served") &&
           m_status != QLatin1String("Served");
}

bool ReserveTableCard::isChosen() const {
    return m_tables.chosenReserveTable() == m_tableNumber;
}

void ReserveTableCard::choose() {
    // The button stays enabled for a table in use and only lacks the hand cursor, so its clicks
    // still arrive and must be dropped here.
    if (!isSelectable()) return;
    m_tables.chooseReserveTable(m_tableNumber); // writes the choice to the diagnostics
}

void ReserveTableCard::paintEvent(QPaintEvent*) {
    const CustomColors colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side puts the one-pixel outline wholly inside the tile: 0.5 to 39.5
    // of 40.
    const QRectF square = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_status == QLatin1String("Cooking")) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(tileTint(QColor::fromRgba(tileCookingColor), 0.5));
    } else if (!isSelectable()) {
        painter.setPen(Qt::NoPen);
        // Only "Ready to Served" and "Served" get here, as "Cooking" is handled above.
        painter.setBrush(tileTint(QColor::fromRgba(tileReadyColor), 0.5));
    } else {
        painter.setPen(QPen(colors.primaryColor, 1));
        painter.setBrush(isChosen() ? tileTint(colors.primaryColor, 0.4) : QColor(Qt::white));
    }
    painter.drawRect(square);
    painter.setPen(Qt::black);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, m_tableNumber);
}

} // namespace kv
