/*
 * Filters the chosen category's items by a piece of their name and puts the result in the hub's
 * shown list.
 */
#include "ordering/item_name_search.h"

#include "menu/menu_screen_provider.h"

namespace kv {

QList<MenuItem> itemsNamed(const QList<MenuItem>& items, const QStringList& loweredNames,
                           const QString& text) {
    if (text.isEmpty()) return items;
    QList<MenuItem> shown;
    const QString wanted = text.toLower();
    // Both lists are read at the same index, so loweredNames must be no shorter than items.
    for (qsizetype i = 0; i < items.size(); ++i)
        if (loweredNames[i].contains(wanted)) shown.push_back(items[i]);
    return shown;
}

void showItemsNamed(MenuScreenProvider& hub, const QString& text) {
    hub.shownItemList() = itemsNamed(hub.categoryItemList(), hub.categoryItemNamesLowered(), text);
}

} // namespace kv
