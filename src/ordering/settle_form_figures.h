// What the phone settle pages compute without a widget: the mobile each page gives the order, the
// "Due" title, and the stored take-away order brought up to date when a payment tile is tapped.
#pragma once

#include "foundation/phone_countries.h"
#include "foundation/result.h"

#include <QString>

#include <nlohmann/json.hpp>

namespace kv {

class MenuScreenProvider;

class SettleFormFigures {
public:
    enum class MobileForm {
        // "91-9876543210-IN": take-away and dine-in carts, as the place-order dialog stores them.
        DialCodeNumberCountry,
        // "919876543210": delivery carts and orders settled from the open-order page.
        DialCodeNumber,
    };
    // An emptied number gives no mobile at all rather than a dial code alone.
    static QString mobile(MobileForm form, const PhoneNumber& typed);

    // dueWord ": " currency and "orderTotalAmount" with two decimals: "Due: Rs.200.00".
    static QString dueTitle(const QString& dueWord);

    // A payment tile on a stored take-away order: the open order's header takes the payment and
    // discount now chosen and its customer the settle form's, in place. Its KOTs keep their ids,
    // lines and kitchen states, no KOT id is drawn and the number is not listed again. Fails,
    // changing nothing, when no open order has that number.
    static Status updateStoredPayment(MenuScreenProvider& hub, const QString& orderNumber);

    // The order being settled, rebuilt from its stored KOTs with the settle form's customer, the
    // discount and the payment chosen: the selected table's for "Dine In", else the selected
    // take-away order's ("selectedOrderId").
    static Result<nlohmann::ordered_json> rebuiltStoredOrder(MenuScreenProvider& hub);
    // Its "total_amount" as double text, "0.0" when it has none.
    static QString orderTotalText(const nlohmann::ordered_json& order);
};

} // namespace kv
