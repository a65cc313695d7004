// Gives the item just added its choice groups.
#pragma once

#include <QWidget>

namespace kv {

class AddChoices : public QWidget {
    Q_OBJECT
public:
    explicit AddChoices(const QString& newItemName, QWidget* parent = nullptr);
};

} // namespace kv
