// Every item of the shop in one list, searched by name.
#pragma once

#include "catalogue/list_page_state.h"
#include "foundation/async_task.h"

#include <QWidget>

#include <nlohmann/json.hpp>

namespace kv {

class GeneralHelper;
class ListPane;

// The item rows of GeneralHelper's flat item list, taken afresh at every announcement while the
// search box is empty. A switch, a delete and the item editor's close each end with a load of
// the whole list.
class AllItems : public QWidget {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    explicit AllItems(QWidget* parent = nullptr);

    const ListPageState& state() const { return m_state; }
    ListPane* pane() const { return m_pane; }

private:
    GeneralHelper& helper() const;
    void draw();
    QCoro::Task<> load();
    QCoro::Task<> switchItem(Json item);
    QCoro::Task<> deleteItem(QString itemId);
    void editItem(const Json& item);

    ListPageState m_state;
    ListPane* m_pane = nullptr;
};

} // namespace kv
