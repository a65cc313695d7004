// The payment-method dialog of a settled order, declared on the shared dialog holder.
#include "foundation/screens/custom_alert_dialog.h"

namespace kv {

// TODO(history): the payment dialog is being built.
Route* CustomAlertDialog::showPayTermsAlertDialog(QWidget*, int) {
    return nullptr;
}

} // namespace kv
