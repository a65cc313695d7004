/*
 * Forwards each call on extras to ExtraOptionDialogs with Shape::Sheet, so the forms are written
 * once and only their shape is chosen here. Nothing is stored: the page state is passed on by
 * reference.
 */
#include "catalogue/screens/phone_extras_sheets.h"

#include "catalogue/screens/extra_option_dialogs.h"

namespace kv {

void PhoneExtrasSheets::showAddExtraBottomSheet(QWidget* context, ExtrasPageState& state,
                                                const QString& catid,
                                                const QString& extraCategory) {
    ExtraOptionDialogs::showAddExtraDialog(context, state, catid, extraCategory,
                                           ExtraOptionDialogs::Shape::Sheet);
}

void PhoneExtrasSheets::showEditExtraBottomSheet(QWidget* context, ExtrasPageState& state,
                                                 const QString& cateId, const QString& cateName,
                                                 const Json& itemdata) {
    ExtraOptionDialogs::showEditExtraAlertDialog(context, state, cateId, cateName, itemdata,
                                                 ExtraOptionDialogs::Shape::Sheet);
}

// The name comes before the id here, while showEditExtraBottomSheet takes the id first. Both are
// QString, so swapped arguments would compile without a warning.
void PhoneExtrasSheets::showEditExtraCategoryBottomSheet(QWidget* context, ExtrasPageState& state,
                                                         const QString& cateName,
                                                         const QString& catid) {
    // The mode is named because this form has more to choose than its shape: Rename asks for it to
    // change an existing category's name.
    ExtraOptionDialogs::showEditExtraCategoryDialog(context, state, cateName, catid,
                                                    ExtraOptionDialogs::Shape::Sheet,
                                                    ExtraCategoryNameForm::Mode::Rename);
}

} // namespace kv
