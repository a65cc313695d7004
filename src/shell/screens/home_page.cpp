#include "shell/screens/home_page.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/helper.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/svg_picture.h"
#include "history/order_details_provider.h"
#include "menu/menu_screen_provider.h"
#include "printing/printer_provider.h"
#include "printing/screens/printer_home_page.h"
#include "shell/screens/cashier_drawer.h"
#include "shell/screens/cashier_drawer_actions.h"
#include "shell/screens/dashboard_page.h"
#include "shell/screens/frame_widgets.h"
#include "shell/screens/ordering_page.h"
#include "shell/screens/version_check.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace kv {
namespace {

const QString OrderingScreen = QStringLiteral("OrderingPage");
const QString PrinterScreen = QStringLiteral("PrinterSettingPage");

void paintWhite(QWidget* widget, const QColor& color = Qt::white) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

} // namespace

HomePage::HomePage(QWidget* parent)
    : QWidget(parent), m_hub(&AppRegistry::get<MenuScreenProvider>()),
      m_general(&AppRegistry::get<GeneralProvider>()) {
    setObjectName(QStringLiteral("HomePage"));
    paintWhite(this);

    // Started without waiting; it touches this frame only while the frame lives.
    [[maybe_unused]] auto check =
        checkForUpdates(this, {true, [self = QPointer<HomePage>(this)](const QString& version) {
                                   if (self) self->m_latestVersion = version;
                               }});

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    buildAppBar(page);
    auto* bodyHost = new QWidget;
    bodyHost->setObjectName(QStringLiteral("homePageBody"));
    m_bodyLayout = new QVBoxLayout(bodyHost);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    page->addWidget(bodyHost, 1);
    buildStatusBar(page);
    buildDrawer();

    m_general->checkNetwork();
    m_clock.setInterval(1000);
    connect(&m_clock, &QTimer::timeout, m_general, &GeneralProvider::getCurrentTime);
    m_clock.start();
    AppRegistry::get<OrderDetailsProvider>().initActiveOrdersList();

    connect(m_general, &GeneralProvider::changed, this, &HomePage::redraw);
    auto& printers = AppRegistry::get<PrinterProvider>();
    connect(&printers, &PrinterProvider::changed, this, &HomePage::updatePrinterBlock);
    // The status bar tells whether printers are set up before any printer page has loaded them.
    printers.fetchPrinterList();
    redraw();
    updatePrinterBlock();
}

HomePage::~HomePage() = default;

void HomePage::buildAppBar(QVBoxLayout* page) {
    const CustomColors colors;
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("homePageAppBar"));
    paintWhite(bar);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 8, 14, 8);
    row->setSpacing(6);

    QToolButton* menu = FrameWidgets::drawerButton();
    connect(menu, &QToolButton::clicked, this, [this] { m_drawer->open(); });
    row->addWidget(menu);

    m_logo = FrameWidgets::logoButton();
    connect(m_logo, &QToolButton::clicked, this, [this] {
        if (CashierActions::demoModeOn()) CashierActions::replacePage(this, new dashboardPage);
    });
    row->addWidget(m_logo);
    row->addStretch(1);

    m_clearCart = FrameWidgets::barButton(QStringLiteral("clearCartButton"), l10n(u"Clear Cart"),
                                          QStringLiteral(":/assets/frame_clear_cart.svg"));
    connect(m_clearCart, &QPushButton::clicked, this,
            [this] { CashierActions::showClearCartDialog(this); });
    row->addWidget(m_clearCart);

    m_softwareUpdate = FrameWidgets::barButton(
        QStringLiteral("softwareUpdateButton"), l10n(u"Software Update"),
        QStringLiteral(":/assets/frame_software_update.svg"), colors.primaryColor, Qt::white);
    connect(m_softwareUpdate, &QPushButton::clicked, this,
            [this] { CustomAlertDialog().showSoftUpdateAlertDialog(this, m_latestVersion); });
    row->addWidget(m_softwareUpdate);

    m_freeSignUp =
        FrameWidgets::barButton(QStringLiteral("freeSignUpButton"), QStringLiteral("Free Sign up"),
                                QString(), colors.primaryColor, Qt::white);
    connect(m_freeSignUp, &QPushButton::clicked, this, [this] {
        CashierActions::replacePage(this, SharedPages::make(SharedPages::Page::SignUp, false));
    });
    row->addWidget(m_freeSignUp);

    m_demoMode = new QWidget;
    auto* demoRow = new QHBoxLayout(m_demoMode);
    demoRow->setContentsMargins(0, 0, 0, 0);
    demoRow->addWidget(FrameWidgets::text(QStringLiteral("demoModeLabel"),
                                          QStringLiteral("Demo Mode"), 14, 600,
                                          QColor(MaterialColors::red500)));
    demoRow->addWidget(FrameWidgets::verticalDivider());
    row->addWidget(m_demoMode);

    auto* help =
        FrameWidgets::barButton(QStringLiteral("needHelpButton"), l10n(u"Need Help") + u'?',
                                QStringLiteral(":/assets/frame_support.svg"));
    connect(help, &QPushButton::clicked, this, [this] { CashierActions::openHelp(this); });
    row->addWidget(help);

    m_syncOrders = new QWidget;
    auto* syncRow = new QHBoxLayout(m_syncOrders);
    syncRow->setContentsMargins(0, 0, 0, 0);
    auto* syncOrders =
        FrameWidgets::barButton(QStringLiteral("syncOrdersButton"), l10n(u"Sync Orders"),
                                QStringLiteral(":/assets/frame_sync_orders.svg"));
    connect(syncOrders, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] auto run = CashierActions::syncOrders(this); });
    syncRow->addWidget(syncOrders);
    syncRow->addWidget(FrameWidgets::verticalDivider());
    row->addWidget(m_syncOrders);

    auto* syncMenu = FrameWidgets::barButton(QStringLiteral("syncMenuButton"), l10n(u"Sync Menu"),
                                             QStringLiteral(":/assets/frame_sync_menu.svg"));
    connect(syncMenu, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] auto run = this->syncMenu(); });
    row->addWidget(syncMenu);
    row->addWidget(FrameWidgets::verticalDivider());
    row->addWidget(FrameWidgets::userBlock(&m_userName, &m_userRole));

    page->addWidget(bar);
    page->addWidget(FrameWidgets::horizontalDivider());
}

