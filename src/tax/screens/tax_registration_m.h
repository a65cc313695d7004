// The phone tax registration page, pushed over the phone tax home.
#pragma once

#include "tax/screens/tax_registration.h"

namespace kv {

// Besides TaxRegistrationView's names: "taxMAppBar", "taxRegistrationBack",
// "taxRegistrationBottomButton" (the disabled grey button).
class TaxRegistrationM : public TaxRegistrationView {
    Q_OBJECT
public:
    explicit TaxRegistrationM(QWidget* parent = nullptr);

    // edit with the page's list from the card's edit icon; false with an empty list when the
    // sheet opens by itself.
    Route* showBottomSheet(bool edit, const nlohmann::ordered_json& list);
};

} // namespace kv
