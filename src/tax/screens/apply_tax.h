// Which item sizes carry one tax: desktop and phone.
#pragma once

#include "foundation/screens/placeholder_page.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace kv {

class ApplyTax : public PlaceholderPage {
    Q_OBJECT
public:
    ApplyTax(std::int64_t taxId, nlohmann::ordered_json taxType, QString taxName,
             QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("ApplyTax"), parent), m_taxId(taxId),
          m_taxType(std::move(taxType)), m_taxName(std::move(taxName)) {}

private:
    std::int64_t m_taxId;
    nlohmann::ordered_json m_taxType;
    QString m_taxName;
};

class ApplyTaxM : public PlaceholderPage {
    Q_OBJECT
public:
    ApplyTaxM(std::int64_t taxId, nlohmann::ordered_json taxType, QString taxName,
              QWidget* parent = nullptr)
        : PlaceholderPage(QStringLiteral("ApplyTaxM"), parent), m_taxId(taxId),
          m_taxType(std::move(taxType)), m_taxName(std::move(taxName)) {}

private:
    std::int64_t m_taxId;
    nlohmann::ordered_json m_taxType;
    QString m_taxName;
};

} // namespace kv