void HomePage::buildStatusBar(QVBoxLayout* page) {
    const CustomColors colors;
    page->addWidget(FrameWidgets::horizontalDivider());
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("homePageStatusBar"));
    paintWhite(bar, colors.offWhiteColor);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 6, 12, 6);

    m_home = FrameWidgets::barButton(QStringLiteral("statusHomeButton"), l10n(u"Home"),
                                     QStringLiteral(":/assets/frame_home.svg"));
    connect(m_home, &QPushButton::clicked, this, [this] {
        if (m_general->visibleScreen() != OrderingScreen)
            m_general->setVisibleScreen(OrderingScreen);
        CashierActions::replacePage(this, new HomePage);
    });
    row->addWidget(m_home);
    row->addStretch(1);

    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("statusBox"));
    box->setStyleSheet(QStringLiteral("QFrame#statusBox { background: white; border: 1px solid "
                                      "#D7E1E1; border-radius: 10px; }"));
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(10, 4, 14, 4);
    boxRow->setSpacing(12);

    auto block = [](const QString& icon, const QString& title, QLabel** state) {
        auto* widget = new QWidget;
        auto* line = new QHBoxLayout(widget);
        line->setContentsMargins(4, 0, 4, 0);
        line->setSpacing(8);
        line->addWidget(new SvgPicture(icon, {24, 24}));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(FrameWidgets::text(QString(), title, 12, 500));
        texts->addWidget(*state);
        line->addLayout(texts);
        return widget;
    };
    m_printerState = FrameWidgets::text(QStringLiteral("printerStatusText"), QString(), 12, 600);
    m_printerState->setMinimumWidth(
        QFontMetrics(m_printerState->font()).horizontalAdvance(l10n(u"Disconnected")) + 4);
    auto* printer = new QPushButton;
    printer->setObjectName(QStringLiteral("printerStatusBlock"));
    printer->setCursor(Qt::PointingHandCursor);
    printer->setFlat(true);
    printer->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; }"));
    auto* printerLayout = new QHBoxLayout(printer);
    printerLayout->setContentsMargins(0, 0, 0, 0);
    printerLayout->addWidget(
        block(QStringLiteral(":/assets/frame_printer.svg"), l10n(u"Printer"), &m_printerState));
    printer->setMinimumSize(printerLayout->sizeHint());
    connect(printer, &QPushButton::clicked, this, [this] {
        m_general->setVisibleScreen(PrinterScreen);
        CashierActions::replacePage(this, new HomePage);
    });
    boxRow->addWidget(printer);
    boxRow->addWidget(FrameWidgets::verticalDivider(26));

    m_serverState = FrameWidgets::text(QStringLiteral("serverStatusText"), QString(), 12, 600);
    m_serverState->setMinimumWidth(
        QFontMetrics(m_serverState->font())
            .horizontalAdvance(QStringLiteral("\u25CF ") + l10n(u"Offline")) +
        4);
    boxRow->addWidget(
        block(QStringLiteral(":/assets/frame_server.svg"), l10n(u"Server"), &m_serverState));
    boxRow->addWidget(FrameWidgets::verticalDivider(26));

    boxRow->addWidget(new SvgPicture(QStringLiteral(":/assets/frame_clock.svg"), {22, 22}));
    m_clockText = FrameWidgets::text(QStringLiteral("clockText"), QString(), 13, 500);
    m_clockText->setMinimumWidth(150);
    boxRow->addWidget(m_clockText);
    row->addWidget(box);
    page->addWidget(bar);
}

