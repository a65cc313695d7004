#include "foundation/screens/custom_alert_dialog.h"

namespace kv {

Route* CustomAlertDialog::showCustomerDetailsSettleOrderAlertDialog(QWidget*, const QString&,
                                                                    const QString&,
                                                                    const QString&) {
    return nullptr;
}

} // namespace kv
