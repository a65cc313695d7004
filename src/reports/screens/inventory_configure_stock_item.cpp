/*
 * Builds the tile of one stock item: a header that is always there and, when the tile is open, a
 * table of entry fields with a Save button. A tile is open or closed for its whole life; it only
 * signals toggled and saveClicked, and its owner builds new tiles in answer. What is typed goes
 * two ways: an item without variants writes into the model passed in, while variant fields belong
 * to the tile and are read through variantEntries().
 */
#include "reports/screens/inventory_configure_stock_item.h"

#include "catalogue/item_rows.h"
#include "foundation/custom_colors.h"
#include "foundation/record_text.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/text_field_binding.h"
#include "reports/screens/inventory_parts.h"
#include "reports/stock_figures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

// The three columns ask for 530 together. A narrower tile scrolls its table sideways; in a wider
// one the rest goes to an empty fourth column.
constexpr int nameColumnWidth = 220;
constexpr int priceColumnWidth = 140;
constexpr int entryColumnWidth = 170;

QLabel* tableCell(const QString& text, bool header, int width) {
    auto* label = new QLabel;
    // The font is set before the text is cut, because fontMetrics() measures with the label's own
    // font.
    label->setFont(KitFonts::poppins(14, header ? 600 : 400));
    label->setFixedWidth(width);
    label->setMinimumHeight(header ? 40 : 46);
    label->setToolTip(text);
    // A long variant name is cut, the full name stays in the tip.
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, width - 16));
    label->setContentsMargins(12, 0, 12, 0);
    inventoryparts::alignLeading(label);
    return label;
}

} // namespace

InventoryStockItemTile::InventoryStockItemTile(const Json& item, int position, bool expanded,
                                               TextFieldModel& addStock, QWidget* parent)
    : QFrame(parent), m_expanded(expanded) {
    const CustomColors colors;
    setObjectName(QStringLiteral("inventoryItem_%1").arg(position));
    // The rule picks this frame by its object name, which must be set first. Without the name the
    // border would also fall on the labels and the scroll area inside, which are frames too.
    setStyleSheet(
        QStringLiteral("QFrame#%1 { background: white; border: 1px solid %2;"
                       " border-radius: 10px; }")
            .arg(objectName(), (expanded ? colors.primaryColor : colors.cardBorderColor).name()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);

    using Mark = InventoryDesktopTile::Mark;
    m_header = new InventoryDesktopTile(QStringLiteral("inventoryItemTile_%1").arg(position),
                                        recordValueText(item, "item_Name"),
                                        expanded ? Mark::Collapse : Mark::Expand);
    m_header->setRestingColor(Qt::white);
    m_header->setCaptionWeight(600);
    m_header->setTileHeight(52);
    connect(m_header, &QAbstractButton::clicked, this, &InventoryStockItemTile::toggled);
    layout->addWidget(m_header);
    // A closed tile has no fields, so variantEntries() gives an empty list for it.
    if (!expanded) return;

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("inventoryItemBody"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(14, 4, 14, 14);
    bodyLayout->setSpacing(12);
    // A wide table scrolls sideways inside the tile.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("inventoryItemTable"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FrameWidgets::paintBackground(scroll->viewport(), Qt::white);
    QWidget* table = buildTable(item, addStock);
    FrameWidgets::paintBackground(table, Qt::white);
    scroll->setWidget(table);
    // Upright scrolling is off, so the height must hold every row, and the sideways bar's room is
    // kept even while it is hidden. With three variants the table is at least 40 + 3 * 46 = 178
    // high.
    scroll->setFixedHeight(table->sizeHint().height() +
                           scroll->horizontalScrollBar()->sizeHint().height());
    bodyLayout->addWidget(scroll);

    auto* save = AlertDialogPanel::actionButton(QStringLiteral("Save"), colors.primaryColor,
                                                Qt::white, 8, 15, 600);
    save->setObjectName(QStringLiteral("inventorySaveButton"));
    save->setCursor(Qt::PointingHandCursor);
    save->setMinimumSize(140, 42);
    connect(save, &QPushButton::clicked, this, &InventoryStockItemTile::saveClicked);
    auto* saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    saveRow->addWidget(save);
    bodyLayout->addLayout(saveRow);
    layout->addWidget(body);
}

QWidget* InventoryStockItemTile::buildTable(const Json& item, TextFieldModel& addStock) {
    const CustomColors colors;
    auto* table = new QWidget;
    table->setObjectName(QStringLiteral("inventoryItemGrid"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);

    auto* headerBand = new QWidget;
    headerBand->setAutoFillBackground(true);
    QPalette band = headerBand->palette();
    band.setColor(QPalette::Window, colors.paleTealColor);
    headerBand->setPalette(band);
    // Added before the header cells, the band lies beneath them. It spans the fourth column too,
    // so the colour runs to the table's end.
    grid->addWidget(headerBand, 0, 0, 1, 4);
    grid->addWidget(tableCell(QStringLiteral("Variants"), true, nameColumnWidth), 0, 0);
    grid->addWidget(tableCell(QStringLiteral("Price"), true, priceColumnWidth), 0, 1);
    grid->addWidget(tableCell(QStringLiteral("Add Stock"), true, entryColumnWidth), 0, 2);

    const auto addRow = [&](int row, const QString& name, const QString& price, QLineEdit* field) {
        grid->addWidget(tableCell(name, false, nameColumnWidth), row, 0);
        grid->addWidget(tableCell(price, false, priceColumnWidth), row, 1);
        auto* holder = new QWidget;
        holder->setFixedWidth(entryColumnWidth);
        auto* centred = new QHBoxLayout(holder);
        centred->setContentsMargins(8, 6, 8, 6);
        centred->addWidget(field);
        grid->addWidget(holder, row, 2);
    };
    if (!stockfigures::hasVariants(item)) {
        m_itemField = inventoryparts::entryField(QStringLiteral("inventoryAddStockField"));
        // The amount is kept in the page's model, so it outlives this tile and is emptied through
        // that model.
        bindTextField(m_itemField, addStock);
        addRow(1, QStringLiteral("-"), recordValueText(item, "price"), m_itemField);
    } else {
        // Row 0 is the header, so the variants start at row 1 while field names count from 0: the
        // second variant sits in row 2 as inventoryVariantField_1.
        int row = 1;
        for (const Json& variant : ItemRows::variantsOf(item)) {
            auto* field =
                inventoryparts::entryField(QStringLiteral("inventoryVariantField_%1").arg(row - 1));
            m_variantFields << field;
            addRow(row, recordValueText(variant, "size_name"),
                   recordValueText(variant, "net_Price"), field);
            ++row;
        }
    }
    grid->setColumnStretch(3, 1);
    return table;
}

// Gives one text per variant, unchecked and in the order of the rows. A field left empty still
// gives its empty text, so entry n stays with variant n when a save pairs them with the item.
QStringList InventoryStockItemTile::variantEntries() const {
    QStringList entries;
    for (const QLineEdit* field : m_variantFields)
        entries << field->text();
    return entries;
}

// The field of an item without variants is left alone here; clearing its bound model empties it.
void InventoryStockItemTile::clearEntries() {
    for (QLineEdit* field : std::as_const(m_variantFields))
        field->clear();
}

} // namespace kv
