// Every item of the shop in one list, searched by name.
#pragma once

#include <QWidget>

namespace kv {

class AllItems : public QWidget {
    Q_OBJECT
public:
    explicit AllItems(QWidget* parent = nullptr);
};

} // namespace kv
