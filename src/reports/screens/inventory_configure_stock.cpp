/*
 * Shows the stock categories beside the chosen category's items and turns amounts typed into an
 * item into saved totals. The chosen category, the shown items and the search text live in
 * ReportsProvider; this widget changes them there and rebuilds its tiles from what it reads back.
 * Item tiles are replaced, not updated, when one is opened, a search is typed or a save ends. A
 * save gathers the entries, has StockSave turn them into a plan, waits for the provider and
 * redraws with empty fields. The panes appear only after setCategories() has brought a listing
 * with categories.
 */
#include "reports/screens/inventory_configure_stock.h"

#include "foundation/custom_colors.h"
#include "foundation/form_parts.h"
#include "foundation/record_text.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/text_field_binding.h"
#include "reports/reports_provider.h"
#include "reports/screens/inventory_configure_stock_item.h"
#include "reports/screens/inventory_parts.h"
#include "reports/stock_figures.h"
#include "reports/stock_save.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <variant>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

// The scroll bar follows the provider's position, and the position the bar.
void bindCategoryScroll(QScrollArea* scroll, ScrollController& controller) {
    QScrollBar* bar = scroll->verticalScrollBar();
    QObject::connect(&controller, &ScrollController::scrollRequested, bar, [bar](int offset) {
        // An offset outside the present range goes to the nearest end: with a range of 0 to 200, a
        // request for 350 becomes 200.
        bar->setValue(qBound(bar->minimum(), offset, bar->maximum()));
    });
    // The list is laid out after it is filled; the kept position is taken up once it fits.
    QObject::connect(bar, &QScrollBar::rangeChanged, bar, [bar, &controller](int, int maximum) {
        // With a kept offset of 300, a range ending at 0 is passed over and a later one ending at
        // 500 moves the bar to 300. The controller is held by reference while the bar lives, so it
        // must outlive the bar.
        if (controller.offset() <= maximum && bar->value() != controller.offset())
            bar->setValue(controller.offset());
    });
    QObject::connect(bar, &QScrollBar::valueChanged, &controller,
                     [&controller](int value) { controller.setOffset(value); });
}

} // namespace

