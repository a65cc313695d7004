// The desktop online-orders screen: the cashier frame around the new, in-progress and delivered
// web orders and the details panel of the chosen one, with a real-time connection of its own.
#pragma once

#include "foundation/async_task.h"
#include "foundation/general_provider.h"
#include "foundation/socket_io_client.h"
#include "online/online_ordering_provider.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kv {

class CashierDrawer;
class CashierStatusBar;
class OnlineViewDetailsPage;
class OrderChannel;
class PosListTab;
class Route;

// Opens on the tab the state object last had. While it is shown it holds its own connection to
// the real-time server; an order event only fetches the new orders again (the payload is never
// read) and leaves the tabs as they are. Closing it ends the connection and empties the
// selection of the details panel.
class PosListScreen : public QWidget {
    Q_OBJECT
public:
    explicit PosListScreen(QWidget* parent = nullptr);
    // Tests shorten the reconnection delays.
    explicit PosListScreen(SocketIoOptions channelOptions, QWidget* parent = nullptr);
    ~PosListScreen() override;

    OrderChannel* channel() const { return m_channel; }
    // The tab shown now: NewOrderPage, InProgressPage or DeliveredPage.
    PosListTab* shownTab() const { return m_tab; }
    CashierStatusBar* statusBar() const { return m_statusBar; }
    CashierDrawer* drawer() const { return m_drawer; }
    // The New tab's refresh, for this tab and every New tab shown after; one minute by default.
    void setNewOrderPollInterval(int milliseconds);

    // The real-time event's handler: the new orders asked for, the frame redrawn.
    QCoro::Task<void> getData();

signals:
    // An order event's fetch has ended (false: the service was not reached).
    void newOnlineOrdersFetched(bool ok);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void connectSocket(const QString& shopId);
    void watchRoute();
    void closeScreen();
    void buildAppBar(QVBoxLayout* page);
    void buildBody(QVBoxLayout* page);
    void buildStatusBar(QVBoxLayout* page);
    void buildDrawer();
    void redraw();
    void redrawBody();
    void showTab(int option);
    void retireTab();
    void chooseTab(int option);

    QPointer<OnlineOrderingProvider> orderingProvider;
    QPointer<GeneralProvider> m_general;
    SocketIoOptions m_channelOptions;
    OrderChannel* m_channel = nullptr;
    QPointer<Route> m_route;
    bool m_closed = false;
    int m_pollInterval = 0;

    QPushButton* m_clearCart = nullptr;
    QPushButton* m_softwareUpdate = nullptr;
    QLabel* m_userName = nullptr;
    QLabel* m_userRole = nullptr;
    QPushButton* m_tabButtons[3] = {nullptr, nullptr, nullptr};
    QVBoxLayout* m_tabHost = nullptr;
    PosListTab* m_tab = nullptr;
    int m_tabOption = 0;
    OnlineViewDetailsPage* m_details = nullptr;
    CashierStatusBar* m_statusBar = nullptr;
    CashierDrawer* m_drawer = nullptr;
};

} // namespace kv
