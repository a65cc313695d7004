// The phone layout's category picker: the desktop picker's rows and actions in a bottom sheet,
// with the new-category and delete sheets of the phone layout.
#pragma once

#include "catalogue/screens/select_category_dialog.h"

namespace kv {

class SelectCategoryBottomSheetM {
public:
    // Opens the picker and completes when it ends: the picked row's name with picked set (its id
    // is then GeneralHelper::pickedCategoryId), or the name it was opened with when it closed
    // without a pick. After a delete the picker shows again over the refreshed list; the wait
    // goes on until a pick or a close.
    static QCoro::Task<CategoryPick> showSelectCategoryBottomSheetM(QWidget* context,
                                                                    QString chosenName);
};

} // namespace kv
