// Configure Stock of the desktop inventory page: the categories of the stock listing on the left,
// the chosen category's items on the right, each opening into its entry fields and Save.
#pragma once

#include "foundation/async_task.h"
#include "foundation/text_field_model.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <nlohmann/json.hpp>

class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace kv {

class InventoryDesktopTile;
class InventoryStockItemTile;
class ReportsProvider;

class InventoryConfigureStock : public QWidget {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    // The stock listing, as far as this opening of the page got with it.
    enum class Listing { Loading, Failed, Ready };

    explicit InventoryConfigureStock(ReportsProvider& reports, QWidget* parent = nullptr);

    // The busy animation until the listing arrives; after a failure, "No Item Found".
    void setLoading();
    void setFailed();
    // The categories ("data") of the listing that arrived.
    void setCategories(const Json& categories);

    Listing listing() const { return m_listing; }
    const Json& stockCategories() const { return m_stockCategories; }
    int expandedItemIndex() const { return m_expandedItemIndex; }
    // The one entry field of an item without variants.
    TextFieldModel& addStockController() { return m_addStockController; }

private:
    void buildCategories();
    void markSelectedCategory();
    void rebuildItems();
    void selectCategory(int position);
    void toggleItem(int position);
    // Every entry field empties.
    void resetForm();
    QCoro::Task<void> save(int position);

    ReportsProvider& m_reports;
    Listing m_listing = Listing::Loading;
    Json m_stockCategories = Json::array();
    int m_expandedItemIndex = -1;
    TextFieldModel m_addStockController;

    QStackedWidget* m_body = nullptr;
    QWidget* m_loading = nullptr;
    QLabel* m_noListing = nullptr;
    QWidget* m_panes = nullptr;
    QScrollArea* m_categoryScroll = nullptr;
    QVBoxLayout* m_categoryLayout = nullptr;
    QList<InventoryDesktopTile*> m_categoryTiles;
    QLineEdit* m_itemSearch = nullptr;
    QStackedWidget* m_items = nullptr;
    QLabel* m_noItems = nullptr;
    QScrollArea* m_itemScroll = nullptr;
    QVBoxLayout* m_itemLayout = nullptr;
    QList<QPointer<InventoryStockItemTile>> m_itemTiles;
};

} // namespace kv
