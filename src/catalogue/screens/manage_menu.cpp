/*
 * Stacks the catalogue home page above the bottom navigation bar, where the stretch of 1 gives the
 * home page all the height the bar leaves.
 */
#include "catalogue/screens/manage_menu.h"

#include "catalogue/screens/products_home_page.h"
#include "foundation/screens/custom_bottom_navigation_bar.h"

#include <QVBoxLayout>

namespace kv {

ManageMenu::ManageMenu(QWidget* parent) : QWidget(parent), m_home(new ProductsHomePage) {
    setObjectName(QStringLiteral("ManageMenu"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_home, 1);
    layout->addWidget(new CustomBottomNavigationBar);
}

} // namespace kv
