// The desktop order screen: categories, items with the code and name searches, and the cart with
// its earlier KOTs, order types and checkout buttons.
#pragma once

#include "foundation/async_task.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedLayout;
class QVariantAnimation;
class QVBoxLayout;

namespace kv {

class GeneralProvider;
class MenuScreenButton;
class MenuScreenItemGrid;
class MenuScreenProvider;
class OnlineOrderingProvider;
class OrderChannel;
class OrderDetailsProvider;
class TablesProvider;

// Holds no order data: the menu, the cart, the earlier KOTs, the order type and the table live in
// the shared order hub, so the next showing finds them again. A showing owns only its real-time
// channel, the pulse of "Online Orders" and the name-search text. The frame makes a new screen
// each time the ordering view becomes 1 and deletes it when the view changes.
class MenuScreen : public QWidget {
    Q_OBJECT
public:
    explicit MenuScreen(QWidget* parent = nullptr);
    ~MenuScreen() override;

    // Loads the stored menu (category 0 selected) and the earlier KOTs of the selected table or
    // open order; the busy animation shows meanwhile. With no stored menu, a menu without
    // categories or a table or order without a record the screen ends empty ("No Item Found").
    void getData();
    // The selected category's items become the grid's.
    void storeSelectedCategoryData();
    // The grid shows the selected category's items whose names contain the text, in any case;
    // all of them for an empty text.
    void itemSearchFilter(const QString& text);
    // Opens this showing's real-time channel; without a usable server setting the screen just
    // gets no events.
    void connectSocket(const QString& shopId);
    // One channel event: fetches the new web orders; a failed fetch keeps the last list, and an
    // answer that arrives after the screen has gone is dropped.
    QCoro::Task<void> getSocketData();

    bool isScreenLoading() const { return m_isScreenLoading; }
    const nlohmann::ordered_json& newOnlineOrders() const { return m_newOnlineOrders; }
    OrderChannel* socket() const { return m_socket; }
    // The pulse animation of "Online Orders": running while the screen is open.
    bool isPulseRunning() const;
    // Stops the pulse and releases the channel, as closing does; the screen stays drawn.
    void closeScreen();

signals:
    // A fetch of getSocketData has ended: stored says whether its answer replaced the list (a
    // failed fetch keeps the last one).
    void newOnlineOrdersFetched(bool stored);

private:
    QWidget* buildCategories();
    QWidget* buildItems();
    QWidget* buildCart();
    QWidget* buildTotals();
    QWidget* buildButtons();
    void startPulse();

    void redraw();
    void showContentOrLoader();
    void redrawCategories();
    void redrawItems();
    void redrawCart();
    void redrawLines();
    void redrawTotals();
    void redrawButtons();
    void redrawTopButtons();
    void redrawPulse();
    void retireChildren(QVBoxLayout* layout);

    void tapTakeAway();
    void tapDineIn();
    void tapDelivery();
    void openOnlineOrders();
    void submitItemCode();

    MenuScreenProvider* generalProvider;
    GeneralProvider* dataProvider;
    TablesProvider* tablesProvider;
    OrderDetailsProvider* m_orderDetails;
    OnlineOrderingProvider* m_onlineOrdering;

    QVariantAnimation* m_animationController = nullptr;
    OrderChannel* m_socket = nullptr;
    bool m_isScreenLoading = true;
    // While the first load runs, the loader stays in view although the data is in.
    bool m_contentHeld = false;
    nlohmann::ordered_json m_newOnlineOrders = nlohmann::ordered_json::array();

    QStackedLayout* m_stack = nullptr;
    QWidget* m_loader = nullptr;
    QWidget* m_content = nullptr;

    // Categories.
    QWidget* m_categorySpinner = nullptr;
    QScrollArea* m_categoryScroll = nullptr;
    QVBoxLayout* m_categoryList = nullptr;
    QList<MenuScreenButton*> m_categoryTiles;
    QStringList m_shownCategoryNames;

    // Items.
    MenuScreenButton* m_activeOrders = nullptr;
    MenuScreenButton* m_onlineOrders = nullptr;
    QLineEdit* m_itemCode = nullptr;
    QLineEdit* nameSearchController = nullptr;
    QScrollArea* m_itemScroll = nullptr;
    MenuScreenItemGrid* m_itemGrid = nullptr;
    QLabel* m_noItemFound = nullptr;

    // Cart.
    MenuScreenButton* m_takeAwayTab = nullptr;
    MenuScreenButton* m_dineInTab = nullptr;
    MenuScreenButton* m_deliveryTab = nullptr;
    QLabel* m_contextLabel = nullptr;
    QScrollArea* m_lineScroll = nullptr;
    QVBoxLayout* m_lines = nullptr;
    QString m_shownLinesSignature;
    QWidget* m_totals = nullptr;
    QVBoxLayout* m_totalRows = nullptr;
    int m_shownTaxRows = -1;
    QLabel* m_cartTotalAmount = nullptr;
    QLabel* m_grandTotalAmount = nullptr;
    QList<QLabel*> m_taxNames;
    QList<QLabel*> m_taxAmounts;
    MenuScreenButton* m_settleOrder = nullptr;
    MenuScreenButton* m_placeOrder = nullptr;
    MenuScreenButton* m_quickSettle = nullptr;
    MenuScreenButton* m_printBill = nullptr;
};

} // namespace kv
