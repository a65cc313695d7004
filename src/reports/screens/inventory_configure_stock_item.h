// One item of Configure Stock on the desktop inventory page: a tile titled with the item's name
// that opens into its table of variants, prices and entry fields, with the Save button below.
#pragma once

#include <QFrame>
#include <QList>
#include <QStringList>

#include <nlohmann/json.hpp>

class QLineEdit;
class QPushButton;

namespace kv {

class InventoryDesktopTile;
class TextFieldModel;

class InventoryStockItemTile : public QFrame {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    // An item without variants ("is_size_available" 0) gets one row whose field is bound to
    // addStock, the page's one such field; an item with variants gets a row and a field of its
    // own per entry of "foodItemSizeList".
    InventoryStockItemTile(const Json& item, int position, bool expanded, TextFieldModel& addStock,
                           QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    // What each variant's field holds, in the listing's order.
    QStringList variantEntries() const;
    void clearEntries();

signals:
    void toggled();
    void saveClicked();

private:
    QWidget* buildTable(const Json& item, TextFieldModel& addStock);

    bool m_expanded;
    InventoryDesktopTile* m_header = nullptr;
    QList<QLineEdit*> m_variantFields;
    QLineEdit* m_itemField = nullptr;
};

} // namespace kv
