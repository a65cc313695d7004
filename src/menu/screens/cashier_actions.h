// What the cashier frames, the online-orders screen and the staff dashboard share: page moves, the
// Clear Cart confirmation, Sync Orders and Sync Menu with their outcomes, and the signed-in user's
// role text.
#pragma once

#include "foundation/async_task.h"

#include <QString>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace kv {

class CashierDrawer;
class Route;

class CashierActions {
public:
    // "isDemoMode" reads true / reads false; unset is neither.
    static bool demoModeOn();
    static bool demoModeOff();
    // "Cashier" (catalogue) when "userType" reads "1", else "Waiter" (catalogue, or fixed English
    // where a screen shows it so).
    static QString roleText(bool englishWaiter = false);

    // The next page in place of the route the page lies in / pushed over it. A page outside any
    // navigator leaves the next page deleted; no next page (a maker not installed) changes
    // nothing.
    static void replacePage(QWidget* page, QWidget* next);
    static void pushPage(QWidget* page, QWidget* next);
    // The help page pushed over the page (the application installs it).
    static void openHelp(QWidget* page);
    // The fresh cashier frame of the layout in force, in place of the page (the application
    // installs it).
    static void openCashierHome(QWidget* page, bool replace = true);

    // Clear Cart's "Yes": no open order or table, an empty cart, "Take Away", the ordering body
    // in view. The ordering view stays as it was.
    static void clearCart();
    // "Are you sure you want to clear cart?" with "No" and "Yes"; a tap outside closes it.
    static Route* showClearCartDialog(QWidget* page);

    enum class SyncResult { Offline, AllSynced, SomeLeft, Busy };
    // Offline: the failure toast "Check Internet Connection" (with "!" unless bang is false).
    // Online: a progress dialog that a tap outside does not close, the upload of every unsynced
    // settled order, the dialog closed whatever happened, then the success toast only when no
    // settled order is left unsynced, else a failure toast with the number left.
    static QCoro::Task<SyncResult> syncOrders(QWidget* page, bool bang = true);
    // Offline (when checkNetwork): the failure toast. Online: waits for the menu download, then
    // the success toast, or a failure toast with the stored menu kept. False unless the download
    // succeeded. A download already running is not started twice.
    static QCoro::Task<bool> syncMenu(QWidget* page, bool checkNetwork = true);

    // Sync Menu of the frames' app bars: syncMenu, then, after a new menu, the fresh cashier
    // frame in place of the page (it shows the new menu); after a failure the page stays.
    static QCoro::Task<void> syncMenuAndReopen(QWidget* page);

    // The app-bar controls the cashier frames share, each wired to its action on the page: Clear
    // Cart (its confirmation), Software Update (the update prompt for the version the callback
    // gives), Need Help (the help page), Sync Orders with the divider after it (one group, which
    // a frame shows only when demo mode is off) and Sync Menu (syncMenuAndReopen).
    static QPushButton* clearCartButton(QWidget* page);
    static QPushButton* softwareUpdateButton(QWidget* page, std::function<QString()> version);
    static QPushButton* helpButton(QWidget* page);
    static QWidget* syncOrdersGroup(QWidget* page);
    static QPushButton* syncMenuButton(QWidget* page);
    // The end of the frames' app bars, added to the row: the Sync Orders group (answered, for
    // the frame to show or hide), Sync Menu, a divider and the signed-in user's name and role.
    static QWidget* addBarEnd(QWidget* page, QHBoxLayout* row, QLabel** userName,
                              QLabel** userRole);

    // Drawer entries the desktop cashier frames share: Reports pushed over the page, Inventory
    // in place of it, Logout's confirmation; the drawer closes first where something opens over
    // the page.
    static void addReportsEntry(CashierDrawer* drawer, QWidget* page);
    static void addInventoryEntry(CashierDrawer* drawer, QWidget* page);
    static void addLogoutEntry(CashierDrawer* drawer, QWidget* page);

    // Unsynced settled orders in the store.
    static int unsyncedOrderCount();
    static QString ordersLeftMessage(int count);
    static QString menuFailedMessage();
};

} // namespace kv
