// The stock page's state: the chosen view, the stock lists and the entry fields.
#pragma once

#include "catalogue/service.h"

#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

namespace kv {

class ReportsProvider : public QObject {
    Q_OBJECT
public:
    explicit ReportsProvider(QObject* parent = nullptr) : QObject(parent) {}

    QString selectedView() const { return m_selectedView; }
    const nlohmann::ordered_json& stockList() const { return m_stockList; }
    const Service& service() const { return m_service; }

signals:
    void changed();

private:
    QString m_selectedView = QStringLiteral("View Stock");
    nlohmann::ordered_json m_stockList = nlohmann::ordered_json::array();
    Service m_service;
};

} // namespace kv
