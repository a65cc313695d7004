#include "catalogue/screens/all_products.h"

namespace kv {

AllProducts::AllProducts(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AllProducts"));
}

} // namespace kv
