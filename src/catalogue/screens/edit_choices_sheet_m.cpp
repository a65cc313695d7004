/*
 * Opens the choice-group form in its sheet variant and routes its delete questions to the bottom
 * sheet, so the form itself need not know which confirmation it uses.
 */
#include "catalogue/screens/edit_choices_sheet_m.h"

#include "catalogue/screens/delete_bottom_sheet.h"
#include "catalogue/screens/variant_sheet_m.h"

namespace kv {

ChoiceGroupFormView* EditChoicesSheetM::showEditChoicesBottomSheet(QWidget* context,
                                                                   ChoiceGroupForm* form,
                                                                   ChoiceGroupFormView::Busy busy) {
    ChoiceGroupFormView::AskDelete askDelete = [](QWidget* over, const QString& kind,
                                                  DeleteAlertDialogBox::Deletion deletion) {
        DeleteBottomSheet::showDeleteCategoryBottomSheet(over, kind, std::move(deletion));
    };
    ChoiceGroupFormView* view = ChoiceGroupFormView::open(
        context, form, ChoiceGroupFormView::Form::Sheet, std::move(busy), std::move(askDelete));
    // The view is null when nothing was opened; otherwise its content column is what gets lifted.
    if (view) liftAboveKeyboard(view, view->contentColumn());
    return view;
}

} // namespace kv
