/*
 * Opens the shared ChoiceGroupFormView in its Sheet form and hands it a delete question that is a
 * bottom sheet too. The view is returned, or null when open gives none.
 */
#include "catalogue/screens/phone_edit_choices_sheet.h"

#include "catalogue/screens/delete_bottom_sheet.h"
#include "catalogue/screens/phone_variant_sheet.h"

namespace kv {

ChoiceGroupFormView*
PhoneEditChoicesSheet::showEditChoicesBottomSheet(QWidget* context, ChoiceGroupForm* form,
                                                  ChoiceGroupFormView::Busy busy) {
    ChoiceGroupFormView::AskDelete askDelete = [](QWidget* over, const QString& kind,
                                                  DeleteAlertDialogBox::Deletion deletion) {
        DeleteBottomSheet::showDeleteCategoryBottomSheet(over, kind, std::move(deletion));
    };
    ChoiceGroupFormView* view = ChoiceGroupFormView::open(
        context, form, ChoiceGroupFormView::Form::Sheet, std::move(busy), std::move(askDelete));
    // A null view has no content column to lift, so it goes straight back to the caller.
    if (view) liftAboveKeyboard(view, view->contentColumn());
    return view;
}

} // namespace kv
