// The shop's choice groups with their options.
#pragma once

#include <QWidget>

namespace kv {

class AllChoices : public QWidget {
    Q_OBJECT
public:
    explicit AllChoices(QWidget* parent = nullptr);
};

} // namespace kv
