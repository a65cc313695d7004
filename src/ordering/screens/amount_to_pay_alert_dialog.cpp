/*
 * Opens the change dialog in its amount-to-pay form, passing this holder along so the shared
 * builder can use it.
 */
#include "foundation/screens/custom_alert_dialog.h"
#include "ordering/screens/settle_dialog_parts.h"

namespace kv {

Route* CustomAlertDialog::showAmountToPayAlertDialog(QWidget* context, const QString& change) {
    return SettleDialogParts::openChangeDialog(context, *this, change,
                                               SettleDialogParts::ChangeDialog::AmountToPay);
}

} // namespace kv
