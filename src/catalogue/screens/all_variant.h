// The shop's variants, renamed and deleted in place.
#pragma once

#include <QWidget>

namespace kv {

class AllVariant : public QWidget {
    Q_OBJECT
public:
    explicit AllVariant(QWidget* parent = nullptr);
};

} // namespace kv
