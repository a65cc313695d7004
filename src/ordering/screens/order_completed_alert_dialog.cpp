/*
 * Builds and opens the dialog for a completed order, with tiles to start a new order, print the
 * bill or print the KOT, and with Done and close buttons. The click handlers are tied to the
 * panel, so they end with it. New Order, Done and close take what they need from the panel, close
 * its route and only then change stored state or pages. The two print tiles leave the dialog open
 * and start coroutines that find the order and hand it to the printer provider, or show a banner
 * when there is none.
 */
#include "foundation/screens/custom_alert_dialog.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/general_provider.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/shared_pages.h"
#include "history/order_details_provider.h"
#include "menu/menu_screen_provider.h"
#include "ordering/quick_settle.h"
#include "ordering/screens/checkout_form_parts.h"
#include "ordering/screens/settle_dialog_parts.h"
#include "ordering/screens/settle_icon.h"
#include "printing/printer_provider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

using Json = nlohmann::ordered_json;

// The one status that changes behaviour here: it enables the KOT tile and decides where printBill
// gets the order. Any other text counts as settled.
QString activeStatus() {
    return QStringLiteral("Active");
}

// Made without a parent; the layout it is added to gives it one once installed on a widget.
QToolButton* tile(const QString& label, const QString& picture, const QString& objectName,
                  int width) {
    const CustomColors colors;
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setText(label);
    button->setIcon(SettleIcon::icon(picture, QSize(48, 48)));
    button->setIconSize(QSize(48, 48));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFont(KitFonts::poppins(13, 500));
    button->setFixedSize(width, 104);
    button->setCursor(Qt::PointingHandCursor);
    // %1 is used twice and filled in a single pass: a disabled tile keeps its text colour and
    // changes only its background.
    button->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; background: white; border: 1px solid %2;"
                       " border-radius: 8px; padding-top: 8px; }"
                       "QToolButton:pressed { background: %3; }"
                       "QToolButton:disabled { background: %4; color: %1; }")
            .arg(colors.mutedGreyColor.name(), colors.cardBorderColor.name(),
                 colors.paleTealColor.name(), colors.disabledGreyColor.name()));
    return button;
}

// The parameters are taken by value because the coroutine can outlive the click that started it.
// The QPointer turns null if the widget is destroyed meanwhile.
QCoro::Task<void> printBill(QPointer<QWidget> context, CustomAlertDialog holder, QString number,
                            QString status) {
    auto& hub = AppRegistry::get<MenuScreenProvider>();
    // An active order comes from the holder's last order; any other is looked up by its number in
    // the past orders.
    const Json order = status == activeStatus() ? holder.lastOrderObj()
                                                : hub.getOrderObjFromPastOrderDatabase(number);
    // A lookup that gives no object, or an empty one, ends here without printing. The banner needs
    // a living widget, so it is left out when the context is gone.
    if (!order.is_object() || order.empty()) {
        if (context) CustomToast::showBanner(context, QuickSettle::noOrderText());
        co_return;
    }
    co_await AppRegistry::get<PrinterProvider>().printBill(context, number, order, true);
}

// Needs both a KOT id and a filled order. The holder is a copy in the coroutine's frame, so it
// lasts until the print call has finished.
QCoro::Task<void> printKot(QPointer<QWidget> context, CustomAlertDialog holder) {
    const Json& order = holder.lastOrderObj();
    if (holder.lastKotId().isEmpty() || !order.is_object() || order.empty()) {
        if (context) CustomToast::showBanner(context, QuickSettle::noOrderText());
        co_return;
    }
    const QString kotId = holder.lastKotId();
    co_await AppRegistry::get<PrinterProvider>().printKot(context, kotId, order);
}

} // namespace

