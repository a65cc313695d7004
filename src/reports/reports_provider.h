// The inventory pages' shared state, desktop and phone: the chosen view and tab, the selected
// category with its items, the item search, and the last stock view. One object serves the run
// and is never reset, so a page opened again starts where the last visit left it.
#pragma once

#include "foundation/async_task.h"
#include "foundation/form_parts.h"
#include "foundation/result.h"
#include "foundation/text_field_model.h"
#include "reports/stock_save.h"

#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace kv {

class ReportsProvider : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    explicit ReportsProvider(QObject* parent = nullptr);

    static QString viewStock();      // "View Stock"
    static QString configureStock(); // "Configure Stock"

    // Scroll position of the desktop category list; text of the desktop item search.
    ScrollController& categoryScrollController() { return m_categoryScrollController; }
    TextFieldModel& itemSearchController() { return m_itemSearchController; }

    // The desktop page sets these itself and redraws; they announce nothing.
    bool isViewStockSelected() const { return m_isViewStockSelected; }
    bool isConfigureStockSelected() const { return m_isConfigureStockSelected; }
    const QString& selectedView() const { return m_selectedView; }
    // "View Stock" or "Configure Stock", with the two selection flags to match.
    void selectView(const QString& view);
    bool isStockLoading() const { return m_isStockLoading; }
    void setIsStockLoading(bool loading) { m_isStockLoading = loading; }

    int selectedCategoryIndex() const { return m_selectedCategoryIndex; }
    // The items listed in desktop Configure Stock, and all items of the selected category.
    const Json& shownItems() const { return m_shownItems; }
    const Json& categoryItems() const { return m_categoryItems; }
    void setShownItems(Json items) { m_shownItems = std::move(items); }
    // shownItems := the items of the category whose "item_Name" holds the text (all for "").
    void searchItems(const QString& text);

    int selectedTab() const { return m_selectedTab; }
    const Json& viewStockList() const { return m_viewStockList; }

    // The stock view of a new Api; the rows replace viewStockList and it announces. A failed
    // view keeps the rows it had and announces nothing.
    QCoro::Task<Status> getInventoryViewStock();
    // Selects the category at that position of the catalogue's cached stock listing: its items
    // become categoryItems and shownItems (none for a position outside it). Announces.
    void getCategoryItemsList(int position);
    // The phone tab: 1 View Stock, 2 Configure Stock. Announces.
    void updateSelectedTab(int tab);

    // A save of the totals a StockSave plan gave, unless one runs already (nullopt then). Each
    // total the back end took is written into this state's items and the catalogue's cached
    // stock listings, so a later save of the same item adds to it.
    bool isSavingStock() const { return m_isSavingStock; }
    QCoro::Task<std::optional<StockSave::Outcome>> saveStock(QList<StockTotal> totals);
    // Writes one saved total everywhere the stock pages read it.
    void recordStock(const StockTotal& saved);

signals:
    void changed();

private:
    ScrollController m_categoryScrollController;
    TextFieldModel m_itemSearchController;
    bool m_isViewStockSelected = true;
    bool m_isConfigureStockSelected = false;
    QString m_selectedView = viewStock();
    int m_selectedCategoryIndex = 0;
    Json m_shownItems = Json::array();
    Json m_categoryItems = Json::array();
    int m_selectedTab = 1;
    bool m_isStockLoading = true;
    Json m_viewStockList = Json::array();
    bool m_isSavingStock = false;
};

} // namespace kv
