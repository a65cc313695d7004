/*
 * Lays out the owner's dashboard once, in the constructor, and afterwards refreshes only what
 * depends on stored preferences. The constructor starts the version check, builds the header, the
 * tile grid and the footer, and ends with redraw. Show, resize and language events call redraw
 * again, so a preference changed elsewhere appears at the next such event. The version reported by
 * the check takes a separate path: it is stored in m_latestVersion and read when the update button
 * is clicked. Tiles either leave for another page or open a dialog over this one.
 */
#include "shell/screens/admin_dashboard_page.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/cashier_drawer.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/svg_picture.h"
#include "menu/screens/cashier_actions.h"
#include "shell/screens/version_check.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {
AdminDashboardPage::AdminDashboardPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AdminDashboardPage"));
    const CustomColors colors;
    // A plain child widget does not paint its own background, so the window colour set below would
    // not show without this.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colors.offWhiteColor);
    setPalette(palette);

    // The callback may run after the page has been destroyed, so it holds a QPointer and drops the
    // version if the page is gone. It stores the text without touching any widget, which is why
    // the check can start before the layout exists.
    [[maybe_unused]] auto check = checkForUpdates(
        this, {false, [self = QPointer<AdminDashboardPage>(this)](const QString& version) {
                   if (self) self->m_latestVersion = version;
               }});

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    m_header = new QWidget;
    m_header->setObjectName(QStringLiteral("adminHeader"));
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(20, 6, 24, 6);
    header->setSpacing(12);
    header->addWidget(new SvgPicture(QStringLiteral(":/assets/frame_pos_logo.svg"), {150, 40}));
    m_softwareUpdate = FrameWidgets::barButton(
        QStringLiteral("softwareUpdateButton"), l10n(u"Software Update"),
        QStringLiteral(":/assets/frame_software_update.svg"), colors.primaryColor, Qt::white);
    // m_latestVersion is read at the click, not now, so the dialog gets whatever the check has
    // reported by then; until the callback has run it is empty.
    connect(m_softwareUpdate, &QPushButton::clicked, this,
            [this] { CustomAlertDialog().showSoftUpdateAlertDialog(this, m_latestVersion); });
    header->addWidget(m_softwareUpdate);
    header->addStretch(1);
    auto* help = new QToolButton;
    help->setObjectName(QStringLiteral("needHelpButton"));
    help->setText(l10n(u"Need Help") + u'?');
    help->setIcon(frameIcon(QStringLiteral(":/assets/frame_support.svg"), {26, 26}));
    help->setIconSize({26, 26});
    help->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    help->setAutoRaise(true);
    help->setCursor(Qt::PointingHandCursor);
    help->setFont(KitFonts::poppins(12, 500));
    connect(help, &QToolButton::clicked, this, [this] { CashierActions::openHelp(this); });
    header->addWidget(help);
    header->addWidget(FrameWidgets::verticalDivider(36, Qt::black));
    header->addWidget(new SvgPicture(QStringLiteral(":/assets/frame_person.svg"), {30, 30}));
    header->addWidget(FrameWidgets::text(QStringLiteral("adminLabel"), l10n(u"Admin"), 15, 600));
    page->addWidget(m_header);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the viewport, which the stretches around the grid and
    // the footer need in order to centre them.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(20, 16, 20, 24);
    body->setSpacing(18);
    auto* title = FrameWidgets::text(QStringLiteral("adminTitle"), l10n(u"DashBoard"), 24, 700);
    title->setAlignment(Qt::AlignCenter);
    body->addWidget(title);

    struct Tile {
        const char* name;
        QStringView caption;
        const char* icon;
        std::function<void()> tap;
    };
    // Captured by value in the tiles below, because this local is gone by the time a tile is
    // clicked.
    const auto replaceWith = [this](SharedPages::Page which) {
        CashierActions::replacePage(this, SharedPages::make(which, false));
    };
    // Each entry's name becomes the button's object name and its caption goes through l10n when
    // the button is made. The order here is the order on screen.
    const QList<Tile> tiles = {
        {"manageMenuTile", u"Manage Menu", ":/assets/frame_manage_menu.svg",
         [replaceWith] { replaceWith(SharedPages::Page::ManageMenu); }},
        {"manageStaffTile", u"Manage Staff", ":/assets/frame_manage_staff.svg",
         [replaceWith] { replaceWith(SharedPages::Page::ManageStaff); }},
        {"taxSettingTile", u"Tax Setting", ":/assets/frame_settings.svg",
         [replaceWith] { replaceWith(SharedPages::Page::TaxSettings); }},
        {"reportsTile", u"Reports", ":/assets/frame_report.svg",
         [this] {
             // Reports is pushed over the dashboard, whereas the three tiles before it replace the
             // page.
             CashierActions::pushPage(this, SharedPages::make(SharedPages::Page::Reports, false));
         }},
        {"deleteAccountTile", u"Delete Account", ":/assets/frame_delete_account.svg",
         [this] { showDeleteAccountDialog(); }},
        {"logoutTile", u"Logout", ":/assets/frame_dashboard_logout.svg",
         [this] { CustomAlertDialog().showLogOutAlertDialog(this); }},
    };
    auto* grid = new QGridLayout;
    grid->setSpacing(22);
    for (int i = 0; i < tiles.size(); ++i) {
        const Tile& tile = tiles[i];
        auto* button = FrameWidgets::pictureTile(QString::fromLatin1(tile.name), l10n(tile.caption),
                                                 QString::fromLatin1(tile.icon), 190, 170);
        // tiles is a local list, so each connection needs its own copy of the action.
        const auto tap = tile.tap;
        connect(button, &QPushButton::clicked, this, [tap] {
            // Destroying the button also destroys the connected lambda and the tap inside it. The
            // copy on the stack keeps the running function and its captures alive until it
            // returns.
            const auto run = tap; // the action may replace this page and its tiles
            run();
        });
        // Three tiles to a row: the fifth, i = 4, lands in row 1, column 1.
        grid->addWidget(button, i / 3, i % 3);
    }
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addLayout(grid);
    centred->addStretch(1);
    body->addLayout(centred);
    body->addSpacing(24);
    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    footer->addWidget(new SvgPicture(QStringLiteral(":/assets/frame_windows.svg"), {22, 22}));
    // Created empty; redraw supplies the text.
    m_version = FrameWidgets::text(QStringLiteral("adminVersion"), QString(), 16, 600);
    footer->addWidget(m_version);
    footer->addStretch(1);
    body->addLayout(footer);
    body->addStretch(1);
    scroll->setWidget(content);
    page->addWidget(scroll, 1);
    // Has to come after the update button and the version label are made, since redraw uses both
    // without a null check.
    redraw();
}

