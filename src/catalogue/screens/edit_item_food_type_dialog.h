// The "Select Veg/Non-Veg/Others" dialog: three food-type tiles, the current one marked; a tap on
// a tile hands its index to the caller and closes the dialog.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kv {

class EditItemFoodTypeDialog {
public:
    // index: 0 Veg, 1 Non-Veg, 2 Egg. The close icon closes without a change.
    static void show(QWidget* context, int currentIndex, std::function<void(int)> onPick);
    // ":/assets/edit_item_veg.svg" for "veg.svg" and the like.
    static QString iconPath(const QString& icon);
};

} // namespace kv
