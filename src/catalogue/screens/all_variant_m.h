// The phone catalogue's variants tab.
#pragma once

#include <QWidget>

namespace kv {

class AllVariantM : public QWidget {
    Q_OBJECT
public:
    explicit AllVariantM(QWidget* parent = nullptr);
};

} // namespace kv
