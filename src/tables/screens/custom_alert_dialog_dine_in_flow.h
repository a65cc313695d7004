// The two dine-in dialogs of the tables pages: adding a table and reserving one. A fresh instance
// serves each opening; the dialogs keep their inputs in TablesProvider for the whole run.
#pragma once

class QWidget;

namespace kv {

class CustomAlertDialogDineInFlow {
public:
    // Opens the add-table dialog over the page and returns at once.
    void showAddTableAlertDialog(QWidget* context);
    // Opens the table-reservation dialog over the page and returns at once.
    void showReservationTableAlertDialog(QWidget* context);
};

} // namespace kv
