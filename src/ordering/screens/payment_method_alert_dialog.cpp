/*
 * Builds and opens the dialog that asks how a stored order is to be paid, and leads on to the bill
 * settle dialog. The payment tiles store the choice themselves as it is made, so Proceed passes on
 * nothing but the amount due.
 */
#include "foundation/screens/custom_alert_dialog.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "ordering/checkout_discount.h"
#include "ordering/screens/checkout_form_parts.h"
#include "ordering/screens/payment_type_tiles.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {
namespace {

constexpr int dialogWidth = 380;

} // namespace

Route* CustomAlertDialog::showChoosePaymentMethodAlertDialog(QWidget* context,
                                                             const QString& amountDue) {
    const AppLocalizations* texts = AppLocalizations::of(context);
    const QSize window = CheckoutFormParts::windowSize(context);

    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("paymentMethodAlertDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(24, 22, 24, 22);
    layout->setSpacing(14);

    // "Due: Rs. 105.00": a blank between the currency and the amount, unlike the new-cart checkout.
    auto* due =
        new QLabel(QStringLiteral("Due: ") + AppPref::getShopCurrency().value_or(QString()) +
                   QStringLiteral(" ") + CheckoutDiscount::shownAmount(amountDue));
    due->setObjectName(QStringLiteral("paymentMethodDue"));
    due->setFont(KitFonts::poppins(22, 700));
    due->setAlignment(Qt::AlignCenter);
    layout->addWidget(due);

    layout->addWidget(CheckoutFormParts::heading(QStringLiteral("Payment Type"), 16, 700));
    auto* tiles = new PaymentTypeTiles(PaymentTypeTiles::Mode::StoredOrder);
    // 48 is the two side margins of 24. A wide window gives 380 - 48 = 332; one 360 wide gives 320
    // - 48 = 272, so the dialog keeps 20 free at each side.
    tiles->setMinimumWidth(qMin(dialogWidth, window.width() - 40) - 48);
    layout->addWidget(tiles);

    const CustomColors colors;
    QPushButton* proceed = AlertDialogPanel::actionButton(
        texts->text(u"Proceed"), colors.primaryColor, Qt::white, 6, 16, 600);
    proceed->setObjectName(QStringLiteral("paymentMethodProceed"));
    proceed->setMinimumWidth(160);
    layout->addWidget(proceed, 0, Qt::AlignHCenter);
    panel->setContentLayout(layout);

    // A copy, since the click comes after this method has returned; the lambda is mutable so that
    // it can call a non-const method on it.
    CustomAlertDialog holder = *this;
    QObject::connect(proceed, &QPushButton::clicked, panel, [panel, holder, amountDue]() mutable {
        // Fetched while the panel is still in place, because closing the route may take the panel
        // away. Without a context the dialog just closes.
        QWidget* next = CheckoutFormParts::lastingContext(panel);
        Navigator::closeOwnRoute(panel);
        if (next) holder.showBillSettleAlertDialog(next, amountDue);
    });
    return AlertDialogPanel::open(context, panel, true);
}

} // namespace kv
