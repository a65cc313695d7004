// An application-wide state object kept in the registry for the language page; it holds nothing.
#pragma once

#include <QObject>

namespace kv {

class LanguageProvider : public QObject {
    Q_OBJECT
public:
    explicit LanguageProvider(QObject* parent = nullptr) : QObject(parent) {}

signals:
    void changed();
};

} // namespace kv
