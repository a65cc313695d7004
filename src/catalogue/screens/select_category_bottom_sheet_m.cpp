#include "catalogue/screens/select_category_bottom_sheet_m.h"

namespace kv {

QCoro::Task<CategoryPick>
SelectCategoryBottomSheetM::showSelectCategoryBottomSheetM(QWidget* context, QString chosenName) {
    return SelectCategoryDialog::showCategoryPicker(context, std::move(chosenName),
                                                    CategoryPickerShape::Sheet);
}

} // namespace kv
