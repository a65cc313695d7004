/*
 * Runs the actions that several cashier screens start from buttons and drawer entries, as static
 * functions that keep no state of their own. Each one takes the page it was started from, uses it
 * to find the navigator, and reads or changes the stored preferences and the shared providers in
 * the application's registry. The two syncs are coroutines: they check the network, wait for the
 * hub, then tell the user the outcome in a toast. The page and even the hub can be destroyed
 * during such a wait, so anything used afterwards is held through a QPointer and tested first. The
 * button and drawer builders at the end only wire these actions to controls.
 */
#include "menu/screens/cashier_actions.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/busy_spinner.h"
#include "foundation/screens/cashier_drawer.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/shared_pages.h"
#include "menu/menu_screen_provider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace kv {
namespace {

// The navigator outlives the frames it replaces, so toasts after a wait go through it.
QWidget* cashierActionsToastContext(const QPointer<QWidget>& page,
                                    const QPointer<Navigator>& navigator) {
    // Call this after the wait, not before it, because the choice depends on what is still alive.
    // The result is null when both the page and the navigator are gone.
    if (page) return page;
    return navigator;
}

} // namespace

bool CashierActions::demoModeOn() {
    return AppPref::getIsDemoMode() == std::optional<bool>(true);
}

// Not the negation of demoModeOn. The whole optional is compared, and an empty one equals neither
// value, so with the preference unset both functions return false.
bool CashierActions::demoModeOff() {
    return AppPref::getIsDemoMode() == std::optional<bool>(false);
}

QString CashierActions::roleText(bool englishWaiter) {
    // An unset user type becomes an empty string here and so falls through to the waiter text, as
    // does every value other than exactly "1".
    if (AppPref::getUserType().value_or(QString()) == u"1") return l10n(u"Cashier");
    return englishWaiter ? QStringLiteral("Waiter") : l10n(u"Waiter");
}

// Takes ownership of next in every case: the navigator receives it or it is deleted here. The
// caller must not touch the pointer after the call. Unlike pushPage, this also needs the route the
// page lies in, since that is what gets replaced.
void CashierActions::replacePage(QWidget* page, QWidget* next) {
    Navigator* navigator = Navigator::of(page);
    Route* route = Navigator::routeOf(page);
    if (!navigator || !route || !next) {
        // Deleting a null pointer does nothing, so one branch covers both a missing next page and
        // a page outside any navigator.
        delete next;
        return;
    }
    navigator->replace(route, next);
}

void CashierActions::pushPage(QWidget* page, QWidget* next) {
    Navigator* navigator = Navigator::of(page);
    if (!navigator || !next) {
        delete next;
        return;
    }
    navigator->push(next);
}

void CashierActions::openHelp(QWidget* page) {
    // The help page is built before pushPage looks for a navigator, which is why pushPage has to
    // dispose of a page it cannot show.
    pushPage(page, SharedPages::make(SharedPages::Page::Help, Responsive::isMobile(page)));
}

// The layout is chosen from the page's state at the moment of the call, so after a wait the caller
// must first make sure that the page still exists.
void CashierActions::openCashierHome(QWidget* page, bool replace) {
    QWidget* next = SharedPages::make(SharedPages::Page::CashierHome, Responsive::isMobile(page));
    if (replace)
        replacePage(page, next);
    else
        pushPage(page, next);
}

void CashierActions::clearCart() {
    auto& hub = AppRegistry::get<MenuScreenProvider>();
    AppPref::setSelectedOrderId(QString());
    AppPref::setSelectedOrderObj(QString());
    hub.updateSelectedTableNumber(QString());
    hub.clearCartItems();
    // The order method and the screen name below are passed as fixed English, not through l10n, so
    // they stay the same whatever language the interface uses.
    hub.updateSelectedOrderMethod(QStringLiteral("Take Away"));
    AppRegistry::get<GeneralProvider>().setVisibleScreen(QStringLiteral("OrderingPage"));
}

