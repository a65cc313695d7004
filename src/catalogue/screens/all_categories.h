// The shop's categories as cards, in their order, which the owner drags and saves.
#pragma once

#include "catalogue/list_page_state.h"
#include "catalogue/screens/reorderable_list.h"
#include "foundation/async_task.h"

#include <QPointer>
#include <QWidget>

class QPushButton;

namespace kv {

class GeneralHelper;
class ListPane;
class ProgressCover;
class ReorderableList;

class AllCategories : public QWidget {
    Q_OBJECT
public:
    explicit AllCategories(QWidget* parent = nullptr);

    const ListPageState& state() const { return m_state; }
    ListPane* pane() const { return m_pane; }
    // The cards now shown (null unless the list is drawn).
    ReorderableList* list() const { return m_list; }
    QPushButton* saveButton() const { return m_save; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void draw();
    QCoro::Task<void> load();
    QCoro::Task<void> switchCategory(QString categoryId, QString status);
    void editCategory(const nlohmann::ordered_json& record);
    void deleteCategory(QString categoryId);
    void openCategory(const nlohmann::ordered_json& record);
    void placeSaveButton();

    GeneralHelper& m_helper;
    ListPageState m_state;
    ListPane* m_pane;
    QPointer<ReorderableList> m_list;
    QPushButton* m_save;
    ProgressCover* m_cover;
};

} // namespace kv
