// The phone View Stock tab: the current stock of every item and variant as the first back end
// reports it, one line per row that opens on its figures, with a search by item name.
#pragma once

#include "foundation/async_task.h"

#include <QPointer>
#include <QWidget>

#include <nlohmann/json.hpp>

class QLineEdit;
class QVBoxLayout;

namespace kv {

// Fetches the stock view each time it is made (the frame makes it anew at every opening and tab
// change). Object names: "viewStockLoading" (picture and "Please Configure Stock First..!!"),
// "viewStockSearch", "viewStockNotFound", "viewStockList"; line n (from 1) "viewStockLine<n>"
// with its header "viewStockLine<n>Header", "viewStockName<n>", "viewStockSize<n>" (only with a
// size), and, open, "viewStockVariant<n>" and "viewStockStock<n>".
class ViewStockM : public QWidget {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    explicit ViewStockM(QWidget* parent = nullptr);

    static QString loadingText(); // "Please Configure Stock First..!!"

    // Until the first stock view of this tab has arrived.
    bool isLoading() const { return m_loading; }
    const Json& shownRows() const { return m_rows; }

signals:
    // A fetch has ended and what it brought is drawn (tests wait on it).
    void drawn();

private:
    void redraw();
    // The rows of the last stock view, as the search shows them, without a redraw of its own.
    void pageRefresh();
    QCoro::Task<> fetchData();
    void search(const QString& text);
    QWidget* rowsView();
    QWidget* line(const Json& row, int number);

    bool m_loading = true;
    Json m_rows = Json::array();
    QWidget* m_loadingView = nullptr;
    QLineEdit* m_search = nullptr;
    QVBoxLayout* m_host = nullptr;
    QPointer<QWidget> m_content;
};

} // namespace kv
