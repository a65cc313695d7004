// The phone catalogue's categories tab: the categories page drawn for a narrow window, with its
// own floating button, "Add Category" or, after a reorder, "SAVE CHANGES".
#pragma once

#include "catalogue/screens/all_categories.h"

namespace kv {

class AllCategoriesM : public AllCategories {
    Q_OBJECT
public:
    explicit AllCategoriesM(QWidget* parent = nullptr);
};

} // namespace kv
