// Every item of the shop in one list, searched by name.
#pragma once

#include "catalogue/list_page_state.h"
#include "foundation/async_task.h"

#include <QWidget>

#include <nlohmann/json.hpp>

namespace kv {

class GeneralHelper;
class ItemRow;
class ListPane;

// The item rows of GeneralHelper's flat item list, taken afresh at every announcement while the
// search box is empty. A switch, a delete and the item editor's close each end with a load of
// the whole list. The phone items tab (AllItemsM) is this list drawn for a narrow window.
class AllItems : public QWidget {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    explicit AllItems(QWidget* parent = nullptr);

    const ListPageState& state() const { return m_state; }
    ListPane* pane() const { return m_pane; }

protected:
    // Which window the list is drawn for: the phone's rows edit in the phone editor and ask
    // through the delete sheet, which stays open while the item is deleted.
    enum class Layout { Desktop, Phone };
    AllItems(Layout drawnFor, QWidget* parent);

private:
    GeneralHelper& helper() const;
    void draw();
    QCoro::Task<> load();
    QCoro::Task<> switchItem(Json item);
    QCoro::Task<> deleteItem(QString itemId);
    void editItem(const Json& item);
    // The desktop's editor page and its delete dialog, which closes before the item is deleted.
    void connectDesktopActions(ItemRow* row, const Json& item);

    Layout m_layout;
    ListPageState m_state;
    ListPane* m_pane = nullptr;
};

} // namespace kv
