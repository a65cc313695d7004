/*
 * Forwards the phone tab's three requests to ExtraOptionDialogs, fixing the shape to Sheet, since
 * the shared functions default to a centred dialog. It holds no state and passes its arguments on
 * unchanged.
 */
#include "catalogue/screens/extras_sheets_m.h"

#include "catalogue/screens/extra_option_dialogs.h"

namespace kv {

void ExtrasSheetsM::showAddExtraBottomSheet(QWidget* context, ExtrasPageState& state,
                                            const QString& catid, const QString& extraCategory) {
    ExtraOptionDialogs::showAddExtraDialog(context, state, catid, extraCategory,
                                           ExtraOptionDialogs::Shape::Sheet);
}

void ExtrasSheetsM::showEditExtraBottomSheet(QWidget* context, ExtrasPageState& state,
                                             const QString& cateId, const QString& cateName,
                                             const Json& itemdata) {
    ExtraOptionDialogs::showEditExtraAlertDialog(context, state, cateId, cateName, itemdata,
                                                 ExtraOptionDialogs::Shape::Sheet);
}

// The name comes before the id here, the reverse of showAddExtraBottomSheet. Both are QStrings, so
// swapped arguments would still compile.
void ExtrasSheetsM::showEditExtraCategoryBottomSheet(QWidget* context, ExtrasPageState& state,
                                                     const QString& cateName,
                                                     const QString& catid) {
    // The mode is the last parameter, after the shape; Rename is the variant that trims the name.
    ExtraOptionDialogs::showEditExtraCategoryDialog(context, state, cateName, catid,
                                                    ExtraOptionDialogs::Shape::Sheet,
                                                    ExtraCategoryNameForm::Mode::Rename);
}

} // namespace kv
