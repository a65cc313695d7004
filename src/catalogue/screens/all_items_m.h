// The phone catalogue's items tab.
#pragma once

#include <QWidget>

namespace kv {

class AllItemsM : public QWidget {
    Q_OBJECT
public:
    explicit AllItemsM(QWidget* parent = nullptr);
};

} // namespace kv
