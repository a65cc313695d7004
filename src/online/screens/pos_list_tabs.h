// The three tabs of the desktop online-orders screen: the new, in-progress and delivered web
// orders, two cards a row.
#pragma once

#include "foundation/async_task.h"
#include "foundation/page_guard.h"
#include "online/online_ordering_provider.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kv {

class OrderListCard;

// What the tabs share: the area below their header that holds the cards of their section, the
// busy animation while a list is fetched, or the empty state "NO ORDER FOUND".
class PosListTab : public QWidget {
    Q_OBJECT
public:
    OrderDetail section() const { return m_section; }
    // The cards shown now, in list order; none while the tab is busy or empty.
    QList<OrderListCard*> cards() const;
    bool isBusy() const { return m_busy; }
    // The screen leaves this tab (the widget goes soon after, from the event loop): it stops
    // listening and asks for nothing more.
    virtual void retire();

signals:
    // A list went up (or the empty state, or the failure text): tests wait for it.
    void listShown();

protected:
    PosListTab(OrderDetail section, const QString& objectName, QWidget* parent);

    // Redraws once the event loop is back, however many changes came before: a tab choice
    // announces two changes, and its tab asks for its list once.
    void requestRedraw();
    virtual void redraw() = 0;

    // Header rows go here, above the list.
    QVBoxLayout* header() const { return m_header; }
    OnlineOrderingProvider* orderingProvider() const { return m_orderingProvider; }

    // With n orders, ceil(n / 2) rows; the second half of the last row stays empty when n is
    // odd.
    void showOrders(const nlohmann::ordered_json& orders);
    void showBusy();
    // The request found no service at all: an empty list would claim there are no orders.
    void showUnreachable();
    // Asks for this tab's section (of that day, for the delivered orders) and shows the answer,
    // busy until it is in; through a state object of its own when told so, else through the
    // application-wide one, whose lists it leaves as they are either way.
    QCoro::Task<void> fetchList(QString date, bool ownStateObject);

private:
    void setContent(QWidget* content);

    OrderDetail m_section;
    QPointer<OnlineOrderingProvider> m_orderingProvider;
    QVBoxLayout* m_header;
    QVBoxLayout* m_body;
    QWidget* m_content = nullptr;
    QList<OrderListCard*> m_cards;
    bool m_busy = false;
    bool m_redrawPending = false;
    bool m_retired = false;
    RequestTurns m_requests; // the list requests: only the newest one's answer is shown
};

// The new orders the state object holds. Its set-up fetches all three sections, so the tab
// labels carry their counts; while it is shown the new orders are fetched again once a minute,
// counted from the last change of the state object.
class NewOrderPage : public PosListTab {
    Q_OBJECT
public:
    explicit NewOrderPage(QWidget* parent = nullptr);

    // Today as "yyyy-MM-dd", the day of the set-up's delivered request.
    const QString& dateText() const { return m_dateText; }
    // The refresh interval; one minute unless a test shortens it.
    void setPollInterval(int milliseconds);
    const QTimer& pollTimer() const { return m_poll; }
    void retire() override;

private:
    QCoro::Task<void> setUp();
    void redraw() override;

    QString m_dateText;
    QTimer m_poll;
};

// The in-progress orders as its own request answers them, asked for again on each change of the
// state object; the label's count stays the state object's.
class InProgressPage : public PosListTab {
    Q_OBJECT
public:
    explicit InProgressPage(QWidget* parent = nullptr);

private:
    void redraw() override;
};

// The orders delivered on one day (today until a day is chosen), asked for through a state
// object of its own, so the application-wide delivered list and count stay as they are.
class DeliveredPage : public PosListTab {
    Q_OBJECT
public:
    explicit DeliveredPage(QWidget* parent = nullptr);

    QDate selectedDate() const { return m_selectedDate; }
    // Empty until a day is chosen, then its "yyyy-MM-dd".
    const QString& dateText() const { return m_dateText; }
    // What the date box reads: the date text, or "Date Filter" before a choice.
    QString dateBoxText() const;

    // The date box's tap: the picker from 1 January 2000 to the day the tab was made.
    QCoro::Task<void> chooseDate();

private:
    void redraw() override;
    void showDateText();

    QDate m_selectedDate;
    QDate m_lastDate;
    QString m_dateText;
    QPushButton* m_dateBox = nullptr;
    QLabel* m_dateLabel = nullptr;
};

} // namespace kv
