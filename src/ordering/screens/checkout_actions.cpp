/*
 * Connects the checkout buttons to the dialogs they open. Placing an order prepares the customer
 * inputs and then opens its dialog; the other actions ask CheckoutDecisions for a CheckoutStep and
 * pass it to carryOut(), the one place that turns a step into a toast or a dialog. The rules
 * therefore stay outside this widget code, and the providers are looked up in the registry at each
 * press.
 */
#include "ordering/screens/checkout_actions.h"

#include "foundation/app_registry.h"
#include "foundation/screens/custom_alert_dialog.h"
#include "foundation/screens/custom_toast.h"
#include "menu/menu_screen_provider.h"
#include "ordering/checkout_decisions.h"
#include "ordering/place_order.h"
#include "printing/printer_provider.h"
#include "tables/tables_provider.h"

namespace kv::CheckoutActions {
namespace {

MenuScreenProvider& hub() {
    return AppRegistry::get<MenuScreenProvider>();
}
TablesProvider& tables() {
    return AppRegistry::get<TablesProvider>();
}

// Every dialog starts on a fresh holder: no KOT id and no order of an earlier chain.
void carryOut(QWidget* context, const CheckoutStep& step) {
    // There is no default case, so a compiler that warns about unhandled enum values will point
    // here when a new kind is added.
    switch (step.kind) {
    case CheckoutStep::Kind::FailureToast:
        CustomToast().showFailedCustomToast(context, step.message);
        break;
    case CheckoutStep::Kind::CustomerDetails:
        CustomAlertDialog().showCustomerDetailsAlertDialog(context);
        break;
    case CheckoutStep::Kind::SettleOrder:
        CustomAlertDialog().showCustomerDetailsSettleOrderAlertDialog(
            context, step.orderTotal, step.orderNumber, step.tableNumber);
        break;
    case CheckoutStep::Kind::ChoosePaymentMethod:
        CustomAlertDialog().showChoosePaymentMethodAlertDialog(context, step.amountDue);
        break;
    // Neither kind has anything to show.
    case CheckoutStep::Kind::BillPrintStarted:
    case CheckoutStep::Kind::Nothing:
        break;
    }
}

} // namespace

void placeOrder(QWidget* context) {
    // Must run before the dialog is opened, because it fills the inputs from the selected table or
    // open order.
    if (const Status ready = PlaceOrder::prepareDialog(hub()); !ready) {
        CustomToast().showFailedCustomToast(context, ready.errorMessage());
        return;
    }
    CustomAlertDialog().showPlaceOrderAlertDialog(context);
}

void settleOrder(QWidget* context) {
    carryOut(context, CheckoutDecisions::settleOrder(hub(), tables()));
}

void quickSettleTakeAway(QWidget* context) {
    carryOut(context, CheckoutDecisions::quickSettleTakeAway(hub()));
}

void quickSettleDineIn(QWidget* context) {
    carryOut(context, CheckoutDecisions::quickSettleDineIn(hub(), tables()));
}

void printBill(QWidget* context) {
    // The context is used twice: by the print itself, and by carryOut() if the step is a failure
    // toast.
    carryOut(context, CheckoutDecisions::printBill(context, hub(), tables(),
                                                   AppRegistry::get<PrinterProvider>()));
}

} // namespace kv::CheckoutActions
