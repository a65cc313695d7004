// The shop's extra categories with their options.
#pragma once

#include <QWidget>

namespace kv {

class AllExtras : public QWidget {
    Q_OBJECT
public:
    explicit AllExtras(QWidget* parent = nullptr);
};

} // namespace kv
