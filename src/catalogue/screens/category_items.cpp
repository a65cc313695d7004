#include "catalogue/screens/category_items.h"

namespace kv {

CategoryItems::CategoryItems(const QString&, const QString&, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CategoryItems"));
}

} // namespace kv
