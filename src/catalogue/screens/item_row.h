// One item as the item lists show it: picture, name and switch, category, price, and the edit
// and delete pictures. The list decides what a tap does; the row only reports it.
#pragma once

#include "catalogue/item_rows.h"

#include <QFrame>

#include <nlohmann/json.hpp>

class CustomSwitch;

namespace kv {

class ItemRow : public QFrame {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    struct Options {
        ItemSwitchRule rule = ItemSwitchRule::allItems();
        // The second line names the item's category; the items of one category leave it empty.
        bool showCategory = true;
    };

    // Named "itemRow_<item_Id>"; its parts "itemRowName", "itemRowSwitch", "itemRowCategory",
    // "itemRowPrice", "itemRowEdit", "itemRowDelete", and "itemRowPicture" or
    // "itemRowPlaceholder".
    ItemRow(const Json& item, Options options, QWidget* parent = nullptr);

    const Json& item() const { return m_item; }
    bool switchShownOn() const;
    // The status text a tap on the switch sends, by the list's rule.
    QString statusToSend() const { return m_options.rule.statusToSend(ItemRows::statusOf(m_item)); }

    // The picture's address on the first back end, empty when the item has none.
    static QUrl pictureUrl(const Json& item);

signals:
    // The switch was tapped; on is the position it was moved to.
    void switchToggled(bool on);
    void editTapped();
    void deleteTapped();

private:
    QWidget* picture();

    Json m_item;
    Options m_options;
    CustomSwitch* m_switch = nullptr;
};

} // namespace kv
