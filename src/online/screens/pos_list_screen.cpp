/*
 * Shows the desktop screen of web orders: an app bar, three order tabs beside a details panel, a
 * status bar and a drawer. The selected tab and order live in the application-wide
 * OnlineOrderingProvider; taps write to it, and its changed signal leads back through redrawBody
 * to showTab, which swaps the page. A socket channel starts a fetch when new orders are announced.
 * Closing runs once, from the route or the destructor, and silences the tab and the subscriptions
 * before it empties the shared selection.
 */
#include "online/screens/pos_list_screen.h"

#include "foundation/api.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/page_guard.h"
#include "foundation/screens/cashier_drawer.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/languages_page.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_pages.h"
#include "menu/screens/cashier_actions.h"
#include "online/online_ordering_provider.h"
#include "online/order_channel.h"
#include "online/screens/online_view_details_page.h"
#include "online/screens/pos_list_tabs.h"
#include "printing/screens/cashier_status_bar.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {
namespace {

const QString posListOrderingScreen = QStringLiteral("OrderingPage");
const QString posListPrinterScreen = QStringLiteral("PrinterSettingPage");

} // namespace

PosListScreen::PosListScreen(QWidget* parent)
    : PosListScreen(OrderChannel::channelOptions(), parent) {}

// The parts are built before the signals are connected, because redraw and redrawBody use the
// labels, buttons and tab host without testing them for null.
PosListScreen::PosListScreen(SocketIoOptions channelOptions, QWidget* parent)
    : QWidget(parent), orderingProvider(&AppRegistry::get<OnlineOrderingProvider>()),
      m_general(&AppRegistry::get<GeneralProvider>()), m_channelOptions(channelOptions) {
    setObjectName(QStringLiteral("PosListScreen"));
    FrameWidgets::paintBackground(this, Qt::white);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    buildAppBar(page);
    buildBody(page);
    buildStatusBar(page);
    buildDrawer();

    connect(m_general, &GeneralProvider::changed, this, &PosListScreen::redraw);
    connect(orderingProvider, &OnlineOrderingProvider::changed, this, &PosListScreen::redrawBody);
    // The signals report only later changes, so the first state is drawn by hand; this redrawBody
    // call also creates the first tab.
    redraw();
    redrawBody();

    const std::optional<QString> shopId = AppPref::getShopId();
    // A missing shop id becomes the text "null", which is both logged and passed to the channel.
    const QString shopText = shopId.value_or(QStringLiteral("null"));
    qDebug().noquote() << QStringLiteral("shop id : ") + shopText;
    connectSocket(shopText);
}

PosListScreen::~PosListScreen() {
    // Child widgets are deleted only after this body, in the base destructors, so the tab, panel
    // and channel can still be reached here. If the route has already closed the screen, the call
    // does nothing.
    closeScreen();
}

void PosListScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The navigator shows a page before it holds its route; the route is there once the event
    // loop is back.
    if (!m_route) QMetaObject::invokeMethod(this, &PosListScreen::watchRoute, Qt::QueuedConnection);
}

void PosListScreen::watchRoute() {
    // The screen closes with its route, though the page itself goes only later.
    if (m_route || m_closed) return;
    // May still be null, for instance when the page stands outside a navigator; the next show
    // event then tries again.
    m_route = Navigator::routeOf(this);
    if (m_route) connect(m_route, &Route::closed, this, &PosListScreen::closeScreen);
}

void PosListScreen::connectSocket(const QString& shopId) {
    m_channel = new OrderChannel(m_channelOptions, this);
    // Each announcement starts its own fetch, and nobody waits for it; the coroutine goes on after
    // the task handle is dropped.
    connect(m_channel, &OrderChannel::fetchNewOnlineOrders, this,
            [this] { [[maybe_unused]] auto fetch = getData(); });
    // A failed connection is only logged: the screen stays usable, without live announcements.
    const Status status = m_channel->connectSocket(shopId);
    if (!status)
        qDebug().noquote() << QStringLiteral("PosListScreen: no real-time events: ") +
                                  status.errorMessage();
}

QCoro::Task<void> PosListScreen::getData() {
    const PageGuard page(this);
    // The object is a local of the coroutine, so it lives on in the coroutine's frame while the
    // request is under way.
    Api api;
    auto task = api.getOrderData();
    auto answer = co_await std::move(task);
    // The order of the tests matters: m_closed is a member, so it may be read only once the guard
    // has shown that the screen still exists. It covers a screen whose route has closed while the
    // widget is still waiting to be deleted.
    if (!page || m_closed) co_return;
    // The list itself is not kept: the tabs show what the state object holds until their next
    // refresh; the frame's labels are drawn again.
    if (!answer)
        qDebug().noquote() << QStringLiteral("PosListScreen: new online orders not fetched: ") +
                                  answer.errorMessage();
    redraw();
    redrawBody();
    // Sent after a failed fetch too, with false, so a listener learns of every fetch that ends
    // while the screen is open.
    emit newOnlineOrdersFetched(bool(answer));
}

