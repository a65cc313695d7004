/*
 * Holds the rows a list pane draws as its own copy, refilled from the source after loads and
 * narrowed by searches.
 */
#include "catalogue/list_page_state.h"

namespace kv {

ListPageState::ListPageState(Source source, Name name)
    : m_source(std::move(source)), m_name(std::move(name)) {}

bool ListPageState::finishLoad(const Status& status) {
    m_busy = false;
    m_rows = m_source();
    m_loadFailed = !status.ok();
    return m_loadFailed;
}

void ListPageState::redraw() {
    if (m_searchText.isEmpty()) m_rows = m_source();
}

ListPageState::Json ListPageState::filtered(const Json& rows, const QString& text,
                                            const Name& name) {
    // A null listing passes through unchanged, so absent() still differs from a search with no
    // hits, which gives an empty array.
    if (!rows.is_array()) return rows;
    if (text.size() < kSearchFrom) return rows;
    const QString wanted = text.toUpper();
    Json kept = Json::array();
    for (const Json& row : rows)
        if (name(row).toUpper().contains(wanted)) kept.push_back(row);
    return kept;
}

void ListPageState::setSearchText(const QString& text) {
    m_searchText = text;
    m_rows = filtered(m_source(), text, m_name);
}

void ListPageState::searchShown() {
    // Starting from m_rows can narrow further but cannot bring back a row that an earlier search
    // dropped.
    m_rows =
        m_searchText.size() < kSearchFrom ? m_source() : filtered(m_rows, m_searchText, m_name);
}

} // namespace kv
