/*
 * Builds the phone page by passing TaxLayout::Phone to the shared body.
 */
#include "tax/screens/apply_tax_m.h"

namespace kv {

ApplyTaxM::ApplyTaxM(std::int64_t taxId, nlohmann::ordered_json taxType, QString taxName,
                     QWidget* parent)
    : ApplyTaxBody(TaxLayout::Phone, taxId, std::move(taxType), std::move(taxName), parent) {}

} // namespace kv
