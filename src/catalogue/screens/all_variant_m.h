// The phone catalogue's variants tab: the variants list drawn for a phone, renaming in the phone
// variant sheet and asking before a delete in the delete sheet.
#pragma once

#include "catalogue/screens/all_variant.h"

namespace kv {

class AllVariantM : public AllVariant {
    Q_OBJECT
public:
    explicit AllVariantM(QWidget* parent = nullptr);

    // The rename sheet for one variant, given its "size_name" and "id".
    void showEditVariantBottomSheet(const QString& sizeName, const QString& id);

protected:
    void editVariant(const QString& name, const QString& variantId) override;
    void askDelete(const QString& kind, DeleteAlertDialogBox::Deletion deletion) override;
};

} // namespace kv
