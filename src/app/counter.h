// An application-wide state object the registry carries; it holds nothing and nobody looks it up.
#pragma once

#include <QObject>

namespace kv {

class Counter : public QObject {
    Q_OBJECT
public:
    explicit Counter(QObject* parent = nullptr) : QObject(parent) {}

signals:
    void changed();
};

} // namespace kv
