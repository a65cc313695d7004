/*
 * Builds the desktop page as a stack of app bar, body and status bar, with two view entries on the
 * body's left driving a stacked widget on its right. The view chosen is kept in the shared
 * ReportsProvider: showView() writes it there, and redraw() reads it back to mark the entries and
 * pick the widget. Two coroutines fetch the data and hand it to the views when it arrives. Since
 * either can finish after the page is gone, both check that it still lives after each wait, before
 * touching it.
 */
#include "reports/screens/inventory_home_page.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/screens/cashier_drawer.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/navigator.h"
#include "menu/screens/cashier_actions.h"
#include "printing/screens/cashier_status_bar.h"
#include "reports/reports_provider.h"
#include "reports/screens/inventory_configure_stock.h"
#include "reports/screens/inventory_parts.h"
#include "reports/screens/inventory_view_stock.h"
#include "reports/stock_save.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {
namespace {

// Both names are handed to GeneralProvider by openCashierScreen() to tell the cashier frame which
// screen to show.
const QString OrderingScreen = QStringLiteral("OrderingPage");
const QString PrinterScreen = QStringLiteral("PrinterSettingPage");

// Shared by the app bar's button and the drawer's entry, so the two read alike.
QString logOutText() {
    return QStringLiteral("Log Out");
}

} // namespace

InventoryHomePage::InventoryHomePage(QWidget* parent)
    : QWidget(parent), m_reports(&AppRegistry::get<ReportsProvider>()) {
    setObjectName(QStringLiteral("InventoryHomePage"));
    FrameWidgets::paintBackground(this);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(buildAppBar());
    page->addWidget(FrameWidgets::horizontalDivider());

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("inventoryBody"));
    FrameWidgets::paintBackground(body, CustomColors().mintBackgroundColor);
    auto* bodyRow = new QHBoxLayout(body);
    bodyRow->setContentsMargins(0, 0, 0, 0);
    bodyRow->setSpacing(0);
    bodyRow->addWidget(buildViewColumn());
    // redraw() switches the stack by widget pointer, so the order in which the two views are added
    // does not matter.
    m_views = new QStackedWidget;
    m_views->setObjectName(QStringLiteral("inventoryViews"));
    m_viewStock = new InventoryViewStock(*m_reports);
    m_configureStock = new InventoryConfigureStock(*m_reports);
    m_views->addWidget(m_viewStock);
    m_views->addWidget(m_configureStock);
    auto* viewArea = new QVBoxLayout;
    viewArea->setContentsMargins(22, 20, 22, 20);
    viewArea->addWidget(m_views);
    // The stretch gives the views the width left over by the entry column, which is fixed at 250.
    bodyRow->addLayout(viewArea, 1);
    page->addWidget(body, 1);

    buildStatusBar(page);
    buildDrawer();
    // The page stands in the cashier frame's place: the back action closes the drawer, then
    // leads home as the status bar's " Home " does.
    Navigator::setBackHandler(this, [this] {
        if (m_drawer->isOpen())
            m_drawer->close();
        else
            CashierActions::openCashierHome(this);
    });
    // Must come after the building above: redraw() uses the two entries, the stack, the View Stock
    // widget and the user labels without checking them for null.
    redraw();

    // Both started without waiting, side by side.
    [[maybe_unused]] auto listing = loadStockListing();
    // A QCoro task runs at once up to its first wait, and dropping the returned task does not
    // cancel it, so the result need not be kept.
    [[maybe_unused]] auto view = loadStockView();
}

InventoryHomePage::~InventoryHomePage() = default;

// Leaves two things open: the bar's height is set by resizeEvent(), and the user's name and role
// are filled in by redraw().
QWidget* InventoryHomePage::buildAppBar() {
    m_appBar = new QWidget;
    m_appBar->setObjectName(QStringLiteral("inventoryAppBar"));
    FrameWidgets::paintBackground(m_appBar);
    auto* row = new QHBoxLayout(m_appBar);
    row->setContentsMargins(10, 6, 14, 6);
    row->setSpacing(6);

    QToolButton* menu = FrameWidgets::drawerButton();
    // m_drawer is still null here, as buildDrawer() runs later; the lambda reads the member only
    // when the button is clicked.
    connect(menu, &QToolButton::clicked, this, [this] { m_drawer->open(); });
    row->addWidget(menu);
    row->addWidget(FrameWidgets::logoButton());
    row->addSpacing(10);
    row->addWidget(CashierActions::clearCartButton(this));
    row->addStretch(1);

    QPushButton* logOut =
        FrameWidgets::barButton(QStringLiteral("inventoryLogOutButton"), logOutText(),
                                QStringLiteral(":/assets/frame_logout.svg"));
    connect(logOut, &QPushButton::clicked, this,
            [this] { CustomAlertDialog().showLogOutAlertDialog(this); });
    row->addWidget(logOut);
    row->addWidget(FrameWidgets::verticalDivider());
    row->addWidget(CashierActions::syncOrdersGroup(this));
    // The menu is downloaded again and this page stays, unlike the cashier frame's bar.
    QPushButton* syncMenu =
        FrameWidgets::barButton(QStringLiteral("syncMenuButton"), l10n(u"Sync Menu"),
                                QStringLiteral(":/assets/frame_sync_menu.svg"));
    connect(syncMenu, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] auto run = CashierActions::syncMenu(this); });
    row->addWidget(syncMenu);
    row->addWidget(FrameWidgets::verticalDivider());
    // Passes the addresses of the two label members, through which redraw() later sets the texts.
    row->addWidget(FrameWidgets::userBlock(&m_userName, &m_userRole));
    return m_appBar;
}

