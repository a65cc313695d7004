// The phone menu page, first tab of the phone ordering body: categories, the code and name
// searches, the item grid, a pull-down menu download and the way to the online orders.
#pragma once

#include "foundation/async_task.h"

#include <QList>
#include <QWidget>

class PullToRefresh;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedLayout;
class QBoxLayout;

namespace kv {

class GeneralProvider;
class MenuScreenButton;
class MenuScreenItemGrid;
class MenuScreenProvider;
class OrderDetailsProvider;
class OrdersApiService;

// Holds no menu or order data: the categories, the grid's list, the cart and the code field live
// in the shared order hub. The page owns only its layout flag, fixed when it is made, and the
// name-search text. It asks for the new online orders when it comes into view and on each of its
// own rebuilds (loading end, a search keystroke, a category tap, a pull-down's end); the answer
// redraws the badge alone, so no answer ever asks again.
class MenuScreenM : public QWidget {
    Q_OBJECT
public:
    explicit MenuScreenM(QWidget* parent = nullptr);

    // Loads the stored menu, shows its first category and refreshes the open KOTs the ordering
    // tabs count; with no stored menu the page ends empty ("No Item Found").
    void getData();
    // The selected category's items become the grid's.
    void storeSelectedCategoryData();
    // The grid shows the selected category's items whose names contain the text, in any case;
    // all of them for an empty text.
    void itemSearchFilter(const QString& text);
    // The pull-down's steps: offline, only the failure toast; online, the menu download, then
    // the first category of whatever menu the hub now holds.
    QCoro::Task<void> refreshMenu();

    bool isScreenLoading() const { return m_isScreenLoading; }
    // True when "menuType" read "v" as the page was made: category strip over three columns.
    bool isVerticalMenu() const { return m_isVerticalMenu; }
    PullToRefresh* pullToRefresh() const { return m_pull; }
    MenuScreenItemGrid* itemGrid() const { return m_itemGrid; }

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* buildSidePane();
    QWidget* buildItemPane();
    void askNewOrders();
    void redraw();
    void redrawCategories();
    void redrawItems();
    void openOnlineOrders();
    void submitItemCode();

    MenuScreenProvider* generalProvider;
    OrderDetailsProvider* orderDetailProvider;
    GeneralProvider* m_general;
    OrdersApiService* m_newOrders;

    bool m_isScreenLoading = true;
    const bool m_isVerticalMenu;

    QStackedLayout* m_stack = nullptr;
    QWidget* m_placeholder = nullptr;
    QWidget* m_content = nullptr;

    QWidget* m_categorySpinner = nullptr;
    QScrollArea* m_categoryScroll = nullptr;
    QBoxLayout* m_categoryList = nullptr;
    QList<MenuScreenButton*> m_categoryTiles;
    QStringList m_shownCategoryNames;

    MenuScreenButton* m_onlineOrders = nullptr;
    QLineEdit* m_itemCode = nullptr;
    QLineEdit* m_itemName = nullptr;
    QScrollArea* m_itemScroll = nullptr;
    MenuScreenItemGrid* m_itemGrid = nullptr;
    QLabel* m_noItemFound = nullptr;
    PullToRefresh* m_pull = nullptr;
};

} // namespace kv
