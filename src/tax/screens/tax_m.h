// The phone tax list, opened from the phone tax home.
#pragma once

#include "tax/screens/tax.h"

namespace kv {

// The phone tax list: back arrow and "Admin", a card per tax ("taxCard_n" with the same cell
// names as the desktop rows) and the "Add Taxes" bar at the foot.
class TaxM : public TaxListBody {
    Q_OBJECT
public:
    explicit TaxM(QWidget* parent = nullptr);

    Route* showBottomSheet(bool isAdd, const nlohmann::ordered_json& tax);
    void showAlreadyExistBottomSheet();

protected:
    QWidget* listView(const nlohmann::ordered_json& taxes) override;
};

} // namespace kv