QWidget* InventoryHomePage::buildViewColumn() {
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("inventoryViewColumn"));
    column->setFixedWidth(250);
    FrameWidgets::paintBackground(column);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 22, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(inventoryparts::heading(QStringLiteral("inventoryHeading"),
                                              QStringLiteral("Inventory"), 20));
    layout->addSpacing(8);
    using Mark = InventoryDesktopTile::Mark;
    // ReportsProvider::viewStock() serves both as the caption and as the key that showView()
    // compares, so the entry and the selection use one string.
    m_viewStockEntry = new InventoryDesktopTile(QStringLiteral("inventoryViewStockEntry"),
                                                ReportsProvider::viewStock(), Mark::Forward);
    connect(m_viewStockEntry, &QAbstractButton::clicked, this,
            [this] { showView(ReportsProvider::viewStock()); });
    layout->addWidget(m_viewStockEntry);
    m_configureStockEntry =
        new InventoryDesktopTile(QStringLiteral("inventoryConfigureStockEntry"),
                                 ReportsProvider::configureStock(), Mark::Forward);
    connect(m_configureStockEntry, &QAbstractButton::clicked, this,
            [this] { showView(ReportsProvider::configureStock()); });
    layout->addWidget(m_configureStockEntry);
    layout->addStretch(1);
    return column;
}

// Entries that leave for the cashier frame do not close the drawer, since this page goes with it;
// entries that stay on the page close it before they start their work. Home and Start Order both
// lead to the ordering screen.
void InventoryHomePage::buildDrawer() {
    m_drawer = new CashierDrawer(this, true, 320);
    m_drawer->addEntry(QStringLiteral("drawerHome"),
                       QStringLiteral(":/assets/frame_drawer_home.svg"), l10n(u"Home"),
                       [this] { openCashierScreen(OrderingScreen); });
    m_drawer->addEntry(QStringLiteral("drawerStartOrder"),
                       QStringLiteral(":/assets/frame_start_order.svg"), l10n(u"Start Order"),
                       [this] { openCashierScreen(OrderingScreen); });
    m_drawer->addEntry(QStringLiteral("drawerPrinterSetting"),
                       QStringLiteral(":/assets/frame_printer_setting.svg"),
                       l10n(u"Printer Setting"), [this] { openCashierScreen(PrinterScreen); });
    m_drawer->addEntry(QStringLiteral("drawerSyncOrder"),
                       QStringLiteral(":/assets/frame_sync_orders.svg"),
                       QStringLiteral("Sync Order"), [this] {
                           m_drawer->close();
                           [[maybe_unused]] auto run = CashierActions::syncOrders(this);
                       });
    m_drawer->addEntry(QStringLiteral("drawerSyncMenu"),
                       QStringLiteral(":/assets/frame_sync_menu.svg"), l10n(u"Sync Menu"), [this] {
                           m_drawer->close();
                           [[maybe_unused]] auto run = CashierActions::syncMenu(this);
                       });
    m_drawer->addEntry(QStringLiteral("drawerLogOut"), QStringLiteral(":/assets/frame_logout.svg"),
                       logOutText(), [this] {
                           m_drawer->close();
                           CustomAlertDialog().showLogOutAlertDialog(this);
                       });
}

// Added last and without a stretch, so the body above takes the spare height and the bar keeps to
// the bottom edge.
void InventoryHomePage::buildStatusBar(QVBoxLayout* page) {
    m_statusBar = new CashierStatusBar;
    m_statusBar->setHomeVisible(true);
    connect(m_statusBar, &CashierStatusBar::homeClicked, this,
            [this] { CashierActions::openCashierHome(this); });
    // The printer block leads to the printer settings, as in the cashier frame.
    connect(m_statusBar, &CashierStatusBar::printerClicked, this,
            [this] { openCashierScreen(PrinterScreen); });
    page->addWidget(m_statusBar);
}

