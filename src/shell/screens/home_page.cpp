/*
 * Assembles the desktop cashier frame and keeps it in step with the stored settings. The
 * constructor builds the app bar, body host, status bar and drawer, and ends with redraw(), which
 * fills them and picks the body; GeneralProvider's changed signal runs the same redraw() later.
 * The visible screen name held by GeneralProvider is the shared state that selects the ordering or
 * the printer body. The home and printer actions set that name and then replace the whole frame
 * with a new one, which reads it while being built.
 */
#include "shell/screens/home_page.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/screens/cashier_drawer.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/shared_pages.h"
#include "history/order_details_provider.h"
#include "menu/menu_screen_provider.h"
#include "menu/screens/cashier_actions.h"
#include "printing/screens/cashier_status_bar.h"
#include "printing/screens/printer_home_page.h"
#include "shell/screens/dashboard_page.h"
#include "shell/screens/ordering_page.h"
#include "shell/screens/screen_names.h"
#include "shell/screens/version_check.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

HomePage::HomePage(QWidget* parent)
    : QWidget(parent), m_hub(&AppRegistry::get<MenuScreenProvider>()),
      m_general(&AppRegistry::get<GeneralProvider>()) {
    setObjectName(QStringLiteral("HomePage"));
    FrameWidgets::paintBackground(this);

    // Started without waiting; it touches this frame only while the frame lives.
    [[maybe_unused]] auto check =
        checkForUpdates(this, {true, [self = QPointer<HomePage>(this)](const QString& version) {
                                   // Storing the version needs no redraw: the update button is
                                   // given a function that reads this member, so a version that
                                   // arrives after the button was built is still found.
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
    AppRegistry::get<OrderDetailsProvider>().initActiveOrdersList();

    // Connected after the two calls above, so a change signalled during them does not reach
    // redraw(); the direct call below takes up the resulting state.
    connect(m_general, &GeneralProvider::changed, this, &HomePage::redraw);
    // Has to follow the build functions, because redraw() uses the widgets they create without
    // checking for null.
    redraw();
}

HomePage::~HomePage() = default;

void HomePage::buildAppBar(QVBoxLayout* page) {
    const CustomColors colors;
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("homePageAppBar"));
    FrameWidgets::paintBackground(bar);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 8, 14, 8);
    row->setSpacing(6);

    QToolButton* menu = FrameWidgets::drawerButton();
    // The drawer does not exist yet, since buildDrawer() runs later. The lambda captures the frame
    // and reads m_drawer at the click, when it has been set.
    connect(menu, &QToolButton::clicked, this, [this] { m_drawer->open(); });
    row->addWidget(menu);

    m_logo = FrameWidgets::logoButton();
    connect(m_logo, &QToolButton::clicked, this, [this] {
        // The logo leads to the welcome page in demo mode only; redraw() sets the matching cursor.
        if (CashierActions::demoModeOn()) CashierActions::replacePage(this, new dashboardPage);
    });
    row->addWidget(m_logo);
    row->addStretch(1);

    m_clearCart = CashierActions::clearCartButton(this);
    row->addWidget(m_clearCart);
    // The button lives in this frame, so its tap finds the frame alive.
    m_softwareUpdate =
        CashierActions::softwareUpdateButton(this, [this] { return m_latestVersion; });
    row->addWidget(m_softwareUpdate);

    m_freeSignUp =
        FrameWidgets::barButton(QStringLiteral("freeSignUpButton"), QStringLiteral("Free Sign up"),
                                QString(), colors.primaryColor, Qt::white);
    connect(m_freeSignUp, &QPushButton::clicked, this, [this] {
        CashierActions::replacePage(this, SharedPages::make(SharedPages::Page::SignUp, false));
    });
    row->addWidget(m_freeSignUp);

    // The label and its divider share one container, so redraw() shows or hides both with a single
    // call.
    m_demoMode = new QWidget;
    auto* demoRow = new QHBoxLayout(m_demoMode);
    demoRow->setContentsMargins(0, 0, 0, 0);
    demoRow->addWidget(FrameWidgets::text(QStringLiteral("demoModeLabel"),
                                          QStringLiteral("Demo Mode"), 14, 600,
                                          QColor(MaterialColors::red500)));
    demoRow->addWidget(FrameWidgets::verticalDivider());
    row->addWidget(m_demoMode);

    row->addWidget(CashierActions::helpButton(this));
    m_syncOrders = CashierActions::addBarEnd(this, row, &m_userName, &m_userRole);

    page->addWidget(bar);
    page->addWidget(FrameWidgets::horizontalDivider());
}

void HomePage::buildStatusBar(QVBoxLayout* page) {
    m_statusBar = new CashierStatusBar;
    connect(m_statusBar, &CashierStatusBar::homeClicked, this, [this] {
        // The name is written only when it differs, but the frame is replaced either way, so a tap
        // on the ordering page still gives a fresh frame.
        if (m_general->visibleScreen() != screen_names::ordering())
            m_general->setVisibleScreen(screen_names::ordering());
        CashierActions::replacePage(this, new HomePage);
    });
    connect(m_statusBar, &CashierStatusBar::printerClicked, this, [this] {
        // The name must be set before the new frame is constructed, because the constructor picks
        // its body from it.
        m_general->setVisibleScreen(screen_names::printerSetting());
        CashierActions::replacePage(this, new HomePage);
    });
    page->addWidget(m_statusBar);
}

void HomePage::buildDrawer() {
    m_drawer = new CashierDrawer(this, true, 320);
    m_drawer->addEntry(QStringLiteral("drawerPrinterSetting"),
                       QStringLiteral(":/assets/frame_printer_setting.svg"),
                       l10n(u"Printer Setting"), [this] {
                           m_general->setVisibleScreen(screen_names::printerSetting());
                           CashierActions::replacePage(this, new HomePage);
                       });
    CashierActions::addReportsEntry(m_drawer, this);
    CashierActions::addInventoryEntry(m_drawer, this);
    CashierActions::addLogoutEntry(m_drawer, this);
    m_version =
        m_drawer->addVersionFooter(QStringLiteral(":/assets/frame_windows.svg"), {22, 22}, 18);
}

// Swaps the body only when its kind changes. redraw() calls this on each provider change, and
// rebuilding the same kind would throw away what the page on display holds. The first call builds
// in either case, as m_body is still null.
void HomePage::showBody(bool ordering) {
    if (m_body && ordering == m_bodyIsOrdering) return;
    if (m_body) {
        // The old page lives on until the event loop handles deleteLater(), so it is taken out of
        // the layout and hidden first. Deleting it directly would be risky if a signal from that
        // page led here.
        m_bodyLayout->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    // The conditional operator needs one common type, and the two page pointers have none without
    // the casts.
    m_body = ordering ? static_cast<QWidget*>(new OrderingPage)
                      : static_cast<QWidget*>(new PrinterHomePage);
    m_bodyIsOrdering = ordering;
    m_bodyLayout->addWidget(m_body);
}

void HomePage::redraw() {
    const CustomColors colors;
    const bool ordering = m_general->visibleScreen() == screen_names::ordering();
    const bool demoOn = CashierActions::demoModeOn();
    showBody(ordering);
    m_clearCart->setVisible(ordering);
    m_statusBar->setHomeVisible(!ordering);
    // Only the exact text "true" shows the button; an unset value becomes an empty string and
    // hides it.
    m_softwareUpdate->setVisible(AppPref::getSoftwareUpdate().value_or(QString()) == u"true");
    m_freeSignUp->setVisible(demoOn);
    m_demoMode->setVisible(demoOn);
    m_logo->setCursor(demoOn ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Asks demoModeOff() instead of negating demoOn, so the widget shows only when that test
    // itself holds.
    m_syncOrders->setVisible(CashierActions::demoModeOff());
    m_userName->setText(AppPref::getUserName().value_or(QString()));
    m_userRole->setText(CashierActions::roleText());

    m_version->setText(QStringLiteral("KavrelloPOS : ") +
                       AppPref::getWindowsVersion().value_or(QString()));
}

} // namespace kv
