/*
 * Builds the categories page in its phone layout, under its own object name.
 */
#include "catalogue/screens/all_categories_m.h"

namespace kv {

AllCategoriesM::AllCategoriesM(QWidget* parent) : AllCategories(Layout::Phone, parent) {
    setObjectName(QStringLiteral("AllCategoriesM"));
}

} // namespace kv
