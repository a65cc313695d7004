// View Stock of the desktop inventory page: a picture until the run's first stock view arrives,
// then the item search over the rows and the table of every item and variant with its stock.
#pragma once

#include <QWidget>

#include <nlohmann/json.hpp>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;

namespace kv {

class ReportsProvider;

class InventoryViewStock : public QWidget {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    explicit InventoryViewStock(ReportsProvider& reports, QWidget* parent = nullptr);

    static QString loadingText(); // "Please Configure Stock First..!!"

    // The rows of the stock view that just arrived, narrowed by the text in the search field.
    void showStockView();
    // The loading picture while the provider waits for the run's first stock view, else the
    // search and the rows.
    void redraw();

    const Json& shownStockRows() const { return m_shownStockRows; }

private:
    void search(const QString& text);
    void fillTable();

    ReportsProvider& m_reports;
    Json m_shownStockRows = Json::array();

    QStackedWidget* m_body = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_stock = nullptr;
    QLineEdit* m_search = nullptr;
    QStackedWidget* m_rows = nullptr;
    QLabel* m_empty = nullptr;
    QTableWidget* m_table = nullptr;
};

} // namespace kv
