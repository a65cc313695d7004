/*
 * Builds the dialog that shows the change to hand back and carries a settle through to its report.
 * "Settle Order" closes the dialog, then starts a coroutine that waits for the settle matching the
 * dialog's kind and passes the outcome to report(). Because the panel is gone by then, everything
 * the later steps need, the holder included, is copied out of it and shown on a longer-lived
 * widget.
 */
#include "ordering/screens/settle_dialog_parts.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "menu/menu_screen_provider.h"
#include "ordering/keypad_change.h"
#include "ordering/screens/checkout_form_parts.h"
#include "ordering/settle_order.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

constexpr int changeDialogWidth = 380;
constexpr int phoneChangeDialogWidth = 300;

// Runs after the dialog has closed; the navigator it reports on outlives every dialog.
QCoro::Task<void> settleAndReport(QPointer<QWidget> context, CustomAlertDialog holder,
                                  SettleDialogParts::ChangeDialog kind) {
    // The parameters are values, as references to the click handler's variables would dangle once
    // it returns at the first wait.
    SettleOutcome outcome;
    if (kind == SettleDialogParts::ChangeDialog::QuickSettle)
        outcome = co_await QuickSettle::settle(context);
    else
        outcome = co_await SettleOrder::settle(context);
    // The guard is checked after the wait: if the widget was destroyed meanwhile, nothing is
    // reported.
    if (context) SettleDialogParts::report(context, holder, outcome);
}

} // namespace

QBoxLayout* SettleDialogParts::titleRow(QLabel* title, QToolButton* close) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(title, 1);
    row->addWidget(close, 0, Qt::AlignTop);
    return row;
}

QFrame* SettleDialogParts::divider() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #D9D9D9; border: none;"));
    return line;
}

Route* SettleDialogParts::openChangeDialog(QWidget* context, const CustomAlertDialog& holder,
                                           const QString& change, ChangeDialog kind) {
    const CustomColors colors;
    const AppLocalizations* texts = AppLocalizations::of(context);
    const QString prefix = kind == ChangeDialog::QuickSettle ? QStringLiteral("quickSettle")
                                                             : QStringLiteral("amountToPay");
    // Gives each part a name by kind, such as "quickSettleClose" or "amountToPayClose". It refers
    // to the local prefix, so it must not be kept by the click handlers below.
    auto name = [&prefix](const char* part) { return prefix + QString::fromLatin1(part); };

    auto* panel = new AlertDialogPanel;
    panel->setObjectName(name("AlertDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(16);

    auto* title = new QLabel(texts->text(u"Amount to pay customer"));
    title->setObjectName(name("Title"));
    title->setFont(KitFonts::poppins(18, 600));
    const int width = Responsive::isMobile(context) ? phoneChangeDialogWidth : changeDialogWidth;
    // The 48 is the layout's two side margins of 24. With a further 40 taken off, the title gets
    // at least 292 of 380, or 212 of 300 on a phone.
    title->setMinimumWidth(width - 48 - 40);
    QToolButton* close = CheckoutFormParts::closeButton(name("Close"));
    layout->addLayout(titleRow(title, close));

    auto* amount = new QLabel(
        KeypadChange::changeText(AppPref::getShopCurrency().value_or(QString()), change));
    amount->setObjectName(name("Change"));
    amount->setFont(KitFonts::poppins(34, 700));
    amount->setAlignment(Qt::AlignCenter);
    amount->setStyleSheet(QStringLiteral("color: %1;").arg(colors.primaryColor.name()));
    layout->addWidget(amount);

    layout->addWidget(divider());
    QPushButton* settle =
        CheckoutFormParts::primaryButton(texts->text(u"Settle Order"), name("SettleOrder"));
    layout->addWidget(settle);
    panel->setContentLayout(layout);

    // The cross abandons the settle: it empties the hub's inputs for both kinds of dialog, and
    // closes the panel's route last.
    QObject::connect(close, &QToolButton::clicked, panel, [panel] {
        auto& hub = AppRegistry::get<MenuScreenProvider>();
        QuickSettle::clearInputs(hub);
        hub.streetController().clear();
        Navigator::closeOwnRoute(panel);
    });
    // The holder is captured as a copy, since the caller's own may be gone when the button is
    // tapped.
    QObject::connect(settle, &QPushButton::clicked, panel, [panel, holder, kind] {
        // Looked up while the panel still sits in its route; after closing, it could no longer
        // serve to find the widget that stays.
        QPointer<QWidget> next = CheckoutFormParts::lastingContext(panel);
        Navigator::closeOwnRoute(panel);
        // Started without waiting: the dialog is gone, the settle reports on the window.
        [[maybe_unused]] auto task = settleAndReport(next, holder, kind);
    });
    return AlertDialogPanel::open(context, panel, true);
}

void SettleDialogParts::report(QWidget* context, CustomAlertDialog holder,
                               const SettleOutcome& outcome) {
    // Filled first, because the completion dialog below is opened on this same holder.
    if (outcome.fillsHolder) {
        holder.setLastKotId(outcome.kotId);
        holder.setLastOrderObj(outcome.cartOrder);
    }
    // The three texts are checked separately, so one outcome can show a toast and open the
    // completion dialog; with all of them empty nothing appears.
    if (!outcome.toast.isEmpty()) CustomToast().showCustomToast(context, outcome.toast);
    if (!outcome.banner.isEmpty()) CustomToast::showBanner(context, outcome.banner);
    if (!outcome.completedStatus.isEmpty())
        holder.showOrderCompletedAlertDialog(context, outcome.orderNumber, outcome.completedStatus);
}

} // namespace kv
