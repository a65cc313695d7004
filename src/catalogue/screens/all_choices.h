// The "Choices" pane of the catalogue home page: the shop's choice groups, each with its edit
// form, its delete and its switch.
#pragma once

#include "catalogue/choice_group_form.h"
#include "catalogue/list_page_state.h"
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
