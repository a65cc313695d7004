// The phone catalogue's choice-groups tab.
#pragma once

#include <QWidget>

namespace kv {

class AllChoicesM : public QWidget {
    Q_OBJECT
public:
    explicit AllChoicesM(QWidget* parent = nullptr);
};

} // namespace kv