InventoryConfigureStock::InventoryConfigureStock(ReportsProvider& reports, QWidget* parent)
    : QWidget(parent), m_reports(reports) {
    setObjectName(QStringLiteral("inventoryConfigureStock"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_body = new QStackedWidget;
    outer->addWidget(m_body);

    m_loading = CommonLoader::commonLoader();
    m_loading->setObjectName(QStringLiteral("inventoryListingLoading"));
    m_body->addWidget(m_loading);
    m_noListing = inventoryparts::emptyText(QStringLiteral("inventoryListingNoItem"));
    m_body->addWidget(m_noListing);

    m_panes = new QWidget;
    auto* panes = new QHBoxLayout(m_panes);
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(18);

    QFrame* categories = inventoryparts::card(QStringLiteral("inventoryCategoryCard"));
    categories->setFixedWidth(290);
    auto* categoryColumn = new QVBoxLayout(categories);
    categoryColumn->setContentsMargins(16, 18, 6, 16);
    categoryColumn->setSpacing(14);
    categoryColumn->addWidget(inventoryparts::heading(QStringLiteral("inventoryCategoryHeading"),
                                                      QStringLiteral("Select Categories"), 17));
    auto* categoryContent = new QWidget;
    m_categoryLayout = new QVBoxLayout(categoryContent);
    m_categoryLayout->setContentsMargins(0, 0, 10, 0);
    m_categoryLayout->setSpacing(8);
    // Tiles are inserted at their position, ahead of this stretch, so it stays last and keeps a
    // short list at the top.
    m_categoryLayout->addStretch(1);
    m_categoryScroll =
        FrameWidgets::verticalScroll(QStringLiteral("inventoryCategoryList"), categoryContent);
    // The thumb and its track show at all times, so a long list reads as one.
    m_categoryScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    inventoryparts::styleScrollBar(m_categoryScroll->verticalScrollBar());
    bindCategoryScroll(m_categoryScroll, m_reports.categoryScrollController());
    categoryColumn->addWidget(m_categoryScroll, 1);
    panes->addWidget(categories);

    QFrame* items = inventoryparts::card(QStringLiteral("inventoryItemCard"));
    auto* itemColumn = new QVBoxLayout(items);
    itemColumn->setContentsMargins(18, 18, 18, 16);
    itemColumn->setSpacing(14);
    m_itemSearch = inventoryparts::searchField(QStringLiteral("inventoryItemSearch"));
    m_itemSearch->setMaximumWidth(420);
    bindTextField(m_itemSearch, m_reports.itemSearchController());
    // Listening to the model instead of the field lets the clear() in selectCategory() take the
    // same path as typing.
    connect(&m_reports.itemSearchController(), &TextFieldModel::changed, this, [this] {
        m_reports.searchItems(m_reports.itemSearchController().text());
        rebuildItems();
    });
    itemColumn->addWidget(m_itemSearch);
    m_items = new QStackedWidget;
    m_noItems = inventoryparts::emptyText(QStringLiteral("inventoryItemsNoItem"));
    m_items->addWidget(m_noItems);
    auto* itemContent = new QWidget;
    m_itemLayout = new QVBoxLayout(itemContent);
    m_itemLayout->setContentsMargins(0, 0, 6, 0);
    m_itemLayout->setSpacing(10);
    m_itemLayout->addStretch(1);
    m_itemScroll = FrameWidgets::verticalScroll(QStringLiteral("inventoryItemList"), itemContent);
    inventoryparts::styleScrollBar(m_itemScroll->verticalScrollBar());
    m_items->addWidget(m_itemScroll);
    itemColumn->addWidget(m_items, 1);
    panes->addWidget(items, 1);
    m_body->addWidget(m_panes);

    setLoading();
}

void InventoryConfigureStock::setLoading() {
    m_listing = Listing::Loading;
    m_body->setCurrentWidget(m_loading);
}

void InventoryConfigureStock::setFailed() {
    m_listing = Listing::Failed;
    m_body->setCurrentWidget(m_noListing);
}

void InventoryConfigureStock::setCategories(const Json& categories) {
    m_listing = Listing::Ready;
    // Anything but an array counts as an empty listing: the empty text is shown while listing()
    // still says Ready.
    m_stockCategories = categories.is_array() ? categories : Json::array();
    buildCategories();
    // A listing without categories has nothing to configure.
    m_body->setCurrentWidget(m_stockCategories.empty() ? static_cast<QWidget*>(m_noListing)
                                                       : m_panes);
    rebuildItems();
}

void InventoryConfigureStock::buildCategories() {
    for (InventoryDesktopTile* tile : std::as_const(m_categoryTiles)) {
        m_categoryLayout->removeWidget(tile);
        tile->hide();
        tile->deleteLater();
    }
    m_categoryTiles.clear();
    int position = 0;
    for (const Json& category : m_stockCategories) {
        auto* tile = new InventoryDesktopTile(
            QStringLiteral("inventoryCategoryTile_%1").arg(position),
            recordValueText(category, "cate_name"), InventoryDesktopTile::Mark::None);
        connect(tile, &QAbstractButton::clicked, this,
                [this, position] { selectCategory(position); });
        m_categoryLayout->insertWidget(position, tile);
        m_categoryTiles << tile;
        ++position;
    }
    markSelectedCategory();
}

void InventoryConfigureStock::markSelectedCategory() {
    // The choice is read back from the provider; an index that has no tile leaves them all
    // unmarked.
    for (int at = 0; at < m_categoryTiles.size(); ++at)
        m_categoryTiles[at]->setSelected(at == m_reports.selectedCategoryIndex());
}

void InventoryConfigureStock::selectCategory(int position) {
    // The provider takes the choice first, since the redraw and the mark below both read their
    // data back from it.
    m_reports.getCategoryItemsList(position);
    m_reports.itemSearchController().clear();
    resetForm();
    markSelectedCategory();
}

void InventoryConfigureStock::toggleItem(int position) {
    // Pressing the open item closes it and pressing another opens that one instead: with 2 open, 2
    // gives -1 and 4 gives 4. A tile takes its open state when it is made, so the redraw in
    // resetForm() is what shows the change.
    m_expandedItemIndex = m_expandedItemIndex == position ? -1 : position;
    resetForm();
}

void InventoryConfigureStock::resetForm() {
    // This model belongs to the page and outlives the tiles, so a redraw alone would leave its
    // text standing.
    m_addStockController.clear();
    // The list is drawn again, so every variant field starts empty too.
    rebuildItems();
}

// Tile n stands for shown item n and its handlers keep that number, so this has to run after the
// provider's shown items change.
void InventoryConfigureStock::rebuildItems() {
    for (const QPointer<InventoryStockItemTile>& tile : std::as_const(m_itemTiles)) {
        if (!tile) continue;
        m_itemLayout->removeWidget(tile);
        // A rebuild can start from a signal of one of these tiles, as when its header is pressed,
        // so the tile is deleted only once control is back in the event loop. Hiding it keeps it
        // from being drawn until then.
        tile->hide();
        tile->deleteLater();
    }
    m_itemTiles.clear();
    const Json& shown = m_reports.shownItems();
    if (!shown.is_array() || shown.empty()) {
        m_items->setCurrentWidget(m_noItems);
        return;
    }
    int position = 0;
    for (const Json& item : shown) {
        auto* tile = new InventoryStockItemTile(item, position, position == m_expandedItemIndex,
                                                m_addStockController);
        connect(tile, &InventoryStockItemTile::toggled, this,
                [this, position] { toggleItem(position); });
        // The coroutine runs on after its handle is dropped here; save() itself watches whether
        // the page still exists.
        connect(tile, &InventoryStockItemTile::saveClicked, this,
                [this, position] { [[maybe_unused]] auto run = save(position); });
        m_itemLayout->insertWidget(position, tile);
        m_itemTiles << tile;
        ++position;
    }
    m_items->setCurrentWidget(m_itemScroll);
}

QCoro::Task<void> InventoryConfigureStock::save(int position) {
    // One save at a time: a second press while the inserts run sends nothing.
    if (m_reports.isSavingStock()) co_return;
    const Json& shown = m_reports.shownItems();
    if (!shown.is_array() || position < 0 || position >= int(shown.size()) ||
        position >= m_itemTiles.size() || !m_itemTiles[position])
        co_return;
    const Json item = shown[std::size_t(position)];
    // The entries are taken before the wait, because a search or another category may replace the
    // tiles while the save runs.
    const QStringList entries = m_itemTiles[position]->variantEntries();
    StockSave::Plan plan = StockSave::forEntries(item, m_addStockController.text(), entries);
    // A plan holds either the text that refuses the entries or the totals to save. A refusal
    // returns before the reset, so what was typed stays for correction.
    if (const QString* refused = std::get_if<QString>(&plan)) {
        CustomToast().showFailedCustomToast(this, *refused);
        co_return;
    }
    const QPointer<InventoryConfigureStock> alive(this);
    auto saving = m_reports.saveStock(std::get<QList<StockTotal>>(std::move(plan)));
    const std::optional<StockSave::Outcome> outcome = co_await std::move(saving);
    // Without an outcome there is nothing to report: no toast is shown and the entries stay.
    if (!alive || !outcome) co_return;
    // The provider wrote the saved totals into its lists and the catalogue's; this copy of the
    // categories follows, so it never tells an older figure.
    for (const StockTotal& saved : outcome->saved)
        stockfigures::writeListingStock(m_stockCategories, saved.itemId, saved.sizeId, saved.total);
    if (outcome->allSaved)
        CustomToast().showCustomToast(this, outcome->message());
    else
        CustomToast().showFailedCustomToast(this, outcome->message());
    resetForm();
}

} // namespace kv