void PosListScreen::closeScreen() {
    if (m_closed) return;
    // Set before anything is taken down, so that a nested call returns at once and showTab makes
    // no new tab in the meantime.
    m_closed = true;
    if (m_channel) m_channel->release();
    // The tab and the screen stop listening before the selection changes under them.
    retireTab();
    if (orderingProvider) {
        // Removes every connection from the provider to this screen; otherwise clearing the
        // selection below could call redrawBody during closing.
        disconnect(orderingProvider, nullptr, this, nullptr);
        // The panel goes with the screen: it must not rebuild itself for the emptied selection
        // while the window around it is being taken down.
        if (m_details) disconnect(orderingProvider, nullptr, m_details, nullptr);
        // The provider outlives the screen, so an order left selected would still be there when
        // the next view reads it.
        orderingProvider->setSelectedOrder(nlohmann::ordered_json::object());
    }
}

void PosListScreen::retireTab() {
    if (!m_tab) return;
    // Leaving a tab ends it: its timer and its subscription go now, the widget soon after (a
    // tap inside it may be what led here), at the latest with the screen.
    m_tab->retire();
    m_tabHost->removeWidget(m_tab);
    m_tab->hide();
    m_tab->deleteLater();
    // Cleared at once, though the widget lives until the event loop deletes it; showTab and a
    // second call then see that no tab is present.
    m_tab = nullptr;
}

void PosListScreen::setNewOrderPollInterval(int milliseconds) {
    // Kept as well as applied, because each visit to the first tab builds a new page that needs
    // the interval again.
    m_pollInterval = milliseconds;
    // The cast gives null when another tab, or none, is showing; the stored value then waits for
    // the next new-order page.
    if (auto* fresh = qobject_cast<NewOrderPage*>(m_tab)) fresh->setPollInterval(milliseconds);
}

// ---- App bar ----

void PosListScreen::buildAppBar(QVBoxLayout* page) {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("posListAppBar"));
    FrameWidgets::paintBackground(bar, Qt::white);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 8, 14, 8);
    row->setSpacing(6);

    QToolButton* menu = FrameWidgets::drawerButton();
    // Reads m_drawer at the click: the drawer is built after the app bar, so the pointer is not
    // set yet when this connection is made.
    connect(menu, &QToolButton::clicked, this, [this] { m_drawer->open(); });
    row->addWidget(menu);
    row->addWidget(FrameWidgets::logoButton());

    m_clearCart = CashierActions::clearCartButton(this);
    row->addWidget(m_clearCart);
    // This screen has no version check of its own: the prompt names no version.
    m_softwareUpdate = CashierActions::softwareUpdateButton(this, {});
    row->addWidget(m_softwareUpdate);
    row->addStretch(1);

    row->addWidget(CashierActions::helpButton(this));
    row->addWidget(FrameWidgets::verticalDivider());
    // Fills in m_userName and m_userRole, the labels that redraw writes to.
    CashierActions::addBarEnd(this, row, &m_userName, &m_userRole);

    page->addWidget(bar);
    page->addWidget(FrameWidgets::horizontalDivider());
}

// ---- Body: the tabs and the details panel ----

void PosListScreen::buildBody(QVBoxLayout* page) {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("posListBody"));
    FrameWidgets::paintBackground(body, CustomColors().mintBackgroundColor);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(16);

    auto* left = new QVBoxLayout;
    left->setSpacing(12);
    auto* tabBar = new QHBoxLayout;
    tabBar->setSpacing(12);
    // The index order is shared with the counts and labels in redrawBody, and index plus one is
    // the provider's option; all of them must change together.
    const char* names[3] = {"newOrderTab", "inProgressTab", "deliveredTab"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton;
        button->setObjectName(QString::fromLatin1(names[i]));
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(KitFonts::poppins(15, 500));
        button->setMinimumHeight(44);
        // A copy for each turn of the loop, so every button keeps its own option: the first sends
        // 1, the last 3.
        const int option = i + 1;
        connect(button, &QPushButton::clicked, this, [this, option] { chooseTab(option); });
        tabBar->addWidget(button, 1);
        m_tabButtons[i] = button;
    }
    left->addLayout(tabBar);
    m_tabHost = new QVBoxLayout;
    m_tabHost->setContentsMargins(0, 0, 0, 0);
    left->addLayout(m_tabHost, 1);
    row->addLayout(left, 2);

    m_details = new OnlineViewDetailsPage;
    m_details->setObjectName(QStringLiteral("posListDetails"));
    // The lists keep the room two full cards a row need; the panel takes what is left, up to a
    // comfortable reading width.
    m_details->setMinimumWidth(280);
    m_details->setMaximumWidth(340);
    // The stretches share the width two to one within the panel's limits. A body 1200 wide leaves
    // 1152 after margins and spacing; a third would be 384, so the panel stops at 340 and the
    // lists get 812.
    row->addWidget(m_details, 1);
    page->addWidget(body, 1);
}

void PosListScreen::chooseTab(int option) {
    if (!orderingProvider) return;
    // The page is not swapped here: that happens when the provider's changed signal reaches
    // redrawBody, which keeps the highlight and the visible tab in step.
    orderingProvider->updateSelectedOption(option);
    // An order picked on the previous tab would otherwise stay selected beside a list it does not
    // belong to.
    orderingProvider->setSelectedOrder(nlohmann::ordered_json::object());
}

