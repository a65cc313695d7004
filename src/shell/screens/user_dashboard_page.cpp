/*
 * Builds the staff dashboard once and refills its changing parts from the stored preferences. The
 * constructor creates the bar, tiles, footer and drawer with the variable texts left empty; redraw
 * then writes them and runs again on every change GeneralProvider announces. Tiles and drawer
 * entries that lead to order taking or printing open a HomePage, and most of them first name the
 * wanted screen in GeneralProvider.
 */
#include "shell/screens/user_dashboard_page.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/screens/cashier_drawer.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/svg_picture.h"
#include "menu/menu_screen_provider.h"
#include "menu/screens/cashier_actions.h"
#include "shell/screens/dashboard_page.h"
#include "shell/screens/home_page.h"
#include "shell/screens/screen_names.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {
namespace {

// An absent version and a stored empty one both show as 00.
QString versionLine() {
    const QString version = AppPref::getWindowsVersion().value_or(QString());
    return QStringLiteral("Kavrello POS Version : ") +
           (version.isEmpty() ? QStringLiteral("00") : version);
}

} // namespace

// The hub belongs to the registry and is only borrowed here. Widgets created without a parent get
// one when their layout or the scroll area takes them in.
UserDashboardPage::UserDashboardPage(QWidget* parent)
    : QWidget(parent), m_hub(&AppRegistry::get<MenuScreenProvider>()) {
    setObjectName(QStringLiteral("UserDashboardPage"));
    const CustomColors colors;
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colors.mintBackgroundColor);
    setPalette(palette);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    // App bar, flat.
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("dashboardAppBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 10, 16, 10);
    row->setSpacing(8);
    QToolButton* menu = FrameWidgets::drawerButton();
    // The drawer does not exist yet at this point. The handler captures the page and reads
    // m_drawer at the click, by which time buildDrawer has set it.
    connect(menu, &QToolButton::clicked, this, [this] { m_drawer->open(); });
    row->addWidget(menu);
    auto* logo = FrameWidgets::logoButton();
    connect(logo, &QToolButton::clicked, this, [this] {
        // Outside demo mode a press on the logo does nothing; in demo mode it leads to the same
        // page as the Back button below.
        if (CashierActions::demoModeOn()) CashierActions::replacePage(this, new dashboardPage);
    });
    row->addWidget(logo);
    row->addStretch(1);
    auto* help =
        FrameWidgets::barButton(QStringLiteral("needHelpButton"), l10n(u"Need Help") + u'?',
                                QStringLiteral(":/assets/frame_support.svg"));
    connect(help, &QPushButton::clicked, this, [this] { CashierActions::openHelp(this); });
    row->addWidget(help);
    row->addWidget(FrameWidgets::verticalDivider());
    // userBlock receives the addresses of the two label pointers and fills them in; redraw writes
    // through them, so this call has to come before the first redraw.
    row->addWidget(FrameWidgets::userBlock(&m_userName, &m_userRole));
    page->addWidget(bar);

    // Body.
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the viewport's width, which the centring stretches and the
    // word-wrapped labels depend on; scrolling starts when the content no longer fits.
    scroll->setWidgetResizable(true);
    // Viewport and content both leave their background unpainted, so the page's mint colour shows
    // through.
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(24, 28, 24, 20);
    body->setSpacing(10);
    // Greeting, shop name and version line are created empty because redraw supplies their texts.
    m_greeting = FrameWidgets::text(QStringLiteral("dashboardGreeting"), QString(), 26, 700);
    m_greeting->setAlignment(Qt::AlignCenter);
    m_greeting->setWordWrap(true);
    body->addWidget(m_greeting);
    m_shopName = FrameWidgets::text(QStringLiteral("dashboardShopName"), QString(), 17, 500,
                                    colors.slateColor);
    m_shopName->setAlignment(Qt::AlignCenter);
    m_shopName->setWordWrap(true);
    body->addWidget(m_shopName);
    body->addSpacing(30);

    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(24);
    tiles->addStretch(1);
    auto* start =
        FrameWidgets::pictureTile(QStringLiteral("startOrderTile"), l10n(u"Start Order"),
                                  QStringLiteral(":/assets/frame_start_order.svg"), 180, 180);
    connect(start, &QPushButton::clicked, this, [this] {
        // The screen and the selected option are set before HomePage is constructed, so it starts
        // with both in place. This tile pushes the new page, whereas the printer tile replaces the
        // dashboard.
        AppRegistry::get<GeneralProvider>().setVisibleScreen(screen_names::ordering());
        m_hub->updateSelectedOption(1);
        CashierActions::pushPage(this, new HomePage);
    });
    tiles->addWidget(start);
    auto* printer =
        FrameWidgets::pictureTile(QStringLiteral("printerSettingTile"), l10n(u"Printer Setting"),
                                  QStringLiteral(":/assets/frame_dashboard_printer.svg"), 180, 180);
    connect(printer, &QPushButton::clicked, this, [this] {
        AppRegistry::get<GeneralProvider>().setVisibleScreen(screen_names::printerSetting());
        // Replacing comes last in the handler, since the dashboard gives up its place here and
        // should not be used afterwards.
        CashierActions::replacePage(this, new HomePage);
    });
    tiles->addWidget(printer);
    m_logoutTile =
        FrameWidgets::pictureTile(QStringLiteral("logoutTile"), l10n(u"Logout"),
                                  QStringLiteral(":/assets/frame_dashboard_logout.svg"), 180, 180);
    connect(m_logoutTile, &QPushButton::clicked, this,
            [this] { CustomAlertDialog().showLogOutAlertDialog(this); });
    tiles->addWidget(m_logoutTile);
    tiles->addStretch(1);
    body->addLayout(tiles);
    body->addSpacing(20);

    // Shown in demo mode only; redraw decides, as it does for the logout tile.
    m_back = FrameWidgets::barButton(QStringLiteral("dashboardBackButton"), QStringLiteral("Back"),
                                     QString(), colors.primaryColor, Qt::white);
    m_back->setMinimumWidth(140);
    connect(m_back, &QPushButton::clicked, this,
            [this] { CashierActions::replacePage(this, new dashboardPage); });
    body->addWidget(m_back, 0, Qt::AlignHCenter);
    body->addStretch(1);

    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    footer->addWidget(new SvgPicture(QStringLiteral(":/assets/frame_windows.svg"), {22, 22}));
    m_footer = FrameWidgets::text(QStringLiteral("dashboardVersion"), QString(), 16, 600);
    footer->addWidget(m_footer);
    footer->addStretch(1);
    body->addLayout(footer);
    // The content is handed over after its layout is installed, and the scroll area owns it from
    // here on.
    scroll->setWidget(content);
    page->addWidget(scroll, 1);

    // The order matters: redraw writes to the drawer's version label, which is null until
    // buildDrawer has run. With the page as receiver, the connection ends when the page is
    // destroyed.
    buildDrawer();
    connect(&AppRegistry::get<GeneralProvider>(), &GeneralProvider::changed, this,
            &UserDashboardPage::redraw);
    redraw();
}

