// The desktop catalogue page: the tab column, the selected tab's list and its add form.
#pragma once

#include <QWidget>

namespace kv {

class ProductsHomePage : public QWidget {
    Q_OBJECT
public:
    explicit ProductsHomePage(QWidget* parent = nullptr);
};

} // namespace kv
