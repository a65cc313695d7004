#include "catalogue/screens/all_categories_m.h"

namespace kv {

AllCategoriesM::AllCategoriesM(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AllCategoriesM"));
}

} // namespace kv
