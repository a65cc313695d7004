// The desktop category picker: pick a category for an item; add, edit and delete categories from
// inside it.
#pragma once

#include "foundation/async_task.h"

#include <QString>

class QWidget;

namespace kv {

// What the picker ends with: the chosen row's name (or the name it was opened with), and whether
// a row was picked at all; on a pick GeneralHelper::pickedCategoryId holds the row's id.
struct CategoryPick {
    QString name;
    bool picked = false;
};

class SelectCategoryDialog {
public:
    static QCoro::Task<CategoryPick> showSelectCategoryDialog(QWidget* context, QString chosenName);
};

} // namespace kv
