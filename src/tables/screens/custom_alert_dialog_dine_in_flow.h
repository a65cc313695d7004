// The two dine-in dialogs of the tables pages: adding a table and reserving one. A fresh instance
// serves each opening; the dialogs keep their inputs in TablesProvider for the whole run.
#pragma once

#include "foundation/async_task.h"

class QWidget;

namespace kv {

class CustomAlertDialogDineInFlow {
public:
    // Opens the add-table dialog over the page and returns at once.
    void showAddTableAlertDialog(QWidget* context);
    // Opens the table-reservation dialog over the page and returns at once.
    void showReservationTableAlertDialog(QWidget* context);

    // The reservation's date and time: each opens its picker over the context and, when a value
    // is picked, keeps it in TablesProvider and shows it in its field. A dismissed picker changes
    // nothing. The date picker offers today to 1 January 2101.
    static QCoro::Task<void> selectDate(QWidget* context);
    static QCoro::Task<void> selectTime(QWidget* context);
};

} // namespace kv
