#include "foundation/screens/custom_alert_dialog.h"

namespace kv {

Route* CustomAlertDialog::showChoosePaymentMethodAlertDialog(QWidget*, const QString&) {
    return nullptr;
}

} // namespace kv
