#include "catalogue/screens/select_category_bottom_sheet_m.h"

namespace kv {

QCoro::Task<CategoryPick>
SelectCategoryBottomSheetM::showSelectCategoryBottomSheetM(QWidget* context, QString chosenName) {
    auto picker = SelectCategoryDialog::showSelectCategoryDialog(context, std::move(chosenName));
    co_return co_await std::move(picker);
}

} // namespace kv
