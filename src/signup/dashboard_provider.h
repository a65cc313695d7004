// The set-up checklist's state: the shop's set-up steps and ordering methods.
#pragma once

#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

namespace kv {

class DashboardProvider : public QObject {
    Q_OBJECT
public:
    explicit DashboardProvider(QObject* parent = nullptr);

    QString shopId() const { return m_shopId; }
    const nlohmann::ordered_json& setupList() const { return m_setupList; }
    const nlohmann::ordered_json& orderingMethods() const { return m_orderingMethods; }

signals:
    void changed();

private:
    QString m_shopId;
    nlohmann::ordered_json m_setupList = nlohmann::ordered_json::array();
    nlohmann::ordered_json m_orderingMethods = nlohmann::ordered_json::array();
};

} // namespace kv