// Builds the panel without a parent and hands it to AlertDialogPanel::open, whose route is
// returned to the caller. Nothing is cleared until "Yes" is clicked; "No" only closes the route.
Route* CashierActions::showClearCartDialog(QWidget* page) {
    const CustomColors colors;
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("clearCartDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(28, 26, 28, 22);
    layout->setSpacing(22);
    auto* question = new QLabel(l10n(u"Are you sure you want to clear cart") + u'?');
    question->setObjectName(QStringLiteral("clearCartQuestion"));
    question->setFont(KitFonts::poppins(16, 500));
    question->setAlignment(Qt::AlignCenter);
    question->setWordWrap(true);
    layout->addWidget(question);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(14);
    auto* no = AlertDialogPanel::actionButton(l10n(u"No"), QColor(MaterialColors::red500),
                                              Qt::white, 8, 15);
    no->setObjectName(QStringLiteral("clearCartNo"));
    auto* yes = AlertDialogPanel::actionButton(l10n(u"Yes"), colors.primaryColor, Qt::white, 8, 15);
    yes->setObjectName(QStringLiteral("clearCartYes"));
    no->setMinimumWidth(110);
    yes->setMinimumWidth(110);
    buttons->addStretch();
    buttons->addWidget(no);
    buttons->addWidget(yes);
    buttons->addStretch();
    layout->addLayout(buttons);
    panel->setContentLayout(layout);
    // The panel is the context object of both connections, so neither lambda can run after the
    // panel it captures has been destroyed.
    QObject::connect(no, &QPushButton::clicked, panel,
                     [panel] { Navigator::closeOwnRoute(panel); });
    QObject::connect(yes, &QPushButton::clicked, panel, [panel] {
        // The cart is emptied before the dialog closes, so the page underneath comes back into
        // view with the new state already set.
        clearCart();
        Navigator::closeOwnRoute(panel);
    });
    // The last argument lets a tap outside close the dialog. The progress dialog in syncOrders
    // passes false, because its work must not appear cancelled.
    return AlertDialogPanel::open(page, panel, true);
}

// Walks the whole box of past orders at each call, with no cached number, so the result is current
// even straight after an upload. Null records are skipped.
int CashierActions::unsyncedOrderCount() {
    int count = 0;
    for (const auto& record : AppRegistry::get<MenuScreenProvider>().pastOrderBox().values())
        if (record && !record->isSynced) ++count;
    return count;
}

// Only 1 takes the singular: 3 gives "3 orders are not synced yet", and 0 would also read as a
// plural. syncOrders calls this only when something is left.
QString CashierActions::ordersLeftMessage(int count) {
    if (count == 1) return QStringLiteral("1 order is not synced yet");
    return QStringLiteral("%1 orders are not synced yet").arg(count);
}

QString CashierActions::menuFailedMessage() {
    return QStringLiteral("Menu could not be updated");
}

QCoro::Task<CashierActions::SyncResult> CashierActions::syncOrders(QWidget* page, bool bang) {
    // Both guards are taken before the first suspension, while the page is surely alive. After the
    // co_await the raw page pointer must not be used again.
    QPointer<QWidget> guard(page);
    QPointer<Navigator> navigator(Navigator::of(page));
    auto& general = AppRegistry::get<GeneralProvider>();
    // The check comes before isOnline is read, so the decision does not rest on an older result.
    general.checkNetwork();
    if (!general.isOnline()) {
        QString message = l10n(u"Check Internet Connection");
        if (bang) message += u'!';
        CustomToast().showFailedCustomToast(page, message);
        co_return SyncResult::Offline;
    }

    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("syncOrdersProgressDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(36, 28, 36, 28);
    layout->setSpacing(16);
    layout->addWidget(new BusySpinner(48, CustomColors().primaryColor), 0, Qt::AlignHCenter);
    auto* caption = new QLabel(l10n(u"Sync Orders"));
    caption->setFont(KitFonts::poppins(15, 500));
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    panel->setContentLayout(layout);
    // The route is held weakly because it can be closed, and destroyed, by the callback during the
    // run or together with its navigator.
    QPointer<Route> progress(AlertDialogPanel::open(page, panel, false));

    auto& hub = AppRegistry::get<MenuScreenProvider>();
    QPointer<MenuScreenProvider> hubGuard(&hub);
    // The callback and the task are named before the wait (see foundation/async_task.h).
    std::function<void()> closeProgress = [progress] {
        // The callback carries its own weak pointer by value, so it may be called late or
        // repeatedly: once the route has been destroyed it does nothing.
        if (progress) progress->close();
    };
    auto sync = hub.syncPosPastOrders(std::move(closeProgress));
    const MenuScreenProvider::SyncOutcome outcome = co_await std::move(sync);
    // The run closes the dialog on every way out; this covers a hub that went away first.
    if (progress) progress->close();
    // Without the hub the stored orders can no longer be counted, so success is not claimed and no
    // toast is shown. This test must stay ahead of unsyncedOrderCount, which reads the hub from
    // the registry.
    if (!hubGuard) co_return SyncResult::SomeLeft;
    // The larger of two views of the result. With 1 reported failure and 3 unsynced orders in the
    // store, 3 is reported; with 2 failures and a store count of 0, it is 2. Success therefore
    // needs both to be zero.
    const int left = std::max(outcome.failed, unsyncedOrderCount());
    QWidget* context = cashierActionsToastContext(guard, navigator);
    if (left == 0) {
        CustomToast().showCustomToast(context, l10n(u"All Orders Sync Successfully") + u'!');
        co_return SyncResult::AllSynced;
    }
    CustomToast().showFailedCustomToast(context, ordersLeftMessage(left));
    co_return SyncResult::SomeLeft;
}

QCoro::Task<bool> CashierActions::syncMenu(QWidget* page, bool checkNetwork) {
    QPointer<QWidget> guard(page);
    QPointer<Navigator> navigator(Navigator::of(page));
    auto& general = AppRegistry::get<GeneralProvider>();
    if (checkNetwork) {
        general.checkNetwork();
        if (!general.isOnline()) {
            CustomToast().showFailedCustomToast(page, l10n(u"Check Internet Connection") + u'!');
            co_return false;
        }
    }
    auto& hub = AppRegistry::get<MenuScreenProvider>();
    // A download already under way gives false without a toast, so a false result does not always
    // mean that the user has been told something.
    if (hub.isMenuLoading()) co_return false;
    QPointer<MenuScreenProvider> hubGuard(&hub);
    const QString shopId = AppPref::getShopId().value_or(QString());
    const Status status = co_await hub.getRestaurantMenu(shopId);
    // The hub went away during the download: the run ends silently and its status is not looked
    // at.
    if (!hubGuard) co_return false;
    QWidget* context = cashierActionsToastContext(guard, navigator);
    if (!status) {
        CustomToast().showFailedCustomToast(context, menuFailedMessage());
        co_return false;
    }
    CustomToast().showCustomToast(context,
                                  l10n(u"Menu Updated Successfully") + QStringLiteral("..!!"));
    co_return true;
}

// Reopens only after a successful download. The guard is needed as well, because the user may have
// left the page during the wait, and then there is nothing to replace.
QCoro::Task<void> CashierActions::syncMenuAndReopen(QWidget* page) {
    QPointer<QWidget> guard(page);
    auto run = syncMenu(page);
    const bool updated = co_await std::move(run);
    if (updated && guard) openCashierHome(guard);
}

QPushButton* CashierActions::clearCartButton(QWidget* page) {
    QPushButton* button =
        FrameWidgets::barButton(QStringLiteral("clearCartButton"), l10n(u"Clear Cart"),
                                QStringLiteral(":/assets/frame_clear_cart.svg"));
    // The page is the context object here and in the builders below, so a button that outlives its
    // page cannot run a lambda with a dangling pointer.
    QObject::connect(button, &QPushButton::clicked, page, [page] { showClearCartDialog(page); });
    return button;
}

QPushButton* CashierActions::softwareUpdateButton(QWidget* page, std::function<QString()> version) {
    QPushButton* button =
        FrameWidgets::barButton(QStringLiteral("softwareUpdateButton"), l10n(u"Software Update"),
                                QStringLiteral(":/assets/frame_software_update.svg"),
                                CustomColors().primaryColor, Qt::white);
    // The version is asked for at the click, not when the button is built, so the prompt shows the
    // value of that moment. An empty callback gives an empty version.
    QObject::connect(button, &QPushButton::clicked, page, [page, version] {
        CustomAlertDialog().showSoftUpdateAlertDialog(page, version ? version() : QString());
    });
    return button;
}

QPushButton* CashierActions::helpButton(QWidget* page) {
    QPushButton* button =
        FrameWidgets::barButton(QStringLiteral("needHelpButton"), l10n(u"Need Help") + u'?',
                                QStringLiteral(":/assets/frame_support.svg"));
    QObject::connect(button, &QPushButton::clicked, page, [page] { openHelp(page); });
    return button;
}

QWidget* CashierActions::syncOrdersGroup(QWidget* page) {
    auto* group = new QWidget;
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    QPushButton* button =
        FrameWidgets::barButton(QStringLiteral("syncOrdersButton"), l10n(u"Sync Orders"),
                                QStringLiteral(":/assets/frame_sync_orders.svg"));
    // The task handle is dropped at once. A QCoro::Task starts when it is called and carries on
    // without its handle, so the upload is not cut short; that is also why syncOrders guards the
    // page itself.
    QObject::connect(button, &QPushButton::clicked, page,
                     [page] { [[maybe_unused]] auto run = syncOrders(page); });
    row->addWidget(button);
    row->addWidget(FrameWidgets::verticalDivider());
    return group;
}

QPushButton* CashierActions::syncMenuButton(QWidget* page) {
    QPushButton* button =
        FrameWidgets::barButton(QStringLiteral("syncMenuButton"), l10n(u"Sync Menu"),
                                QStringLiteral(":/assets/frame_sync_menu.svg"));
    QObject::connect(button, &QPushButton::clicked, page,
                     [page] { [[maybe_unused]] auto run = syncMenuAndReopen(page); });
    return button;
}

// Only the Sync Orders group is returned. Hiding it takes its own divider along, while the divider
// after Sync Menu stays in place.
QWidget* CashierActions::addBarEnd(QWidget* page, QHBoxLayout* row, QLabel** userName,
                                   QLabel** userRole) {
    QWidget* group = syncOrdersGroup(page);
    row->addWidget(group);
    row->addWidget(syncMenuButton(page));
    row->addWidget(FrameWidgets::verticalDivider());
    row->addWidget(FrameWidgets::userBlock(userName, userRole));
    return group;
}

// The false asks for the non-mobile page outright, without consulting Responsive, since this entry
// belongs to the desktop frames. The same holds for Inventory.
void CashierActions::addReportsEntry(CashierDrawer* drawer, QWidget* page) {
    drawer->addEntry(QStringLiteral("drawerReports"), QStringLiteral(":/assets/frame_report.svg"),
                     l10n(u"Reports"), [drawer, page] {
                         drawer->close();
                         pushPage(page, SharedPages::make(SharedPages::Page::Reports, false));
                     });
}

void CashierActions::addInventoryEntry(CashierDrawer* drawer, QWidget* page) {
    drawer->addEntry(QStringLiteral("drawerInventory"),
                     QStringLiteral(":/assets/frame_inventory.svg"), l10n(u"Inventory"), [page] {
                         replacePage(page, SharedPages::make(SharedPages::Page::Inventory, false));
                     });
}

// The dialog is opened on the page and not on the drawer, because the drawer is already closing at
// that point.
void CashierActions::addLogoutEntry(CashierDrawer* drawer, QWidget* page) {
    drawer->addEntry(QStringLiteral("drawerLogout"), QStringLiteral(":/assets/frame_logout.svg"),
                     l10n(u"Logout"), [drawer, page] {
                         drawer->close();
                         CustomAlertDialog().showLogOutAlertDialog(page);
                     });
}

} // namespace kv
