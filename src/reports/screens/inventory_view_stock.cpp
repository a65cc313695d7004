/*
 * Shows the stock rows in a table that can be narrowed by item name. Two stacks decide what is
 * seen: the outer one switches between the loading picture and the card, the inner one between the
 * empty text and the table. Rows go from the provider through search(), which keeps the matches in
 * m_shownStockRows, and from there through fillTable() into the cells. redraw() chooses the outer
 * page and refills from the rows already kept, so new provider data shows only after
 * showStockView() or a change of the search text.
 */
#include "reports/screens/inventory_view_stock.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"
#include "foundation/stock_records.h"
#include "reports/reports_provider.h"
#include "reports/screens/inventory_parts.h"
#include "reports/stock_figures.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

// Sizes both the table and the cell array in fillTable, so a new column needs a header label, a
// cell text and a section width as well.
constexpr int stockColumns = 3;

// Exactly -1 is replaced; any other figure keeps the row's own text.
QString stockCell(const StockRow& row) {
    // A never stocked item or variant (-1) has nothing on hand.
    return row.stock() == -1 ? QStringLiteral("0") : row.stockText();
}

} // namespace

QString InventoryViewStock::loadingText() {
    return QStringLiteral("Please Configure Stock First..!!");
}

// The provider is kept by reference and read again on each search and redraw, so it must outlive
// this widget.
InventoryViewStock::InventoryViewStock(ReportsProvider& reports, QWidget* parent)
    : QWidget(parent), m_reports(reports) {
    setObjectName(QStringLiteral("inventoryViewStock"));
    const CustomColors colors;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_body = new QStackedWidget;
    outer->addWidget(m_body);

    m_loading = new QWidget;
    m_loading->setObjectName(QStringLiteral("inventoryStockLoading"));
    auto* loading = new QVBoxLayout(m_loading);
    loading->addStretch(1);
    auto* picture =
        new SvgPicture(QStringLiteral(":/assets/inventory_empty_stock.svg"), QSize(264, 204));
    picture->setObjectName(QStringLiteral("inventoryStockLoadingPicture"));
    loading->addWidget(picture, 0, Qt::AlignHCenter);
    loading->addSpacing(18);
    auto* loadingLabel =
        inventoryparts::heading(QStringLiteral("inventoryStockLoadingText"), loadingText(), 18);
    loadingLabel->setAlignment(Qt::AlignCenter);
    loading->addWidget(loadingLabel);
    // With a stretch of 1 above and 2 below, 300 spare pixels split into 100 and 200, which sets
    // the picture somewhat above the middle.
    loading->addStretch(2);
    m_body->addWidget(m_loading);

    m_stock = inventoryparts::card(QStringLiteral("inventoryStockCard"));
    auto* stock = new QVBoxLayout(m_stock);
    stock->setContentsMargins(20, 20, 20, 20);
    stock->setSpacing(16);
    m_search = inventoryparts::searchField(QStringLiteral("inventoryStockSearch"));
    m_search->setMaximumWidth(420);
    // textChanged also fires when the text is cleared or set by code, so the rows follow the field
    // in those cases too.
    connect(m_search, &QLineEdit::textChanged, this, &InventoryViewStock::search);
    stock->addWidget(m_search);

    m_rows = new QStackedWidget;
    m_empty = inventoryparts::emptyText(QStringLiteral("inventoryStockNoItem"));
    m_rows->addWidget(m_empty);
    m_table = new QTableWidget(0, stockColumns);
    m_table->setObjectName(QStringLiteral("inventoryStockTable"));
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("Item Name"), QStringLiteral("Size"), QStringLiteral("Current Stock")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setShowGrid(false);
    m_table->setTextElideMode(Qt::ElideRight);
    // Rows have a fixed height of 46, so a long name stays on one line and is cut with an
    // ellipsis; the tooltip set in fillTable holds the whole text.
    m_table->setWordWrap(false);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setFont(KitFonts::poppins(14));
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(46);
    QHeaderView* header = m_table->horizontalHeader();
    // The name column takes what the two fixed ones leave: in a view 1000 wide that is 1000 - 240
    // - 200 = 560.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->resizeSection(1, 240);
    header->resizeSection(2, 200);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setFont(KitFonts::poppins(14, 600));
    header->setMinimumHeight(46);
    m_table->setStyleSheet(
        QStringLiteral("QTableWidget { border: 1px solid %1; border-radius: 8px;"
                       " background: white; }"
                       "QTableWidget::item { border-bottom: 1px solid %1; padding: 0 12px; }"
                       "QHeaderView::section { background: %2; color: black; border: none;"
                       " border-bottom: 1px solid %1; padding: 0 15px; }")
            .arg(colors.cardBorderColor.name(), colors.paleTealColor.name()));
    m_rows->addWidget(m_table);
    stock->addWidget(m_rows, 1);
    m_body->addWidget(m_stock);

    // Has to come last, because it uses both stacks and the table. No rows are kept yet, so the
    // inner stack starts on the empty text.
    redraw();
}

// Filters the provider's current list with the text already typed, so a search survives the
// arrival of new stock.
void InventoryViewStock::showStockView() {
    search(m_search->text());
}

// Filters the provider's full list, not the rows shown, so deleting a letter brings rows back.
void InventoryViewStock::search(const QString& text) {
    // Only the item name is searched, never the size.
    m_shownStockRows = stockfigures::matching(m_reports.viewStockList(), "item_name", text);
    fillTable();
}

void InventoryViewStock::redraw() {
    m_body->setCurrentWidget(m_reports.isStockLoading() ? m_loading : m_stock);
    fillTable();
}

void InventoryViewStock::fillTable() {
    // A value that is not an array counts as no rows, and the indexing below is never reached with
    // it.
    const bool none = !m_shownStockRows.is_array() || m_shownStockRows.empty();
    m_rows->setCurrentWidget(none ? static_cast<QWidget*>(m_empty) : m_table);
    // Dropping to zero rows deletes the old items, so nothing of an earlier search remains, even
    // when the method returns early.
    m_table->setRowCount(0);
    if (none) return;
    // The rows must exist before setItem is called, since the table does not grow by itself.
    m_table->setRowCount(int(m_shownStockRows.size()));
    const QColor out(MaterialColors::red500);
    for (int at = 0; at < int(m_shownStockRows.size()); ++at) {
        const StockRow row(m_shownStockRows[std::size_t(at)]);
        const QString cells[stockColumns] = {
            row.itemName(), row.sizeName().value_or(QStringLiteral("-")), stockCell(row)};
        // Zero, negative and never stocked rows are red in all their cells; from a stock above
        // zero on they are black.
        const QColor color = row.stock() <= 0 ? out : QColor(Qt::black);
        for (int column = 0; column < stockColumns; ++column) {
            // setItem hands the item over to the table, which deletes it when the rows are
            // cleared.
            auto* item = new QTableWidgetItem(cells[column]);
            item->setForeground(color);
            item->setToolTip(cells[column]);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            m_table->setItem(at, column, item);
        }
    }
}

} // namespace kv
