// Gives the item just added its extra categories.
#pragma once

#include <QWidget>

namespace kv {

class AddExtras : public QWidget {
    Q_OBJECT
public:
    explicit AddExtras(const QString& newItemName, QWidget* parent = nullptr);
};

} // namespace kv
