// The phone page of web-shop orders: New Order, In Progress and Delivered tabs over the
// application-wide OrdersApiService, keeping the new-order sound in step with the new orders.
#pragma once

#include "foundation/async_task.h"

#include <QWidget>

#include <chrono>

class QLabel;
class QPushButton;
class QTabBar;
class QVBoxLayout;

namespace kv {

class ElidedLineLabel;
class OrdersApiService;
class OnlineOrderTabM;

class OnlineOrderPageM : public QWidget {
    Q_OBJECT
public:
    explicit OnlineOrderPageM(QWidget* parent = nullptr);

    QString newOrderTitle() const { return m_titles[0]; }
    QString inProgressTitle() const { return m_titles[1]; }
    QString deliveredTitle() const { return m_titles[2]; }
    QTabBar* tabBar() const { return m_tabBar; }
    // The tab in view; a new one each time a tab comes into view.
    OnlineOrderTabM* currentTab() const { return m_tab; }

    // How long after its last drawing the New Order tab fetches again (60 s); tests shorten it.
    static void setNewOrderRefreshInterval(std::chrono::milliseconds interval);
    static std::chrono::milliseconds newOrderRefreshInterval();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showBackArrow();
    void elideShopName();
    void redraw();
    void showTab(int index);
    void applicationStateChanged(Qt::ApplicationState state);
    QCoro::Task<void> refetchNewOrders();

    OrdersApiService& m_service;
    QPushButton* m_back = nullptr;
    ElidedLineLabel* m_shopName = nullptr;
    QString m_titles[3];
    QTabBar* m_tabBar;
    QVBoxLayout* m_tabHost;
    OnlineOrderTabM* m_tab = nullptr;
    Qt::ApplicationState m_applicationState;
};

} // namespace kv
