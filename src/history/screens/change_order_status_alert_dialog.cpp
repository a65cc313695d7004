#include "history/screens/change_order_status_alert_dialog.h"

namespace kv {

// TODO(history): the status dialogs are being built.
void ChangeOrderStatusAlertDialog::showCookingAlertDialogDineIn(QWidget*, const QString&,
                                                                const QString&, int) {}
void ChangeOrderStatusAlertDialog::showReadyToServedAlertDialogDineIn(QWidget*, const QString&,
                                                                      const QString&, int) {}
void ChangeOrderStatusAlertDialog::showCookingAlertDialogTakeAway(QWidget*, const QString&,
                                                                  const QString&, int) {}
void ChangeOrderStatusAlertDialog::showReadyToServedAlertDialogTakeAway(QWidget*, const QString&,
                                                                        const QString&, int) {}
void ChangeOrderStatusAlertDialog::showCookingAlertDialog27(QWidget*, const QString&,
                                                            const QString&, int) {}
void ChangeOrderStatusAlertDialog::showReadyToDeliveryAlertDialog27(QWidget*, const QString&,
                                                                    const QString&, int) {}

} // namespace kv
