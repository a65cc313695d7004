// The add-table dialog: one table number typed, checked and stored (and sent to the back end
// when online).
#pragma once

#include "foundation/async_task.h"
#include "foundation/screens/alert_dialog_panel.h"

class LabelledLineEdit;
class QLabel;
class QPushButton;

namespace kv {

class AddTableDialog : public AlertDialogPanel {
    Q_OBJECT
public:
    // phone: the layout the dialog was opened in, for the frame it opens after adding.
    explicit AddTableDialog(bool phone, QWidget* parent = nullptr);

    // Add: normalises the number, refuses an existing, empty or overlong one, then adds the
    // table; Add stays disabled until the table state has answered.
    void add();

private:
    void refresh();
    QCoro::Task<void> runAdd(QString number);

    bool m_phone;
    bool m_adding = false;
    LabelledLineEdit* m_field;
    QLabel* m_error;
    QPushButton* m_add;
};

} // namespace kv
