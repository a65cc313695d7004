// The shop's categories as cards, in their order, which the owner drags and saves.
#pragma once

#include <QWidget>

namespace kv {

class AllCategories : public QWidget {
    Q_OBJECT
public:
    explicit AllCategories(QWidget* parent = nullptr);
};

} // namespace kv