// Fills the drawer from top to bottom. The entries for reports, inventory and logout come from
// CashierActions, the others are defined here with their own handlers.
void UserDashboardPage::buildDrawer() {
    m_drawer = new CashierDrawer(this, true, 320);
    auto& general = AppRegistry::get<GeneralProvider>();
    m_drawer->addEntry(QStringLiteral("drawerHome"),
                       QStringLiteral(":/assets/frame_drawer_home.svg"), l10n(u"Home"),
                       [this, &general] {
                           general.setVisibleScreen(screen_names::ordering());
                           CashierActions::replacePage(this, new HomePage);
                       });
    m_drawer->addEntry(QStringLiteral("drawerStartOrder"),
                       QStringLiteral(":/assets/frame_start_order.svg"), l10n(u"Start Order"),
                       [this] { CashierActions::replacePage(this, new HomePage); });
    CashierActions::addReportsEntry(m_drawer, this);
    m_drawer->addEntry(QStringLiteral("drawerPrinterSetting"),
                       QStringLiteral(":/assets/frame_printer_setting.svg"),
                       l10n(u"Printer Setting"), [this, &general] {
                           general.setVisibleScreen(screen_names::printerSetting());
                           CashierActions::replacePage(this, new HomePage);
                       });
    CashierActions::addInventoryEntry(m_drawer, this);
    m_drawer->addEntry(QStringLiteral("drawerSyncOrders"),
                       QStringLiteral(":/assets/frame_sync_orders.svg"), l10n(u"Sync Orders"),
                       [this] {
                           // Closes the drawer before the synchronisation starts. Nothing waits
                           // for the result; the named variable only keeps the compiler quiet
                           // about an unused value.
                           m_drawer->close();
                           [[maybe_unused]] auto run = CashierActions::syncOrders(this, false);
                       });
    // No network check here: the download itself tells, and its outcome is reported.
    m_drawer->addEntry(QStringLiteral("drawerSyncMenu"),
                       QStringLiteral(":/assets/frame_sync_menu.svg"), l10n(u"Sync Menu"), [this] {
                           [[maybe_unused]] auto run = CashierActions::syncMenu(this, false);
                       });
    CashierActions::addLogoutEntry(m_drawer, this);
    // The footer's label is kept because redraw sets its text.
    m_drawerVersion =
        m_drawer->addVersionFooter(QStringLiteral(":/assets/frame_windows.svg"), {22, 22}, 18);
}

// Reads the preferences afresh on each run, so a changed user or shop appears without rebuilding
// the page. Missing values become empty texts; for a user named Ana the English greeting reads
// "Welcome Back - Ana".
void UserDashboardPage::redraw() {
    const QString user = AppPref::getUserName().value_or(QString());
    m_greeting->setText(l10n(u"Welcome Back") + QStringLiteral(" - ") + user);
    m_shopName->setText(AppPref::getShopName().value_or(QString()));
    m_userName->setText(user);
    m_userRole->setText(CashierActions::roleText());
    // Hidden widgets take no room in a box layout, so without the logout tile the other two stay
    // centred between the stretches.
    m_logoutTile->setVisible(CashierActions::demoModeOff());
    m_back->setVisible(CashierActions::demoModeOn());
    m_footer->setText(versionLine());
    // Unlike the page's footer, the drawer shows no 00 when the version is missing.
    m_drawerVersion->setText(QStringLiteral("KavrelloPOS : ") +
                             AppPref::getWindowsVersion().value_or(QString()));
}

} // namespace kv
