// The whole catalogue by category, with a switch per item.
#pragma once

#include <QWidget>

namespace kv {

class AllProducts : public QWidget {
    Q_OBJECT
public:
    explicit AllProducts(QWidget* parent = nullptr);
};

} // namespace kv
