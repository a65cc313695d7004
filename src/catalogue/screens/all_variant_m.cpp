#include "catalogue/screens/all_variant_m.h"

#include "catalogue/screens/delete_bottom_sheet.h"
#include "catalogue/screens/variant_sheet_m.h"

namespace kv {

AllVariantM::AllVariantM(QWidget* parent) : AllVariant(parent) {
    setObjectName(QStringLiteral("AllVariantM"));
    // The phone cards stand further apart, for a finger.
    m_rowSpacing = 15;
    m_nameWeight = 600;
    // The frame's tab host has no margins: the cards keep clear of the window's edges.
    setContentsMargins(12, 12, 12, 0);
}

void AllVariantM::showEditVariantBottomSheet(const QString& sizeName, const QString& id) {
    VariantSheetM::showEditVariantBottomSheet(this, sizeName, id);
}

void AllVariantM::editVariant(const QString& name, const QString& variantId) {
    showEditVariantBottomSheet(name, variantId);
}

void AllVariantM::askDelete(const QString& kind, DeleteAlertDialogBox::Deletion deletion) {
    DeleteBottomSheet::showDeleteCategoryBottomSheet(this, kind, std::move(deletion));
}

} // namespace kv
