// The whole catalogue by category, with a switch per item.
#pragma once

#include "catalogue/list_page_state.h"
#include "foundation/async_task.h"

#include <QSet>
#include <QWidget>

#include <nlohmann/json.hpp>

namespace kv {

class GeneralHelper;
class ListPane;

// One collapsible group per category of the item listing, searched by category name. Drawn from
// GeneralHelper's listing at every announcement while the search box is empty; a switch patches
// the cached item, so the next drawing keeps it until the listing fetched after the change
// replaces it.
class AllProducts : public QWidget {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    explicit AllProducts(QWidget* parent = nullptr);

    const ListPageState& state() const { return m_state; }
    ListPane* pane() const { return m_pane; }
    // The categories shown expanded, by name.
    QSet<QString> expanded() const { return m_expanded; }

    // The groups of a listing: its "data", an empty list for an answer without one, null while
    // the listing is absent (an empty map: a fetch is under way or failed).
    static Json groupsOf(const Json& listing);

private:
    GeneralHelper& helper() const;
    void draw();
    QWidget* groupBox(const Json& group, int index);
    QWidget* itemLine(const Json& item);
    void toggle(const Json& item);
    QCoro::Task<> load();
    QCoro::Task<> sendStatus(QString itemId, QString status, bool reloads);
    void loaded(const Status& status);

    ListPageState m_state;
    ListPane* m_pane = nullptr;
    QSet<QString> m_expanded;
    // What the pane shows now, so a drawing with the same rows keeps its widgets.
};

} // namespace kv
