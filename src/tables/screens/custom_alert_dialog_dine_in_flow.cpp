/*
 * Gives both dialog openers empty bodies, so a call returns without effect.
 */
#include "tables/screens/custom_alert_dialog_dine_in_flow.h"

namespace kv {

void CustomAlertDialogDineInFlow::showAddTableAlertDialog(QWidget*) {}
void CustomAlertDialogDineInFlow::showReservationTableAlertDialog(QWidget*) {}

} // namespace kv
