// The shop's categories as cards, in their order, which the owner drags and saves.
#pragma once

#include "catalogue/list_page_state.h"
#include "catalogue/screens/reorderable_list.h"
#include "foundation/async_task.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QPushButton;

namespace kv {

class GeneralHelper;
class ListPane;
class ProgressCover;
class ReorderableList;

// The phone categories tab (AllCategoriesM) is this page drawn for a narrow window.
class AllCategories : public QWidget {
    Q_OBJECT
public:
    explicit AllCategories(QWidget* parent = nullptr);

    const ListPageState& state() const { return m_state; }
    ListPane* pane() const { return m_pane; }
    // The cards now shown (null unless the list is drawn).
    ReorderableList* list() const { return m_list; }
    QPushButton* saveButton() const { return m_save; }
    // The phone's "Add Category", in the save button's place while no new order waits (null on
    // the desktop, whose add form lives beside the list).
    QPushButton* addButton() const { return m_add; }

protected:
    // Which window the page is drawn for: the phone edits in the phone editor, asks through the
    // delete sheet (open until the delete is answered) and carries its own add button.
    enum class Layout { Desktop, Phone };
    AllCategories(Layout drawnFor, QWidget* parent);

    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void draw();
    QCoro::Task<void> load();
    QCoro::Task<void> switchCategory(QString categoryId, QString status);
    void editCategory(const nlohmann::ordered_json& record);
    void deleteCategory(QString categoryId);
    QCoro::Task<void> deleteCategoryAwaited(QString categoryId, std::function<void()> closeSheet);
    void openCategory(const nlohmann::ordered_json& record);
    void placeSaveButton();

    Layout m_layout;
    GeneralHelper& m_helper;
    ListPageState m_state;
    ListPane* m_pane;
    QPointer<ReorderableList> m_list;
    QPushButton* m_save;
    QPushButton* m_add = nullptr;
    ProgressCover* m_cover;
};

} // namespace kv
