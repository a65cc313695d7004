/*
 * Opens the forms and delete questions of the extras list as bottom sheets by overriding the base
 * class's four hooks, while the cards, the loading and the page state they all share stay with
 * AllExtras.
 */
#include "catalogue/screens/all_extras_m.h"

#include "catalogue/screens/delete_bottom_sheet.h"
#include "catalogue/screens/extras_sheets_m.h"

namespace kv {

AllExtrasM::AllExtrasM(QWidget* parent) : AllExtras(parent) {
    // Replaces the name the base constructor has already set, so a lookup by object name can tell
    // the two lists apart.
    setObjectName(QStringLiteral("AllExtrasM"));
}

void AllExtrasM::showRenameCategory(const QString& cateName, const QString& catid) {
    ExtrasSheetsM::showEditExtraCategoryBottomSheet(this, state(), cateName, catid);
}

void AllExtrasM::showAddOption(const QString& catid, const QString& extraCategory) {
    ExtrasSheetsM::showAddExtraBottomSheet(this, state(), catid, extraCategory);
}

void AllExtrasM::showEditOption(const QString& cateId, const QString& cateName,
                                const Json& itemdata) {
    ExtrasSheetsM::showEditExtraBottomSheet(this, state(), cateId, cateName, itemdata);
}

void AllExtrasM::askDelete(const QString& kind, DeleteAlertDialogBox::Deletion deletion) {
    DeleteBottomSheet::showDeleteCategoryBottomSheet(this, kind, std::move(deletion));
}

} // namespace kv
