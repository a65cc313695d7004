// The phone inventory frame: the shop or "Free Sign up" and the user in the app bar, the drawer,
// and the two tabs "View Stock" and "Configure Stock" over the tab chosen last; its way back
// leads to the home of whoever is signed in.
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kv {

class CashierDrawer;
class ElidedLineLabel;
class ReportsProvider;

// Takes the place of the page it was opened from. The tab shown is the shared state's
// selectedTab; a change of tab makes the tab's content anew, which fetches its data again.
// Object names: "inventoryHomePageMAppBar", "drawerButton", "shopNameLabel", "freeSignUpButton",
// "userBlock", "viewStockTab", "configureStockTab"; the drawer entries "drawerHome",
// "drawerClearCart",
// "drawerPrinterSetting", "drawerInventory", "drawerSyncMenu", "drawerSyncOrders",
// "drawerLogout".
class InventoryHomePageM : public QWidget {
    Q_OBJECT
public:
    explicit InventoryHomePageM(QWidget* parent = nullptr);

    CashierDrawer* drawer() const { return m_drawer; }
    // The tab placed now (1 View Stock, 2 Configure Stock) and its content.
    int placedTab() const { return m_placedTab; }
    QWidget* tabContent() const { return m_content; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // " Home " and Escape: the owner home under this page, or the cashier frame in its place.
    void goHome();
    void buildDrawer();
    QWidget* tabBar();
    void redraw();
    void placeTab(int tab);

    ReportsProvider* m_reports;
    CashierDrawer* m_drawer = nullptr;
    ElidedLineLabel* m_shopName = nullptr;
    QPushButton* m_freeSignUp = nullptr;
    QPushButton* m_viewStockTab = nullptr;
    QPushButton* m_configureStockTab = nullptr;
    QVBoxLayout* m_body = nullptr;
    QPointer<QWidget> m_content;
    int m_placedTab = 0;
};

} // namespace kv
