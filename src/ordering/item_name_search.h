// The order screens' search of the chosen category by item name.
#pragma once

#include "menu/menu_records.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kv {

class MenuScreenProvider;

// The items whose name holds the text, whatever the case of either, in the items' order; every
// item for an empty text. loweredNames are the items' names in lower case, in the same order.
QList<MenuItem> itemsNamed(const QList<MenuItem>& items, const QStringList& loweredNames,
                           const QString& text);
// Makes the hub's grid list the selected category's items that the text names. It tells
// nobody: each order screen shows the result its own way.
void showItemsNamed(MenuScreenProvider& hub, const QString& text);

} // namespace kv
