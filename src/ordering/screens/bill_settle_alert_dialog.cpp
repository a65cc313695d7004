#include "foundation/screens/custom_alert_dialog.h"

namespace kv {

Route* CustomAlertDialog::showBillSettleAlertDialog(QWidget*, const QString&) {
    return nullptr;
}

} // namespace kv
