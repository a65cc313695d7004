/*
 * Gives the choices list its phone form by answering the base class's hooks with bottom sheets,
 * and rebuilds one flag per group from the helper's cached listing whenever the base announces
 * that a load has ended.
 */
#include "catalogue/screens/all_choices_m.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "catalogue/screens/delete_bottom_sheet.h"
#include "catalogue/screens/edit_choices_sheet_m.h"
#include "foundation/app_registry.h"

#include <QPointer>

namespace kv {

AllChoicesM::AllChoicesM(QWidget* parent) : AllChoices(parent) {
    setObjectName(QStringLiteral("AllChoicesM"));
    m_nameWeight = 600;
    connect(this, &AllChoices::loaded, this, &AllChoicesM::addCheckList);
}

void AllChoicesM::showEditChoicesBottomSheet(int place, const QString& preferenceId) {
    editGroup(place, preferenceId);
}

void AllChoicesM::showForm(ChoiceGroupForm* form) {
    // The callback may be asked after the page is gone; the guarded pointer then makes the answer
    // false.
    const QPointer<AllChoicesM> self(this);
    EditChoicesSheetM::showEditChoicesBottomSheet(this, form,
                                                  [self] { return self && self->busy(); });
}

void AllChoicesM::askDelete(const QString& kind, DeleteAlertDialogBox::Deletion deletion) {
    DeleteBottomSheet::showDeleteCategoryBottomSheet(this, kind, std::move(deletion));
}

void AllChoicesM::addCheckList() {
    m_groupChecks.clear();
    const auto& groups = CatalogueRecords::firstEntryList(
        AppRegistry::get<GeneralHelper>().choiceListing(), "choices_list");
    for (const auto& group : groups) {
        // A group with no "is_active" yields null, which is not a number, so its flag is true; 0
        // and 0.0 give false, while 1 and the text "0" give true.
        const auto active = group.value("is_active", nlohmann::ordered_json());
        m_groupChecks.append(!(active.is_number() && active.get<double>() == 0.0));
    }
}

} // namespace kv
