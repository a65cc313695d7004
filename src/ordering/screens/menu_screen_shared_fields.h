// The search fields and scrolling columns that the desktop and phone order screens share.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QBoxLayout;
class QLineEdit;
class QScrollArea;

namespace kv {

class MenuScreenButton;
class MenuScreenProvider;

// A rounded, bordered search field with a clear button; its border turns primary on focus.
QLineEdit* menuScreenSearchField(const QString& name, const QString& hint);
// A frameless vertical list whose scroll bar is always there, so the width a list lays out in
// never changes with its length.
QScrollArea* menuScreenScrollColumn(const QString& name);

// The category tiles of an order screen follow the menu's category names: made again only when
// the names change, at the head of the list, each a checkable tile named and labelled after its
// category that `finish` completes (its size and tap); then the selected one is checked and each
// tile painted by `paint`. Old tiles go later, since a tile may be the sender of the change being
// handled.
void menuScreenSyncCategoryTiles(
    QBoxLayout* list, QList<MenuScreenButton*>& tiles, QStringList& shownNames,
    const MenuScreenProvider& menu,
    const std::function<void(MenuScreenButton* tile, int index)>& finish,
    const std::function<void(MenuScreenButton* tile, bool selected)>& paint);

} // namespace kv
