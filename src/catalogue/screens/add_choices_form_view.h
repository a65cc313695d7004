// The new-choice-group sheet of the choice assignment page: "Add Choices" with the name, the
// option field with "Add More", the pending option chips and "Save".
#pragma once

#include "catalogue/add_choices_form.h"
#include "catalogue/screens/choice_form_parts.h"
#include "foundation/screens/alert_dialog_panel.h"

#include <QPointer>

namespace kv {

class AddChoicesFormView : public AlertDialogPanel {
    Q_OBJECT
public:
    explicit AddChoicesFormView(AddChoicesForm* form, QWidget* parent = nullptr);

    // A new opening of the page's form as a dismissible bottom sheet (empty fields, the pending
    // options kept).
    static AddChoicesFormView* open(QWidget* context, AddChoicesForm* form);

    void redraw();
    QCoro::Task<void> save();

private:
    QPointer<AddChoicesForm> m_form;
    choiceparts::Field m_name{};
    choiceparts::Field m_option{};
    choiceparts::Strip m_strip{};
};

} // namespace kv
