#include "foundation/screens/custom_alert_dialog.h"

namespace kv {

Route* CustomAlertDialog::showOrderCompletedAlertDialog(QWidget*, const QString&, const QString&) {
    return nullptr;
}

} // namespace kv
