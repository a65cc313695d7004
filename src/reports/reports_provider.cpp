/*
 * Keeps the state of the inventory pages and moves stock figures between the back end, the
 * catalogue's cache and the pages. Choosing a category copies its items out of the cached listing,
 * and a search narrows that copy without touching it. A save sends the totals and then writes the
 * accepted ones back into each of those copies, so they stay in step. Both coroutines check after
 * their wait that the object still exists before they touch a member.
 */
#include "reports/reports_provider.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "foundation/api.h"
#include "foundation/app_registry.h"
#include "reports/stock_figures.h"

#include <QPointer>

namespace kv {

using Json = nlohmann::ordered_json;

ReportsProvider::ReportsProvider(QObject* parent) : QObject(parent) {}

QString ReportsProvider::viewStock() {
    return QStringLiteral("View Stock");
}

QString ReportsProvider::configureStock() {
    return QStringLiteral("Configure Stock");
}

void ReportsProvider::selectView(const QString& view) {
    m_selectedView = view;
    m_isViewStockSelected = view == viewStock();
    m_isConfigureStockSelected = view == configureStock();
}

// Filters the whole category, not the last result, so a shorter text brings items back. Nothing is
// emitted; the caller redraws.
void ReportsProvider::searchItems(const QString& text) {
    m_shownItems = stockfigures::matching(m_categoryItems, "item_Name", text);
}

QCoro::Task<Status> ReportsProvider::getInventoryViewStock() {
    const QPointer<ReportsProvider> alive(this);
    Api api;
    auto request = api.displayStock();
    Result<Json> rows = co_await std::move(request);
    if (!rows) co_return rows.error();
    if (!alive) co_return Status::success();
    m_viewStockList = std::move(rows.value());
    emit changed();
    co_return Status::success();
}

void ReportsProvider::getCategoryItemsList(int position) {
    m_selectedCategoryIndex = position;
    // Reads the cached listing and fetches nothing, so the listing must have been loaded for items
    // to appear.
    const Json& listing = AppRegistry::get<GeneralHelper>().stockListing();
    const Json& categories = CatalogueRecords::dataList(listing);
    Json items = position >= 0 && position < static_cast<int>(categories.size())
                     ? CatalogueRecords::listOf(categories[static_cast<std::size_t>(position)],
                                                "item_list")
                     : Json::array();
    // Two separate copies: a search replaces only the shown one, and `recordStock` therefore has
    // to write to both.
    m_categoryItems = items;
    m_shownItems = std::move(items);
    emit changed();
}

void ReportsProvider::updateSelectedTab(int tab) {
    m_selectedTab = tab;
    emit changed();
}

QCoro::Task<std::optional<StockSave::Outcome>>
ReportsProvider::saveStock(QList<StockTotal> totals) {
    if (m_isSavingStock) co_return std::nullopt;
    // Set before the first suspension, so a second call made while this one waits is turned away.
    m_isSavingStock = true;
    const QPointer<ReportsProvider> alive(this);
    auto sending = StockSave::send(std::move(totals));
    StockSave::Outcome outcome = co_await std::move(sending);
    // The totals have already been sent, so the caller still gets the outcome when this object is
    // gone.
    if (!alive) co_return outcome;
    m_isSavingStock = false;
    // Runs for a partly failed save too: `outcome.saved` is recorded whether or not everything was
    // saved.
    for (const StockTotal& saved : outcome.saved)
        recordStock(saved);
    co_return outcome;
}

void ReportsProvider::recordStock(const StockTotal& saved) {
    using stockfigures::writeItemStock;
    writeItemStock(m_categoryItems, saved.itemId, saved.sizeId, saved.total);
    writeItemStock(m_shownItems, saved.itemId, saved.sizeId, saved.total);
    auto& catalogue = AppRegistry::get<GeneralHelper>();
    stockfigures::writeListingStock(catalogue.stockListing(), saved.itemId, saved.sizeId,
                                    saved.total);
    writeItemStock(catalogue.stockItemList(), saved.itemId, saved.sizeId, saved.total);
}

} // namespace kv
