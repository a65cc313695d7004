/*
 * Lays out the phone page as app bar, tab bar and the content of one tab, with a drawer. The tab
 * number lives in the shared ReportsProvider: a tap only passes the number on, and redraw(),
 * connected to the provider's changed signal, restyles the buttons and calls placeTab() when the
 * number differs from the tab placed. The tab bar, body layout and drawer have to exist before the
 * constructor's first redraw(), which places the first tab.
 */
#include "reports/screens/inventory_home_page_m.h"

#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/cashier_drawer.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/helper.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/shared_pages.h"
#include "menu/screens/cashier_actions.h"
#include "printing/screens/printer_home_page_m.h"
#include "reports/reports_provider.h"
#include "reports/screens/configure_stock_m.h"
#include "reports/screens/inventory_parts_m.h"
#include "reports/screens/view_stock_m.h"
#include "shell/screens/system_back.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace kv {

using namespace Qt::StringLiterals;
namespace parts = inventorypartsm;

namespace {

// These are the numbers ReportsProvider keeps as its selected tab. Neither may be 0, which
// m_placedTab holds while no tab is placed.
constexpr int kViewStockTab = 1;
constexpr int kConfigureStockTab = 2;

// Maps the stored number to a tab that exists: 2 gives Configure Stock, and anything else, such as
// 0, gives View Stock.
int inventoryTabOf(const ReportsProvider& reports) {
    return reports.selectedTab() == kConfigureStockTab ? kConfigureStockTab : kViewStockTab;
}

// The selected tab is white on the primary colour and the other one the reverse. Both keep the
// same border and padding, so a button does not change size when it is selected.
void inventoryStyleTab(QPushButton* button, bool selected) {
    const CustomColors colors;
    const QString fill = selected ? colors.primaryColor.name() : u"white"_s;
    const QString label = selected ? u"white"_s : colors.primaryColor.name();
    button->setStyleSheet(
        u"QPushButton { background: %1; color: %2; border: 1.5px solid %3;"
        " border-radius: 10px; padding: 0 8px; }"_s.arg(fill, label, colors.primaryColor.name()));
}

} // namespace

InventoryHomePageM::InventoryHomePageM(QWidget* parent)
    : QWidget(parent), m_reports(&AppRegistry::get<ReportsProvider>()) {
    setObjectName(u"InventoryHomePageM"_s);
    FrameWidgets::paintBackground(this, Qt::white);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* bar = new QWidget;
    bar->setObjectName(u"inventoryHomePageMAppBar"_s);
    bar->setFixedHeight(60);
    FrameWidgets::paintBackground(bar, Qt::white);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 10, 0);
    row->setSpacing(4);
    QToolButton* menu = FrameWidgets::drawerButton();
    connect(menu, &QToolButton::clicked, this, [this] { m_drawer->open(); });
    row->addWidget(menu);
    m_shopName = FrameWidgets::shopNameLabel(u"shopNameLabel"_s, 16, 600);
    row->addWidget(m_shopName);
    // Shares its place in the bar with the shop's name; redraw() shows one of the two and hides
    // the other.
    m_freeSignUp = FrameWidgets::barButton(u"freeSignUpButton"_s, u"Free Sign up"_s, QString(),
                                           CustomColors().primaryColor, Qt::white);
    connect(m_freeSignUp, &QPushButton::clicked, this, [this] {
        CashierActions::replacePage(this, SharedPages::make(SharedPages::Page::SignUp, true));
    });
    row->addWidget(m_freeSignUp);
    row->addStretch(1);
    row->addWidget(parts::userBox(), 0, Qt::AlignVCenter);
    page->addWidget(bar);
    page->addWidget(FrameWidgets::horizontalDivider());

    page->addWidget(tabBar());
    // Holds the content of the current tab, which placeTab() adds; the stretch gives it the height
    // left under the tabs.
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    page->addLayout(m_body, 1);

    buildDrawer();
    // The back action closes the drawer first; a dialog over the page keeps the key.
    SystemBack::install(this, [this] {
        if (!SystemBack::isTopRoute(this)) return;
        if (m_drawer->isOpen())
            m_drawer->close();
        else
            goHome();
    });
    // With this page as the receiver, Qt drops the connection when the page is destroyed, so the
    // provider, which is shared, can outlive it.
    connect(m_reports, &ReportsProvider::changed, this, &InventoryHomePageM::redraw);
    // m_placedTab is still 0 here, so this first call always places a tab.
    redraw();
}

// An owner goes back to the page underneath or, without one, to a new owner panel in this page's
// place; anyone else gets the cashier frame.
void InventoryHomePageM::goHome() {
    if (parts::ownerSignedIn()) {
        // Opened over the owner home (the catalogue it replaced was pushed there): back to it.
        Navigator* navigator = Navigator::of(this);
        Route* route = Navigator::routeOf(this);
        // The route is closed only if a page lies beneath it and this page is the topmost one. At
        // depth 1 closing would leave nothing to return to, so the owner panel replaces the page
        // instead.
        if (navigator && route && navigator->depth() > 1 && navigator->topRoute() == route) {
            route->close();
            return;
        }
        CashierActions::replacePage(this, SharedPages::make(SharedPages::Page::OwnerPanelPhone,
                                                            Responsive::isMobile(this)));
        return;
    }
    // The cashier frame it took the place of comes back.
    CashierActions::openCashierHome(this, true);
}

