// The phone item page of one stock category: its items as tiles, one open at a time, where an
// amount is added to the stock of the item or of each of its variants and the totals are saved.
#pragma once

#include "foundation/async_task.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace kv {

// Pushed over the inventory frame with the category's "id" as text; reads the category's items
// when it is made. What is typed into the open tile is kept by the page, so a redraw of the tiles
// (a search, a change told by the catalogue state) shows it again; opening another tile, a save
// or leaving the page empties it. Object names: "configureItemBack", "configureItemLoading",
// "configureItemHeading", "configureItemSearch", "configureItemNotFound", "configureItemList";
// tile n (from 1) "configureItemTile<n>" with "configureItemTile<n>Header" and
// "configureItemName<n>"; inside the open tile "configureItemAdd" (an item without variants) or
// "configureItemVariant<k>", "configureItemPrice<k>", "configureItemAdd<k>" (variant k from 1),
// "configureItemPrice" and "configureItemSave".
class ConfigureItemPage : public QWidget {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    explicit ConfigureItemPage(QString id, QWidget* parent = nullptr);

    const QString& id() const { return m_id; }
    bool isLoading() const { return m_loading; }
    // Position of the open tile among the shown items; -1 when none is open.
    int selectedIndex() const { return m_selected; }
    const Json& shownItems() const { return m_shown; }

signals:
    // The items' read has ended and its outcome is drawn (tests wait on it).
    void drawn();
    // A save has ended: its toast is asked for and the form is empty again.
    void saveEnded();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QCoro::Task<> fetchData();
    QCoro::Task<> save();
    void search(const QString& text);
    void tapTile(int position);
    // Empties every entry field of the open tile.
    void resetForm();
    // The open tile's entries belong to the item now at the selected position; another item
    // there starts with empty fields.
    void followOpenItem();
    void redraw();
    QWidget* itemsView();
    QWidget* tileBody(const Json& item);
    QLineEdit* entryField(const QString& objectName, int variant);

    QString m_id;
    bool m_loading = true;
    Json m_items = Json::array(); // the category's items as the page's read left them
    Json m_shown = Json::array();
    int m_selected = -1;
    std::optional<std::int64_t> m_openItemId;
    QString m_itemEntry;
    QStringList m_variantEntries;

    QWidget* m_loader = nullptr;
    QWidget* m_form = nullptr;
    QLineEdit* m_search = nullptr;
    QVBoxLayout* m_host = nullptr;
    QPointer<QWidget> m_content;
    QPointer<QScrollArea> m_list;
};

} // namespace kv
