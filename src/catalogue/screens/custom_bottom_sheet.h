// The phone layout's new-category sheet: the category name (kept by the add-form state), the
// second-language name when the shop has one, a picture and "Add Category".
#pragma once

class QWidget;

namespace kv {

class Route;

class CustomBottomSheet {
public:
    // Opens the sheet and returns at once with its route (null outside a navigator); callers see
    // the new category in the catalogue state's category list, which the add fetches again.
    static Route* showAddCategoryBottomSheet(QWidget* context);
};

} // namespace kv
