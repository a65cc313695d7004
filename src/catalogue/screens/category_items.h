// The items of one category, as a page of their own.
#pragma once

#include "catalogue/list_page_state.h"
#include "foundation/async_task.h"

#include <QHash>
#include <QWidget>

#include <functional>

#include <nlohmann/json.hpp>

namespace kv {

class GeneralHelper;
class ListPane;

// Keeps its own rows: they are taken from GeneralHelper's listing of the category when it loads,
// searches, deletes and after a switch, never at a mere announcement.
class CategoryItems : public QWidget {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    CategoryItems(const QString& categoryName, const QString& categoryId,
                  QWidget* parent = nullptr);

    const ListPageState& state() const { return m_state; }
    ListPane* pane() const { return m_pane; }

private:
    GeneralHelper& helper() const;
    void draw();
    void rowsTaken();
    QCoro::Task<> load();
    QCoro::Task<> switchItem(Json item, bool on);
    QCoro::Task<> deleteItem(QString itemId, std::function<void()> close);
    void editItem(const Json& item);

    QString m_categoryName;
    QString m_categoryId;
    ListPageState m_state;
    ListPane* m_pane = nullptr;
    // Switch positions the owner gave, shown until rows come from a good listing again.
    QHash<QString, int> m_given;
    bool m_deleting = false;
};

} // namespace kv
