#include "catalogue/screens/products_home_page.h"

namespace kv {

ProductsHomePage::ProductsHomePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ProductsHomePage"));
}

} // namespace kv
