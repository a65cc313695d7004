// The phone layout's delete confirmation: the catalogue's "Delete <kind>" question as a bottom
// sheet; "Delete" runs the caller's step once, and the step closes the sheet.
#pragma once

#include "catalogue/screens/delete_alert_dialog_box.h"

#include <QString>

class QWidget;

namespace kv {

class DeleteBottomSheet {
public:
    // Shows the sheet and returns at once. The kind is shown as given (not translated). Presses of
    // "Delete" after the first are ignored, so the step runs once and closes once.
    static void showDeleteCategoryBottomSheet(QWidget* context, const QString& kind,
                                              DeleteAlertDialogBox::Deletion deletion);
};

} // namespace kv