void PosListScreen::showTab(int option) {
    // Any other value shows the delivered orders, as the state object allows it.
    const int shown = option == 1 || option == 2 ? option : 3;
    // redrawBody runs on every provider change, so an unchanged option must keep its page and not
    // rebuild it. Options 3 and 7 both count as 3, so moving between them changes nothing.
    if (m_closed || (m_tab && shown == m_tabOption)) return;
    retireTab();
    if (shown == 1) {
        auto* fresh = new NewOrderPage;
        // Only a positive interval is passed on; without one the page keeps the interval it starts
        // with.
        if (m_pollInterval > 0) fresh->setPollInterval(m_pollInterval);
        m_tab = fresh;
    } else if (shown == 2) {
        m_tab = new InProgressPage;
    } else {
        m_tab = new DeliveredPage;
    }
    // Stores the normalised value, 1 to 3, as this is what the comparison at the top expects.
    m_tabOption = shown;
    m_tabHost->addWidget(m_tab, 1);
    m_tab->show();
}

void PosListScreen::redrawBody() {
    if (!orderingProvider) return;
    const CustomColors colors;
    const int counts[3] = {orderingProvider->newOrderCount(),
                           orderingProvider->inProgressOrderCount(),
                           orderingProvider->deliveredOrderCount()};
    const QString labels[3] = {l10n(u"New Order"), QStringLiteral("In Progress"),
                               QStringLiteral("Delivered")};
    const int option = orderingProvider->selectedOption();
    // Uses the same rule as showTab, so the highlighted button and the page shown agree for any
    // option, 0 included.
    const int highlighted = option == 1 || option == 2 ? option : 3;
    for (int i = 0; i < 3; ++i) {
        QPushButton* button = m_tabButtons[i];
        // The count sits directly behind the name: four new orders give "New Order(4)" when the
        // label is untranslated.
        button->setText(QStringLiteral("%1(%2)").arg(labels[i]).arg(counts[i]));
        const bool on = highlighted == i + 1;
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                           " border-radius: 8px; padding: 8px 12px; }")
                .arg(on ? colors.primaryColor.name() : colors.lightSlateColor.name(),
                     on ? QStringLiteral("white") : QStringLiteral("black")));
    }
    // Comes last and is usually a no-op; it builds a page only when the option has changed or no
    // tab exists yet.
    showTab(option);
}

// ---- Status bar and drawer ----

void PosListScreen::buildStatusBar(QVBoxLayout* page) {
    m_statusBar = new CashierStatusBar;
    m_statusBar->setHomeVisible(true);
    connect(m_statusBar, &CashierStatusBar::homeClicked, this,
            [this] { CashierActions::openCashierHome(this); });
    connect(m_statusBar, &CashierStatusBar::printerClicked, this, [this] {
        // The target section is stored before the home page is opened, so it is already in place
        // when that page is made.
        m_general->setVisibleScreen(posListPrinterScreen);
        CashierActions::openCashierHome(this);
    });
    page->addWidget(m_statusBar);
}

void PosListScreen::buildDrawer() {
    m_drawer = new CashierDrawer(this, true, 320);
    m_drawer->addEntry(QStringLiteral("drawerHome"),
                       QStringLiteral(":/assets/frame_drawer_home.svg"), l10n(u"Home"), [this] {
                           // Home sets the ordering section first and then replaces this page with
                           // the dashboard, in the same order as the printer entry below.
                           m_general->setVisibleScreen(posListOrderingScreen);
                           CashierActions::replacePage(
                               this, SharedPages::make(SharedPages::Page::StaffDashboard, false));
                       });
    m_drawer->addEntry(QStringLiteral("drawerPrinterSetting"),
                       QStringLiteral(":/assets/frame_printer_setting.svg"),
                       l10n(u"Printer Setting"), [this] {
                           m_general->setVisibleScreen(posListPrinterScreen);
                           CashierActions::openCashierHome(this);
                       });
    CashierActions::addReportsEntry(m_drawer, this);
    CashierActions::addInventoryEntry(m_drawer, this);
    m_drawer->addEntry(QStringLiteral("drawerLanguages"),
                       QStringLiteral(":/assets/pos_list_language.svg"), l10n(u"Languages"),
                       [this] { CashierActions::replacePage(this, new LanguagesPage); });
    CashierActions::addLogoutEntry(m_drawer, this);
}

void PosListScreen::redraw() {
    if (!m_general) return;
    // Clear cart shows only while the ordering section is the current one; the changed signal of
    // GeneralProvider brings this method back when that moves.
    m_clearCart->setVisible(m_general->visibleScreen() == posListOrderingScreen);
    // The preference is text: only exactly "true" shows the button, and a missing value counts as
    // empty and hides it.
    m_softwareUpdate->setVisible(AppPref::getSoftwareUpdate().value_or(QString()) == u"true");
    m_userName->setText(AppPref::getUserName().value_or(QString()));
    m_userRole->setText(CashierActions::roleText());
}

} // namespace kv
