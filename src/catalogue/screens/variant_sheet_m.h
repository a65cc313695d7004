// The phone variants tab's rename of one variant: the list's "Edit Variant" form as a bottom sheet.
#pragma once

#include "catalogue/screens/add_variant_sheets.h"
#include "foundation/async_task.h"

class QVBoxLayout;

namespace kv {

class VariantForm;

// Keeps the sheet's content above the on-screen keyboard: the layout's bottom margin grows by the
// keyboard's height while it shows.
void liftAboveKeyboard(QWidget* sheet, QVBoxLayout* layout);

class VariantSheetM : public VariantSheetFrame {
    Q_OBJECT
public:
    // Opens the sheet over the context's route stack for the variant's "size_name" and "id".
    static VariantSheetM* showEditVariantBottomSheet(QWidget* context, const QString& sizeName,
                                                     const QString& id);

    VariantSheetM(const QString& sizeName, const QString& id, QWidget* parent = nullptr);

    VariantForm& form() const { return *m_form; }
    // "Update": the name as typed; closes once answered, whatever the answer, and stays open when
    // no answer comes. A press while the rename runs is ignored.
    QCoro::Task<void> update();

private:
    VariantForm* m_form;
};

} // namespace kv
