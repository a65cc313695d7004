#include "foundation/screens/custom_alert_dialog.h"

namespace kv {

Route* CustomAlertDialog::showPlaceOrderAlertDialog(QWidget*) {
    return nullptr;
}

} // namespace kv
