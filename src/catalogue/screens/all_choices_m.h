// The phone catalogue's choices tab: the choices list drawn for a phone, its edit form as a bottom
// sheet and its deletes asked in the delete sheet.
#pragma once

#include "catalogue/screens/all_choices.h"

#include <QList>

namespace kv {

class AllChoicesM : public AllChoices {
    Q_OBJECT
public:
    explicit AllChoicesM(QWidget* parent = nullptr);

    // "Edit Choices" for the group at that place with that "preference_id".
    void showEditChoicesBottomSheet(int place, const QString& preferenceId);

    // One flag per cached group, on unless its "is_active" is 0; made afresh at each load so it
    // never runs longer than the list. Nothing on the tab shows it.
    const QList<bool>& groupChecks() const { return m_groupChecks; }

protected:
    void showForm(ChoiceGroupForm* form) override;
    void askDelete(const QString& kind, DeleteAlertDialogBox::Deletion deletion) override;

private:
    void addCheckList();

    QList<bool> m_groupChecks;
};

} // namespace kv
