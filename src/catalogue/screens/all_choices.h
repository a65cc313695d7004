// The "Choices" pane of the catalogue home page: the shop's choice groups, each with its edit
// form, its delete and its switch.
#pragma once

#include "catalogue/choice_group_form.h"
#include "catalogue/list_page_state.h"
#include "catalogue/screens/delete_alert_dialog_box.h"
#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QPointer>
#include <QWidget>

namespace kv {

class ChoiceGroupForm;
class GeneralHelper;
class ListPane;

class AllChoices : public QWidget {
    Q_OBJECT
public:
    explicit AllChoices(QWidget* parent = nullptr);

    // The groups again; busy clears when it ends (a failure shows its toast).
    QCoro::Task<Status> fetchData();
    // The edit form as a dialog, for the group at that place with that id.
    void showEditChoicesAlertDialog(int place, const QString& preferenceId);
    ChoiceGroupForm* openForm() const { return m_form; }
    bool busy() const { return m_state.busy(); }

signals:
    // A load of the groups has ended (good or failed).
    void loaded(bool ok);

protected:
    // Makes the edit form for the group and opens it (a form still running is left alone).
    void editGroup(int place, const QString& preferenceId);
    // Shows the form made for a group; the phone tab shows it as a bottom sheet.
    virtual void showForm(ChoiceGroupForm* form);
    // Asks before a delete; the phone tab asks in its bottom sheet.
    virtual void askDelete(const QString& kind, DeleteAlertDialogBox::Deletion deletion);
    // The weight of the group names; set before the first load ends.
    int m_nameWeight = 500;

private:
    void redraw();
    QWidget* groupRow(int place, const ListPageState::Json& group);
    QCoro::Task<void> deleteGroup(QString preferenceId, std::function<void()> close);

    GeneralHelper& m_helper;
    ListPageState m_state;
    ListPane* m_pane = nullptr;
    QPointer<ChoiceGroupForm> m_form;
    bool m_deleting = false;
};

} // namespace kv