// Returns the route of the opened dialog. The status is captured as it is now, so a later change
// to the order does not switch the tiles or the source of the bill.
Route* CustomAlertDialog::showOrderCompletedAlertDialog(QWidget* context,
                                                        const QString& orderNumber,
                                                        const QString& status) {
    const CustomColors colors;
    const AppLocalizations* texts = AppLocalizations::of(context);
    const bool phone = Responsive::isMobile(context);
    // Three tiles with their gaps take 3 * 84 + 2 * 8 = 268 on a phone and 3 * 128 + 2 * 18 = 420
    // elsewhere.
    const int tileWidth = phone ? 84 : 128;

    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("orderCompletedAlertDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(14);

    auto* title = new QLabel(texts->text(u"Order Completed"));
    title->setObjectName(QStringLiteral("orderCompletedTitle"));
    title->setFont(KitFonts::poppins(20, 700));
    QToolButton* close = CheckoutFormParts::closeButton(QStringLiteral("orderCompletedClose"));
    layout->addLayout(SettleDialogParts::titleRow(title, close));

    auto* number = new QLabel(QStringLiteral("Order Id:") + orderNumber);
    number->setObjectName(QStringLiteral("orderCompletedOrderId"));
    number->setFont(KitFonts::poppins(15, 500));
    number->setStyleSheet(QStringLiteral("color: %1;").arg(colors.slateColor.name()));
    // Its own width, at the leading edge: the fixed English text sits where the title starts in
    // Arabic too.
    layout->addWidget(number, 0, Qt::AlignLeading);
    layout->addWidget(SettleDialogParts::divider());

    QToolButton* newOrder =
        tile(texts->text(u"New Order"), QStringLiteral(":/assets/settle_new_order.svg"),
             QStringLiteral("orderCompletedNewOrder"), tileWidth);
    QToolButton* bill =
        tile(texts->text(u"Print Bill"), QStringLiteral(":/assets/settle_print_bill.svg"),
             QStringLiteral("orderCompletedPrintBill"), tileWidth);
    QToolButton* kot = tile(QStringLiteral("KOT"), QStringLiteral(":/assets/settle_kot.svg"),
                            QStringLiteral("orderCompletedKot"), tileWidth);
    // The KOT of an order in the settled store was printed when it was placed.
    kot->setEnabled(status == activeStatus());
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(phone ? 8 : 18);
    // Equal stretches at both ends keep the fixed-width tiles centred.
    tiles->addStretch(1);
    tiles->addWidget(newOrder);
    tiles->addWidget(bill);
    tiles->addWidget(kot);
    tiles->addStretch(1);
    layout->addLayout(tiles);

    QPushButton* done = AlertDialogPanel::actionButton(texts->text(u"Done"), colors.darkTealColor,
                                                       Qt::white, 6, 16, 600);
    done->setObjectName(QStringLiteral("orderCompletedDone"));
    done->setMinimumHeight(44);
    done->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(done);
    panel->setContentLayout(layout);

    // The handlers run after this method has returned, so they capture a copy instead of relying
    // on this object still being there.
    const CustomAlertDialog holder = *this;
    QObject::connect(newOrder, &QToolButton::clicked, panel, [panel] {
        // Both values are read from the panel before its route closes; after that the handler
        // works with these locals alone.
        const bool phone = Responsive::isMobile(panel);
        Navigator* navigator = Navigator::of(panel);
        Navigator::closeOwnRoute(panel);
        // The stored order, its id and its KOT id are blanked together, then the hub's method,
        // table and cart are reset. All of it comes before the page change, so the next screen
        // starts on Take Away with no table and an empty cart.
        AppPref::setSelectedOrderId(QString());
        AppPref::setSelectedOrderObj(QString());
        AppPref::setSelectedKotId(QString());
        auto& hub = AppRegistry::get<MenuScreenProvider>();
        hub.updateSelectedOrderMethod(QStringLiteral("Take Away"));
        hub.updateSelectedTableNumber(QString());
        hub.clearCartItems();
        // A phone replaces the whole page, while the wider layout only switches the visible
        // screen.
        if (phone) {
            hub.updateSelectedOption(1);
            SharedPages::replaceCurrentPage(navigator, SharedPages::Page::CashierHome, true);
        } else {
            AppRegistry::get<GeneralProvider>().setVisibleScreen(QStringLiteral("OrderingPage"));
        }
    });
    QObject::connect(bill, &QToolButton::clicked, panel, [panel, holder, orderNumber, status] {
        // A QCoro task starts at once and runs on after its handle is dropped, so the handler
        // returns without waiting for the printer.
        [[maybe_unused]] auto task =
            printBill(CheckoutFormParts::lastingContext(panel), holder, orderNumber, status);
    });
    QObject::connect(kot, &QToolButton::clicked, panel, [panel, holder] {
        [[maybe_unused]] auto task = printKot(CheckoutFormParts::lastingContext(panel), holder);
    });
    // Loads the active orders again on every layout, but only a phone changes its page; elsewhere
    // the screen behind the dialog stays.
    QObject::connect(done, &QPushButton::clicked, panel, [panel] {
        const bool phone = Responsive::isMobile(panel);
        Navigator* navigator = Navigator::of(panel);
        Navigator::closeOwnRoute(panel);
        AppRegistry::get<OrderDetailsProvider>().initActiveOrdersList();
        if (phone) {
            AppRegistry::get<MenuScreenProvider>().updateSelectedOption(1);
            SharedPages::replaceCurrentPage(navigator, SharedPages::Page::CashierHome, true);
        }
    });
    // Unlike Done, this goes to the cashier home on every layout, and neither loads the active
    // orders again nor sets the hub's option.
    QObject::connect(close, &QToolButton::clicked, panel, [panel] {
        const bool phone = Responsive::isMobile(panel);
        Navigator* navigator = Navigator::of(panel);
        Navigator::closeOwnRoute(panel);
        SharedPages::replaceCurrentPage(navigator, SharedPages::Page::CashierHome, phone);
    });
    return AlertDialogPanel::open(context, panel, false);
}

} // namespace kv
