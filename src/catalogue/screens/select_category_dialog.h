// The category picker: pick a category for an item; add, edit and delete categories from inside
// it.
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

// The desktop shows the picker as a dialog with the desktop's add page and delete dialog; the
// phone as a bottom sheet with the phone's add and delete sheets.
enum class CategoryPickerShape { Dialog, Sheet };

class SelectCategoryDialog {
public:
    static QCoro::Task<CategoryPick> showSelectCategoryDialog(QWidget* context, QString chosenName);
    // The picker in either shape: shown again after a delete (and after the add or edit it
    // opened) until a pick or a close ends it.
    static QCoro::Task<CategoryPick> showCategoryPicker(QWidget* context, QString chosenName,
                                                        CategoryPickerShape shape);
};

} // namespace kv
