/*
 * Opens the shared change dialog in its quick-settle kind and hands over this holder, a copy of
 * which later opens the completion dialog.
 */
#include "foundation/screens/custom_alert_dialog.h"
#include "ordering/screens/settle_dialog_parts.h"

namespace kv {

Route* CustomAlertDialog::showQuickSettleAmountToPayAlertDialog(QWidget* context,
                                                                const QString& change) {
    return SettleDialogParts::openChangeDialog(context, *this, change,
                                               SettleDialogParts::ChangeDialog::QuickSettle);
}

} // namespace kv
