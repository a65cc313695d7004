/*
 * Works out the texts and stored values behind the phone settle pages. Currency, order total,
 * order method and selected order or table come from AppPref and the hub rather than from
 * parameters, so they must be set before these calls. Both order paths have a provider rebuild the
 * order as a JSON map: updateStoredPayment writes parts of that map into the open-order record,
 * while rebuiltStoredOrder hands the map to its caller, and orderTotalText reads a total from such
 * a map.
 */
#include "ordering/settle_form_figures.h"

#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/box_records.h"
#include "foundation/number_text.h"
#include "menu/menu_screen_provider.h"
#include "menu/order_records.h"
#include "ordering/checkout_discount.h"
#include "ordering/settle_mobile.h"
#include "tables/tables_provider.h"

#include <memory>

namespace kv {

QString SettleFormFigures::mobile(MobileForm form, const PhoneNumber& typed) {
    if (typed.number.isEmpty()) return {};
    const QString joined = SettleMobile::edited(typed.dialCode, typed.number);
    if (form == MobileForm::DialCodeNumber) return joined;
    // The empty number makes edited() return just the dial code without its "+", so "+91",
    // "9876543210" and "IN" give "91-9876543210-IN", the three parts SettleMobile::split looks
    // for.
    return SettleMobile::edited(typed.dialCode, QString()) + QStringLiteral("-") + typed.number +
           QStringLiteral("-") + typed.countryCode;
}

QString SettleFormFigures::dueTitle(const QString& dueWord) {
    return dueWord + QStringLiteral(": ") + AppPref::getShopCurrency().value_or(QString()) +
           CheckoutDiscount::shownAmount(AppPref::getOrderTotalAmount());
}

Status SettleFormFigures::updateStoredPayment(MenuScreenProvider& hub, const QString& orderNumber) {
    const std::shared_ptr<OfflineActiveOrderListModel> stored =
        hub.orderBox().get(BoxKey(orderNumber));
    if (!stored) return Error{QStringLiteral("No open order %1").arg(orderNumber)};
    const Result<nlohmann::ordered_json> order = hub.getFinalTakeAwayOrderObj(orderNumber, false);
    if (!order) return order.error();

    // Changed on a copy, so a failed write leaves the stored order as it was.
    auto record = std::make_shared<OfflineActiveOrderListModel>(*stored);
    record->orderDetails = OrderHeader::fromOrderMap(order.value());
    record->customerDetails = OrderCustomer::fromOrderMap(order.value()).toJson();
    if (Status written = hub.orderBox().put(BoxKey(orderNumber), record); !written) return written;
    // Listeners are told only after the write succeeded, so they never redraw for a payment that
    // was not stored.
    hub.notifyListeners();
    return Status::success();
}

Result<nlohmann::ordered_json> SettleFormFigures::rebuiltStoredOrder(MenuScreenProvider& hub) {
    // Every method other than "Dine In", delivery included, is looked up by the selected order id.
    if (hub.selectedOrderMethod() != QStringLiteral("Dine In"))
        return hub.getFinalTakeAwayOrderObj(AppPref::getSelectedOrderId(), false);
    return AppRegistry::get<TablesProvider>().getFinalOrderObj(hub.selectedTableNumber(), true,
                                                               false);
}

QString SettleFormFigures::orderTotalText(const nlohmann::ordered_json& order) {
    const auto found = order.find("total_amount");
    // find() also gives end() when the order is not an object, so that case yields zero too.
    if (found == order.end()) return numberQText(0.0);
    // A string is taken without its JSON quotes and a number through dump(), so "200.5" and 200.5
    // both reach readNumber as the same text.
    const QString text = found->is_string() ? QString::fromStdString(found->get<std::string>())
                                            : QString::fromStdString(found->dump());
    return numberQText(CheckoutDiscount::readNumber(text).value_or(0.0));
}

} // namespace kv