// Works from the new height in the event, with 56 as the floor: a page 900 high gives a bar of
// 100, while one 450 high would give 50 and gets 56.
void InventoryHomePage::resizeEvent(QResizeEvent* event) {
    // The app bar takes a ninth of the page's height, as the cashier frame's does.
    m_appBar->setFixedHeight(std::max(56, event->size().height() / 9));
    QWidget::resizeEvent(event);
}

// The screen is stored first, so that it is already set when the cashier frame opens.
void InventoryHomePage::openCashierScreen(const QString& screen) {
    AppRegistry::get<GeneralProvider>().setVisibleScreen(screen);
    CashierActions::openCashierHome(this);
}

// View Stock is read again on every click of its entry, even when it is already in view. Configure
// Stock keeps the listing it has, or the read still under way, and reads again only after a
// failure.
void InventoryHomePage::showView(const QString& view) {
    m_reports->selectView(view);
    if (view == ReportsProvider::viewStock()) {
        [[maybe_unused]] auto run = loadStockView();
    } else if (m_listingFailed) {
        // The listing failed at the opening; the next visit of the view reads it again.
        [[maybe_unused]] auto run = loadStockListing();
    }
    // Runs without waiting for the read just started, so the view changes at once and the fresh
    // data follows when it arrives.
    redraw();
}

// Brings the page in line with the shared state; it fetches nothing, so it can be called at will
// once the page is built.
void InventoryHomePage::redraw() {
    m_viewStockEntry->setSelected(m_reports->isViewStockSelected());
    m_configureStockEntry->setSelected(m_reports->isConfigureStockSelected());
    const bool configure = m_reports->selectedView() == ReportsProvider::configureStock();
    // A selection other than Configure Stock falls back to View Stock. The cast gives both
    // branches of the conditional the common type QWidget*.
    m_views->setCurrentWidget(configure ? static_cast<QWidget*>(m_configureStock) : m_viewStock);
    m_viewStock->redraw();
    m_userName->setText(AppPref::getUserName().value_or(QString()));
    m_userRole->setText(l10n(u"Cashier"));
}

// Runs two reads in turn and ends in one of three ways: the page is gone and nothing is touched, a
// read failed and the view shows it, or the categories are filled in.
QCoro::Task<void> InventoryHomePage::loadStockListing() {
    const QPointer<InventoryHomePage> alive(this);
    // Cleared before the first wait, so a click on Configure Stock while this read is under way
    // does not start a second one.
    m_listingFailed = false;
    m_configureStock->setLoading();
    auto& catalogue = AppRegistry::get<GeneralHelper>();
    const QPointer<GeneralHelper> catalogueAlive(&catalogue);
    // The page uses nothing of the variant list, but the catalogue's copy is refreshed first.
    auto variants = catalogue.getVarientData();
    Status read = co_await std::move(variants);
    // The second read starts only after a good first one. If the first fails, its status stays in
    // read and leads to the failure branch below.
    if (read.ok() && alive && catalogueAlive) {
        auto listing = catalogue.getInventoryItemDetails();
        read = co_await std::move(listing);
    }
    // Has to precede the failure branch, which writes to members of the page and shows a toast
    // over it.
    if (!alive) co_return;
    // A catalogue destroyed during a wait counts as a failure too, even if the last status was
    // good, because the listing is taken from it below.
    if (!catalogueAlive || !read.ok()) {
        m_listingFailed = true;
        m_configureStock->setFailed();
        CustomToast().showFailedCustomToast(this, StockSave::failedMessage());
        co_return;
    }
    m_configureStock->setCategories(CatalogueRecords::dataList(catalogue.stockListing()));
}

// Fetches the View Stock data and shows it only if the page and the provider have both outlived
// the wait.
QCoro::Task<void> InventoryHomePage::loadStockView() {
    const QPointer<InventoryHomePage> alive(this);
    auto request = m_reports->getInventoryViewStock();
    const Status read = co_await std::move(request);
    // A failed view leaves the rows, and on the first visit the loading picture, as they were.
    if (!alive || !m_reports || !read.ok()) co_return;
    // The loading flag is cleared before the view is redrawn, so the redraw already finds it off.
    m_reports->setIsStockLoading(false);
    m_viewStock->showStockView();
    m_viewStock->redraw();
}

} // namespace kv
