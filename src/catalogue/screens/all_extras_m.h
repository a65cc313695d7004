// The phone catalogue's extras tab.
#pragma once

#include <QWidget>

namespace kv {

class AllExtrasM : public QWidget {
    Q_OBJECT
public:
    explicit AllExtrasM(QWidget* parent = nullptr);
};

} // namespace kv
