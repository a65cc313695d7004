// The phone choices tab's "Edit Choices": the choice-group edit form as a bottom sheet, its chip
// deletes asked in the delete sheet and its fields kept above the on-screen keyboard.
#pragma once

#include "catalogue/screens/choice_group_form_view.h"

class QWidget;

namespace kv {

class ChoiceGroupForm;

class EditChoicesSheetM {
public:
    // Opens the form over the context's route stack; while busy answers true the sheet shows the
    // busy indicator in place of its content. Null when the context has no route stack.
    static ChoiceGroupFormView* showEditChoicesBottomSheet(QWidget* context, ChoiceGroupForm* form,
                                                           ChoiceGroupFormView::Busy busy);
};

} // namespace kv
