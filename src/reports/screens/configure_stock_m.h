// The phone Configure Stock tab: the categories of the catalogue's stock listing with a search by
// name; a category opens its items on the item page.
#pragma once

#include "foundation/async_task.h"

#include <QPointer>
#include <QWidget>

#include <nlohmann/json.hpp>

class QLineEdit;
class QVBoxLayout;

namespace kv {

// Reads the variant list, then the stock listing, each time it is made. A read that fails ends
// the busy state with "Something Went Wrong" and "No Item Found"; the next opening reads again.
// Object names: "configureStockLoading", "configureStockSearch", "configureStockNotFound",
// "configureStockList", category n (from 1) "configureStockCategory<n>".
class ConfigureStockM : public QWidget {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    explicit ConfigureStockM(QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    const Json& shownCategories() const { return m_categories; }

signals:
    // The listing's read has ended and its outcome is drawn (tests wait on it).
    void drawn();

private:
    QCoro::Task<> fetchData();
    // The category's items into the catalogue state; nobody waits for it.
    static QCoro::Task<> fetchCategoryItems(QString categoryId);
    void search(const QString& text);
    void redraw();
    QWidget* categoriesView();
    void openCategory(const Json& category);

    bool m_loading = true;
    bool m_read = false; // the last read brought a listing
    Json m_categories = Json::array();
    QLineEdit* m_search = nullptr;
    QVBoxLayout* m_host = nullptr;
    QPointer<QWidget> m_content;
};

} // namespace kv
