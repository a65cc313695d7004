// Gives the item just added its choice groups: one card per group of the shop to tick, mark
// mandatory and allow several options up to a limit; SAVE links the ticked ones. The tutorial
// video stands in for the list while the shop has no group.
#pragma once

#include "catalogue/add_choices_form.h"
#include "catalogue/choice_assignment.h"
#include "catalogue/choice_group_form.h"

#include <QPointer>
#include <QWidget>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace kv {

class GeneralHelper;

class AddChoices : public QWidget {
    Q_OBJECT
public:
    explicit AddChoices(const QString& newItemName, QWidget* parent = nullptr);

    ChoiceAssignment& assignment() { return m_assignment; }
    AddChoicesForm& addForm() { return m_addForm; }
    ChoiceGroupForm* editForm() const { return m_editForm; }
    QWidget* video() const { return m_video; }

    void showAddChoicesBottomSheet();
    void showEditChoicesBottomSheet(int place, const QString& preferenceId);
    QCoro::Task<void> save();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<Status> fetchData();
    QCoro::Task<void> switchGroup(int place);
    QCoro::Task<void> deleteGroup(QString preferenceId, std::function<void()> close);
    void redraw();
    void followVideo(bool fullScreen);
    QWidget* groupCard(int place, const nlohmann::ordered_json& group);

    GeneralHelper& m_helper;
    ChoiceAssignment m_assignment;
    AddChoicesForm m_addForm;
    QPointer<ChoiceGroupForm> m_editForm;
    bool m_videoFullScreen = false;
    QWidget* m_bar = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_loader = nullptr;
    QScrollArea* m_list = nullptr;
    QWidget* m_tutorial = nullptr;
    QWidget* m_tutorialText = nullptr;
    QWidget* m_tutorialButton = nullptr;
    QWidget* m_video = nullptr;
    QWidget* m_bottomBar = nullptr;
};

} // namespace kv
