#include "foundation/screens/custom_alert_dialog.h"

namespace kv {

Route* CustomAlertDialog::showCustomerDetailsAlertDialog(QWidget*) {
    return nullptr;
}

} // namespace kv
