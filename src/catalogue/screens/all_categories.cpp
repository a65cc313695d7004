#include "catalogue/screens/all_categories.h"

namespace kv {

AllCategories::AllCategories(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AllCategories"));
}

} // namespace kv
