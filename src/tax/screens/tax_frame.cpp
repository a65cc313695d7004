/*
 * Builds the surroundings of the tax pages and the small controls they have in common. The
 * functions keep no state: buildDesktopFrame() fills a page it is given, while the others return a
 * new widget for the caller to place and connect. The phone drawer's entries act on the page
 * passed in, through navigation or a dialog.
 */
#include "tax/screens/tax_frame.h"

#include "catalogue/screens/owner_bars.h"
#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/cashier_drawer.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/custom_bottom_navigation_bar.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/helper.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/svg_picture.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace kv::tax {

using namespace Qt::StringLiterals;

// The page must not have a layout yet, since Qt refuses to install a second one. The page becomes
// the parent of the body.
void buildDesktopFrame(QWidget* page, QWidget* body) {
    FrameWidgets::paintBackground(page, Qt::white);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    layout->addWidget(OwnerBars::desktopHeader(u"tax"_s));
    // The stretch gives the body all spare height, keeping the header and the bottom bar at its
    // edges.
    layout->addWidget(body, 1);
    layout->addWidget(new CustomBottomNavigationBar);
}

QWidget* phoneAppBar(QWidget* leading) {
    return OwnerBars::phoneAppBar(u"taxMAppBar"_s, leading, u"taxMAdmin"_s);
}

// The entries hold plain pointers to the drawer and the page, so both must exist whenever an entry
// can be tapped.
CashierDrawer* phoneDrawer(QWidget* page) {
    auto* drawer = new CashierDrawer(page, false, 300);
    drawer->entries()->addSpacing(70);
    // Gives each entry the boxed look and returns it, which lets the logout row be recoloured
    // afterwards.
    const auto add = [drawer](const QString& name, const QString& icon, const QString& label,
                              std::function<void()> tap) {
        DrawerRow* entry = drawer->addEntry(name, icon, label, std::move(tap));
        entry->setBoxed(true);
        return entry;
    };
    // The drawer is closed first, while the page it was built for is still the current one.
    add(u"taxDrawerHome"_s, u":/assets/frame_drawer_home.svg"_s, l10n(u"Home"), [drawer, page] {
        drawer->close();
        SharedPages::replaceCurrentPage(Navigator::of(page), SharedPages::Page::OwnerPanelPhone,
                                        true);
    });
    add(u"taxDrawerSync"_s, u":/assets/frame_sync_menu.svg"_s, l10n(u"Sync"),
        [drawer] { drawer->close(); });
    DrawerRow* logout =
        add(u"taxDrawerLogout"_s, u":/assets/frame_logout.svg"_s, l10n(u"Logout"), [drawer, page] {
            drawer->close();
            CustomAlertDialog().showLogOutAlertDialog(page);
        });
    logout->setCaptionColor(QColor(MaterialColors::red500));
    // Takes up the remaining height so that the rows stay together at the top.
    drawer->entries()->addStretch(1);
    return drawer;
}

QLabel* text(const QString& objectName, const QString& text, int pixelSize, int weight,
             const QColor& colour) {
    QLabel* label = FrameWidgets::text(objectName, text, pixelSize, weight, colour);
    // Without this, Qt would guess the format, and a name typed as "<b>A</b>" would appear as a
    // bold A instead of as written.
    label->setTextFormat(Qt::PlainText);
    // The leading side is worked out from the application's direction and then fixed as absolute.
    // In a right-to-left layout leading becomes right, and AlignAbsolute stops Qt from mirroring
    // it again for the direction of the text. The direction is read once, when the label is made.
    label->setAlignment(QStyle::visualAlignment(QGuiApplication::layoutDirection(),
                                                Qt::AlignLeading | Qt::AlignVCenter) |
                        Qt::AlignAbsolute);
    return label;
}

// The button carries an icon and no text, so a name for screen readers has to come from the
// caller.
QToolButton* iconButton(const QString& objectName, const QString& icon, int size) {
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(icon));
    button->setIconSize({size, size});
    return button;
}

// Only the height is fixed; the width is left to the layout that holds the button.
QPushButton* primaryButton(const QString& objectName, const QString& label) {
    const CustomColors colors;
    QPushButton* button =
        AlertDialogPanel::actionButton(label, colors.primaryColor, Qt::white, 6, 16, 500);
    button->setObjectName(objectName);
    button->setFixedHeight(55);
    return button;
}

} // namespace kv::tax
