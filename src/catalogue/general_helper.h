// The owner's shared catalogue state: categories, items and options as the catalogue screens see
// them.
#pragma once

#include "catalogue/service.h"

#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

namespace kv {

class GeneralHelper : public QObject {
    Q_OBJECT
public:
    explicit GeneralHelper(QObject* parent = nullptr);

    QString shopId() const { return m_shopId; }
    const Service& service() const { return m_service; }
    const nlohmann::ordered_json& categories() const { return m_categories; }

signals:
    void changed();

private:
    Service m_service;
    QString m_shopId;
    nlohmann::ordered_json m_categories = nlohmann::ordered_json::array();
};

} // namespace kv
