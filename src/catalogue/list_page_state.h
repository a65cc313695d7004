// What every catalogue list pane does the same way: busy until its first load ends, the redraw
// rule (an empty search box takes the rows afresh from the cache at every redraw, a search keeps
// its rows), and the search that filters from three characters on by upper-cased containment.
#pragma once

#include "foundation/result.h"

#include <QString>

#include <functional>

#include <nlohmann/json.hpp>

namespace kv {

class ListPageState {
public:
    using Json = nlohmann::ordered_json;
    // The rows the cache holds now: a list, or null while the listing is absent (a fetch of it
    // is under way, or the last one failed).
    using Source = std::function<Json()>;
    // The name a search looks in.
    using Name = std::function<QString(const Json& row)>;

    static constexpr int kSearchFrom = 3;
    // Empty space under the last row, so a floating button never covers it.
    static constexpr int kListTail = 70;

    ListPageState(Source source, Name name);

    // Set at creation and again while a change is followed by a load.
    bool busy() const { return m_busy; }
    void setBusy(bool busy) { m_busy = busy; }

    // A load has ended. Good: the rows become the cache's whole list (whatever the search box
    // holds) and busy clears. Failed: busy clears all the same, so the pane shows its empty state
    // instead of a busy cover for ever; answers true when the caller should show its failure
    // toast. The rows keep whatever the cache holds.
    bool finishLoad(const Status& status);
    // Whether the last load failed and no good load has come since.
    bool loadFailed() const { return m_loadFailed; }

    // Before every drawing: an empty search box takes the rows afresh from the cache.
    void redraw();

    // A change of the search text: under three characters every row of the cache, else the
    // cache's rows whose name contains the text, compared upper-cased, in cache order.
    void setSearchText(const QString& text);
    // The search icon: the same over the rows shown now instead of the whole cache.
    void searchShown();
    QString searchText() const { return m_searchText; }
    bool searching() const { return !m_searchText.isEmpty(); }
    // Whether a search actually filters (three characters or more); a reorder is off then,
    // since its places would be those of the filtered list.
    bool filtering() const { return m_searchText.size() >= kSearchFrom; }

    // The rows to draw: a list, or null while the cache's listing is absent.
    const Json& rows() const { return m_rows; }
    bool absent() const { return m_rows.is_null(); }
    bool empty() const { return !m_rows.is_array() || m_rows.empty(); }

    // The filter by itself, for callers that search other lists the same way.
    static Json filtered(const Json& rows, const QString& text, const Name& name);

private:
    Source m_source;
    Name m_name;
    bool m_busy = true;
    bool m_loadFailed = false;
    QString m_searchText;
    Json m_rows;
};

} // namespace kv
