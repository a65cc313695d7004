// The phone page of which item sizes carry one tax.
#pragma once

#include "tax/screens/apply_tax.h"

namespace kv {

// The phone page: pushed over the tax list.
class ApplyTaxM : public ApplyTaxBody {
    Q_OBJECT
public:
    ApplyTaxM(std::int64_t taxId, nlohmann::ordered_json taxType, QString taxName,
              QWidget* parent = nullptr);
};

} // namespace kv