// Brings the update button and the version line in step with the preferences. Both widgets must
// exist, so nothing may call this before the constructor has built them.
void AdminDashboardPage::redraw() {
    // Only the exact text "true" shows the button; a preference that was never set hides it.
    m_softwareUpdate->setVisible(AppPref::getSoftwareUpdate().value_or(QString()) == u"true");
    const QString version = AppPref::getWindowsVersion().value_or(QString());
    // A missing and an empty version are treated alike, and both show as "00".
    m_version->setText(QStringLiteral("Kavrello POS Version : ") +
                       (version.isEmpty() ? QStringLiteral("00") : version));
}

void AdminDashboardPage::showEvent(QShowEvent* event) {
    // Refreshed on every show, so coming back to a page that was hidden picks up preferences
    // written in the meantime.
    redraw();
    QWidget::showEvent(event);
}

void AdminDashboardPage::resizeEvent(QResizeEvent* event) {
    // One ninth of the page's height, as the header's place in the layout.
    m_header->setFixedHeight(std::max(64, height() / 9));
    redraw();
    QWidget::resizeEvent(event);
}

void AdminDashboardPage::changeEvent(QEvent* event) {
    // The filter is needed for more than economy. Setting the palette in the constructor sends a
    // change event while the button and label pointers are still null, and redraw would
    // dereference them.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange)
        redraw();
    QWidget::changeEvent(event);
}

// Builds the confirmation afresh on each call and returns the route it was opened on. Nothing is
// deleted from here: the close button and Cancel only close the dialog, and the confirming button
// leads on to the deletion page.
Route* AdminDashboardPage::showDeleteAccountDialog() {
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("deleteAccountDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(24, 14, 24, 24);
    layout->setSpacing(12);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    auto* close = new QToolButton;
    close->setObjectName(QStringLiteral("deleteAccountClose"));
    close->setIcon(frameIcon(QStringLiteral(":/assets/frame_close.svg"), {20, 20}));
    close->setIconSize({20, 20});
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    top->addWidget(close);
    layout->addLayout(top);
    layout->addWidget(new SvgPicture(QStringLiteral(":/assets/frame_delete_sheet.svg"), {96, 96}),
                      0, Qt::AlignHCenter);
    auto* title = FrameWidgets::text(QStringLiteral("deleteAccountTitle"),
                                     QStringLiteral("Confirm Deletion?"), 20, 700);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* message = FrameWidgets::text(QStringLiteral("deleteAccountMessage"),
                                       QStringLiteral("Are you sure you want to Delete\nyour "
                                                      "account ?"),
                                       15, 400, CustomColors().mutedGreyColor);
    message->setAlignment(Qt::AlignCenter);
    layout->addWidget(message);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(14);
    auto* cancel = AlertDialogPanel::actionButton(QStringLiteral("Cancel"),
                                                  QColor(MaterialColors::red500), Qt::white, 8, 15);
    cancel->setObjectName(QStringLiteral("deleteAccountCancel"));
    auto* yes = AlertDialogPanel::actionButton(QStringLiteral("Yes, Delete"), Qt::white,
                                               QColor(0x54, 0x54, 0x54), 8, 15, 500,
                                               QColor(0xD7, 0xE1, 0xE1));
    yes->setObjectName(QStringLiteral("deleteAccountYes"));
    buttons->addWidget(cancel, 1);
    buttons->addWidget(yes, 1);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    panel->setContentLayout(layout);
    panel->setMinimumWidth(360);
    // The panel is the context object of all three connections, so they end with it and the
    // captured pointer cannot outlive it.
    connect(close, &QToolButton::clicked, panel, [panel] { Navigator::closeOwnRoute(panel); });
    connect(cancel, &QPushButton::clicked, panel, [panel] { Navigator::closeOwnRoute(panel); });
    // Pushed from the panel, not from the dashboard, and without closing the dialog's route first.
    connect(yes, &QPushButton::clicked, panel, [panel] {
        // The confirmation stays beneath the deletion page and shows again when it is left.
        CashierActions::pushPage(panel, SharedPages::make(SharedPages::Page::DeleteAccount, true));
    });
    return AlertDialogPanel::open(this, panel, true);
}

} // namespace kv
