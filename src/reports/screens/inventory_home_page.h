// The desktop inventory page: View Stock and Configure Stock chosen in a column on the left,
// inside a copy of the cashier frame's app bar, drawer and status bar that lead back to it.
#pragma once

#include "foundation/async_task.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace kv {

class CashierDrawer;
class CashierStatusBar;
class InventoryConfigureStock;
class InventoryDesktopTile;
class InventoryViewStock;
class ReportsProvider;

// Opens in the view the shared ReportsProvider names and starts two reads side by side: the
// catalogue's variant list and then its stock listing for Configure Stock, and the first back
// end's stock view for View Stock. Each touches the page only while it lives.
class InventoryHomePage : public QWidget {
    Q_OBJECT
public:
    explicit InventoryHomePage(QWidget* parent = nullptr);
    ~InventoryHomePage() override;

    InventoryViewStock* viewStock() const { return m_viewStock; }
    InventoryConfigureStock* configureStock() const { return m_configureStock; }
    CashierDrawer* drawer() const { return m_drawer; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildAppBar();
    QWidget* buildViewColumn();
    void buildDrawer();
    void buildStatusBar(QVBoxLayout* page);
    void showView(const QString& view);
    void redraw();
    // The cashier frame with that screen in view, in place of this page.
    void openCashierScreen(const QString& screen);

    QCoro::Task<void> loadStockListing();
    QCoro::Task<void> loadStockView();

    QPointer<ReportsProvider> m_reports;
    bool m_listingFailed = false;

    QWidget* m_appBar = nullptr;
    QLabel* m_userName = nullptr;
    QLabel* m_userRole = nullptr;
    InventoryDesktopTile* m_viewStockEntry = nullptr;
    InventoryDesktopTile* m_configureStockEntry = nullptr;
    QStackedWidget* m_views = nullptr;
    InventoryViewStock* m_viewStock = nullptr;
    InventoryConfigureStock* m_configureStock = nullptr;
    CashierDrawer* m_drawer = nullptr;
    CashierStatusBar* m_statusBar = nullptr;
};

} // namespace kv
