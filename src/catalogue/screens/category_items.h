// The items of one category, as a page of their own.
#pragma once

#include <QWidget>

namespace kv {

class CategoryItems : public QWidget {
    Q_OBJECT
public:
    CategoryItems(const QString& categoryName, const QString& categoryId,
                  QWidget* parent = nullptr);
};

} // namespace kv
