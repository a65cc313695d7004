// The owner's catalogue page as the dashboard opens it: the catalogue home page above the owner
// footer, whose home button leads back to the dashboard.
#pragma once

#include <QWidget>

namespace kv {

class ProductsHomePage;

class ManageMenu : public QWidget {
    Q_OBJECT
public:
    explicit ManageMenu(QWidget* parent = nullptr);

    ProductsHomePage* homePage() const { return m_home; }

private:
    ProductsHomePage* m_home;
};

} // namespace kv
