// Gives the item just added its variants with their prices.
#pragma once

#include <QWidget>

namespace kv {

class AddVariant : public QWidget {
    Q_OBJECT
public:
    explicit AddVariant(const QString& newItemName, QWidget* parent = nullptr);
};

} // namespace kv
