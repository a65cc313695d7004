// The three tabs of the phone online-orders page: new orders (refreshed every 60 seconds while
// shown), in-progress orders and one day's delivered orders, each under the same head with Mute.
#pragma once

#include "foundation/async_task.h"
#include "foundation/page_guard.h"
#include "online/online_order.h"

#include <QDateTime>
#include <QTimer>
#include <QWidget>

#include <chrono>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kv {

class OrdersApiService;

// What the three tabs share: the head ("Manage Online Order", Mute, the Paid/Unpaid legend) and
// the list area that shows the busy animation, the cards or "NO ORDER FOUND".
class OnlineOrderTabM : public QWidget {
    Q_OBJECT
public:
    // The cards in the list now.
    int shownCardCount() const;
    bool isLoading() const { return m_loading; }

protected:
    OnlineOrderTabM(OrdersApiService& service, const QString& name, QWidget* parent);

    // The legend row, where a tab adds its own controls after the legend.
    QHBoxLayout* legendRow() const { return m_legendRow; }
    void showLoading();
    // One card per order of the section; "NO ORDER FOUND" when there is none.
    void showOrders(const nlohmann::ordered_json& orders, OrderDetail section);
    // The guard of the next fetch: gone once the tab is, or once a later fetch started, so the
    // answer of an older fetch is dropped.
    PageGuard nextFetch() { return m_fetches.next(this); }

    OrdersApiService& m_service;

private:
    void clearList();

    QHBoxLayout* m_legendRow;
    QVBoxLayout* m_listHost;
    QWidget* m_listContent = nullptr;
    bool m_loading = false;
    RequestTurns m_fetches;
};

class NewOrderPageM : public OnlineOrderTabM {
    Q_OBJECT
public:
    NewOrderPageM(OrdersApiService& service, std::chrono::milliseconds refreshInterval,
                  QWidget* parent = nullptr);

    const QTimer& refreshTimer() const { return m_refresh; }
    QString todayText() const { return m_todayText; }

private:
    QCoro::Task<void> start();
    QCoro::Task<void> refresh();
    void redraw();

    QDateTime m_createdAt;
    QString m_todayText;
    QTimer m_refresh;
};

class InProgressPageM : public OnlineOrderTabM {
    Q_OBJECT
public:
    explicit InProgressPageM(OrdersApiService& service, QWidget* parent = nullptr);

private:
    QCoro::Task<void> fetch();
};

class DeliveredPageM : public OnlineOrderTabM {
    Q_OBJECT
public:
    explicit DeliveredPageM(OrdersApiService& service, QWidget* parent = nullptr);

    QDateTime selectedDate() const { return m_selectedDate; }
    QDateTime lastSelectableDate() const { return m_lastSelectableDate; }
    QString dateText() const { return m_dateText; }
    QPushButton* dateBox() const { return m_dateBox; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> selectDate();
    QCoro::Task<void> fetch();
    void showDateText();

    QDateTime m_selectedDate;
    QDateTime m_lastSelectableDate;
    QString m_dateText;
    QPushButton* m_dateBox;
};

} // namespace kv
