// The tax-registration state of the shop whose id it read when it was made.
#pragma once

#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

namespace kv {

class BulkEditProvider : public QObject {
    Q_OBJECT
public:
    explicit BulkEditProvider(QObject* parent = nullptr);

    QString shopId() const { return m_shopId; }
    const nlohmann::ordered_json& registrationList() const { return m_registrationList; }

signals:
    void changed();

private:
    QString m_shopId;
    nlohmann::ordered_json m_registrationList = nlohmann::ordered_json::array();
};

} // namespace kv