// Builds the two buttons without their colours, which depend on the selection and are set by
// redraw().
QWidget* InventoryHomePageM::tabBar() {
    auto* bar = new QWidget;
    bar->setObjectName(u"inventoryTabBar"_s);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 12, 16, 4);
    row->setSpacing(12);
    // Captures row by value, and with it only the pointer; the layout itself belongs to the bar.
    const auto tab = [this, row](const QString& name, const QString& label, int number) {
        auto* button = new QPushButton(label);
        button->setObjectName(name);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(KitFonts::poppins(15, 600));
        button->setFixedHeight(44);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Nothing is switched here: the provider gets the number, and the page follows through
        // redraw().
        connect(button, &QPushButton::clicked, this,
                [this, number] { m_reports->updateSelectedTab(number); });
        row->addWidget(button);
        return button;
    };
    m_viewStockTab = tab(u"viewStockTab"_s, ReportsProvider::viewStock(), kViewStockTab);
    m_configureStockTab =
        tab(u"configureStockTab"_s, ReportsProvider::configureStock(), kConfigureStockTab);
    return bar;
}

void InventoryHomePageM::buildDrawer() {
    m_drawer = new CashierDrawer(this, false, 300);
    m_drawer->entries()->addSpacing(70);
    // Adds an entry in the boxed style and returns its row, which the Logout entry needs for its
    // own caption colour.
    const auto add = [this](const QString& name, const QString& icon, const QString& label,
                            std::function<void()> tap) {
        DrawerRow* row = m_drawer->addEntry(name, icon, label, std::move(tap));
        row->setBoxed(true);
        return row;
    };
    // These labels are English on every page, with their blanks.
    add(u"drawerHome"_s, u":/assets/frame_drawer_home.svg"_s, u" Home "_s, [this] {
        m_drawer->close();
        goHome();
    });
    add(u"drawerClearCart"_s, u":/assets/frame_clear_cart.svg"_s, u" Clear Cart "_s, [this] {
        CashierActions::clearCart();
        m_drawer->close();
    });
    add(u"drawerPrinterSetting"_s, u":/assets/inventory_phone_printer.svg"_s,
        u" Printer Setting "_s, [this] {
            m_drawer->close();
            // The printer page is pushed over this one, which stays beneath, so the drawer is
            // closed first and is not found open on the way back.
            CashierActions::pushPage(this, new PrinterHomePageM);
        });
    // Replaces the page with a new one rather than closing the drawer; the new page makes its
    // tab's content afresh.
    add(u"drawerInventory"_s, u":/assets/frame_inventory.svg"_s, u" Inventory "_s,
        [this] { CashierActions::replacePage(this, new InventoryHomePageM); });
    add(u"drawerSyncMenu"_s, u":/assets/frame_sync_menu.svg"_s, u" Sync Menu "_s, [this] {
        m_drawer->close();
        [[maybe_unused]] auto run = CashierActions::syncMenu(this);
    });
    add(u"drawerSyncOrders"_s, u":/assets/frame_sync_orders.svg"_s, u" Sync Orders "_s, [this] {
        m_drawer->close();
        [[maybe_unused]] auto run = CashierActions::syncOrders(this);
    });
    DrawerRow* logout =
        add(u"drawerLogout"_s, u":/assets/frame_logout.svg"_s, u" Logout "_s, [this] {
            m_drawer->close();
            CustomAlertDialog().showLogOutAlertDialog(this);
        });
    logout->setCaptionColor(QColor(MaterialColors::red500));
}

// Runs on each change of the provider and on each resize, so it must stay cheap: the tab's content
// is touched only when the tab has changed.
void InventoryHomePageM::redraw() {
    // The owner has signed up: the shop's name, never the sign-up offer of a demonstration.
    const bool demoOff = CashierActions::demoModeOff() || parts::ownerSignedIn();
    const QString shop = AppPref::getShopName().value_or(QString());
    // Caps the name at half the page's width, but not below 80: a page 360 wide allows 180, one
    // 140 wide allows 80 instead of 70.
    m_shopName->setMaximumWidth(std::max(80, width() / 2));
    m_shopName->setFullText(shop);
    m_shopName->setVisible(demoOff);
    m_freeSignUp->setVisible(!demoOff);

    const int tab = inventoryTabOf(*m_reports);
    inventoryStyleTab(m_viewStockTab, tab == kViewStockTab);
    inventoryStyleTab(m_configureStockTab, tab == kConfigureStockTab);
    // The tab already placed stays as it is; only a change of tab makes it anew.
    if (tab != m_placedTab) placeTab(tab);
}

// Swaps the content for a new widget of the given tab; nothing of the old widget's state is
// carried over.
void InventoryHomePageM::placeTab(int tab) {
    // The old content is hidden at once, so it takes no room in the layout beside the new one. Its
    // deletion waits for the event loop, so a handler of its own that led here can still finish.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    QWidget* content = nullptr;
    if (tab == kConfigureStockTab)
        content = new ConfigureStockM;
    else
        content = new ViewStockM;
    m_content = content;
    // Recorded so that later redraws leave this content alone until the tab changes.
    m_placedTab = tab;
    m_body->addWidget(content, 1);
    // A widget newly added to the page is stacked above its siblings, so an open drawer has to be
    // raised over it again.
    if (m_drawer && m_drawer->isOpen()) m_drawer->raise();
}

// The width allowed to the shop's name depends on the page's width, so it is worked out again
// here.
void InventoryHomePageM::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    redraw();
}

// A press that no child has taken ends up here and takes the focus from an entry field. Only a
// focused widget inside this page is affected.
void InventoryHomePageM::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

} // namespace kv