void HomePage::buildDrawer() {
    m_drawer = new CashierDrawer(this, true, 320);
    auto add = [this](const QString& name, const QString& icon, const QString& label,
                      std::function<void()> tap) {
        DrawerRow* row = Helper::drawerRow(icon, label, std::move(tap));
        row->setObjectName(name);
        m_drawer->entries()->addWidget(row);
    };
    add(QStringLiteral("drawerPrinterSetting"),
        QStringLiteral(":/assets/frame_printer_setting.svg"), l10n(u"Printer Setting"), [this] {
            m_general->setVisibleScreen(PrinterScreen);
            CashierActions::replacePage(this, new HomePage);
        });
    add(QStringLiteral("drawerReports"), QStringLiteral(":/assets/frame_report.svg"),
        l10n(u"Reports"), [this] {
            m_drawer->close();
            CashierActions::pushPage(this, SharedPages::make(SharedPages::Page::Reports, false));
        });
    add(QStringLiteral("drawerInventory"), QStringLiteral(":/assets/frame_inventory.svg"),
        l10n(u"Inventory"), [this] {
            CashierActions::replacePage(this,
                                        SharedPages::make(SharedPages::Page::Inventory, false));
        });
    add(QStringLiteral("drawerLogout"), QStringLiteral(":/assets/frame_logout.svg"),
        l10n(u"Logout"), [this] {
            m_drawer->close();
            CustomAlertDialog().showLogOutAlertDialog(this);
        });
    m_version =
        m_drawer->addVersionFooter(QStringLiteral(":/assets/frame_windows.svg"), {22, 22}, 18);
}

void HomePage::showBody(bool ordering) {
    if (m_body && ordering == m_bodyIsOrdering) return;
    if (m_body) {
        m_bodyLayout->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = ordering ? static_cast<QWidget*>(new OrderingPage)
                      : static_cast<QWidget*>(new PrinterHomePage);
    m_bodyIsOrdering = ordering;
    m_bodyLayout->addWidget(m_body);
}

void HomePage::redraw() {
    const CustomColors colors;
    const bool ordering = m_general->visibleScreen() == OrderingScreen;
    const bool demoOn = CashierActions::demoModeOn();
    showBody(ordering);
    m_clearCart->setVisible(ordering);
    m_home->setVisible(!ordering);
    m_softwareUpdate->setVisible(AppPref::getSoftwareUpdate().value_or(QString()) == u"true");
    m_freeSignUp->setVisible(demoOn);
    m_demoMode->setVisible(demoOn);
    m_logo->setCursor(demoOn ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_syncOrders->setVisible(CashierActions::demoModeOff());
    m_userName->setText(AppPref::getUserName().value_or(QString()));
    m_userRole->setText(CashierActions::roleText());

    const bool online = m_general->isOnline();
    m_serverState->setText(QStringLiteral("\u25CF ") + l10n(online ? u"Online" : u"Offline"));
    // Colours by style sheet: the printer block's button style would override a palette.
    m_serverState->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(online ? QColor(MaterialColors::green500).name() : QStringLiteral("#B71C1C")));
    m_clockText->setText(m_general->currentTime());
    m_version->setText(QStringLiteral("KavrelloPOS : ") +
                       AppPref::getWindowsVersion().value_or(QString()));
}

void HomePage::updatePrinterBlock() {
    const bool connected = !AppRegistry::get<PrinterProvider>().savedPrinterList().isEmpty();
    m_printerState->setText(l10n(connected ? u"Connected" : u"Disconnected"));
    m_printerState->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(QColor(connected ? MaterialColors::green500 : MaterialColors::red500).name()));
}

QCoro::Task<void> HomePage::syncMenu() {
    QPointer<HomePage> self(this);
    const bool updated = co_await CashierActions::syncMenu(this);
    // A fresh frame shows the new menu; after a failure the frame and its stored menu stay.
    if (updated && self) CashierActions::replacePage(self, new HomePage);
}

} // namespace kv
