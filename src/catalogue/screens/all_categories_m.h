// The phone catalogue's categories tab.
#pragma once

#include <QWidget>

namespace kv {

class AllCategoriesM : public QWidget {
    Q_OBJECT
public:
    explicit AllCategoriesM(QWidget* parent = nullptr);
};

} // namespace kv
