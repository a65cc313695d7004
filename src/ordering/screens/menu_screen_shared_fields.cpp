/*
 * Supplies the search field, the scroll column and the category tile upkeep that menu pages share.
 * The two widget makers return objects without a parent, which the caller must place in a layout.
 * The tile routine works on lists the caller keeps between calls, rebuilding tiles when the names
 * differ and repainting them every time.
 */
#include "ordering/screens/menu_screen_shared_fields.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "menu/menu_screen_provider.h"

#include "ordering/screens/menu_screen_widgets.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QScrollArea>

namespace kv {

QLineEdit* menuScreenSearchField(const QString& name, const QString& hint) {
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    field->setClearButtonEnabled(true);
    field->setFont(KitFonts::poppins(14));
    field->setMinimumHeight(40);
    const CustomColors colors;
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 8px;"
                                        " padding: 0 10px; background: white; }"
                                        " QLineEdit:focus { border: 1.5px solid %2; }")
                             .arg(colors.cardBorderColor.name(), colors.primaryColor.name()));
    return field;
}

QScrollArea* menuScreenScrollColumn(const QString& name) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(name);
    // The content follows the view's width, which is why the horizontal bar can stay off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

// The tiles and shownNames must describe the same list on entry. Going from A, B to B, A counts as
// a change and rebuilds both tiles.
void menuScreenSyncCategoryTiles(
    QBoxLayout* list, QList<MenuScreenButton*>& tiles, QStringList& shownNames,
    const MenuScreenProvider& menu,
    const std::function<void(MenuScreenButton* tile, int index)>& finish,
    const std::function<void(MenuScreenButton* tile, bool selected)>& paint) {
    QStringList names;
    for (const MenuCategory& category : menu.categoryList())
        names.push_back(category.categryName());
    if (names != shownNames) {
        for (MenuScreenButton* tile : std::as_const(tiles)) {
            tile->hide();
            tile->setParent(nullptr);
            // Deletion waits for the event loop because a tile's own click can lead here;
            // detaching it already frees its place in the layout.
            tile->deleteLater();
        }
        tiles.clear();
        for (int i = 0; i < names.size(); ++i) {
            auto* tile = new MenuScreenButton;
            tile->setObjectName(QStringLiteral("categoryTile"));
            tile->setText(names[i]);
            tile->setToolTip(names[i]);
            tile->setCheckable(true);
            finish(tile, i);
            // Inserting at i keeps the caller's trailing stretch last.
            list->insertWidget(i, tile);
            tiles.push_back(tile);
        }
        shownNames = names;
    }
    const int selected = menu.selectedCategoryIndex();
    for (int i = 0; i < tiles.size(); ++i) {
        // Also undoes the toggle a click made on a checkable tile; an index outside the list
        // leaves all unchecked.
        tiles[i]->setChecked(i == selected);
        paint(tiles[i], i == selected);
    }
}

} // namespace kv
