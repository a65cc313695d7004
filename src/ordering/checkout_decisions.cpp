/*
 * Turns a press of settle, quick settle or print bill into one CheckoutStep, which names the
 * dialog to open or the reason for refusing. The actions look at the hub's order method and new
 * cart and, depending on the branch, at the earlier KOTs or the selected order id in AppPref. A
 * stored order is built by the hub or the tables, kept by storeOrderForSettling() and then
 * described by settleDialog() or paymentDialog(). The settle actions run inside thenClearInputs(),
 * so the customer inputs are emptied only after the order is built. Printing a bill skips that
 * wrapper and hands the order straight to the printer.
 */
#include "ordering/checkout_decisions.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/diagnostic_text.h"
#include "foundation/number_text.h"
#include "menu/menu_records.h"
#include "menu/menu_screen_provider.h"
#include "ordering/checkout_texts.h"
#include "ordering/place_order.h"
#include "printing/printer_provider.h"
#include "tables/tables_provider.h"

#include <QDebug>

#include <cmath>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

using namespace checkout;

constexpr qint64 cashCode = 111;

CheckoutStep refuse(const QString& message) {
    CheckoutStep step;
    step.kind = CheckoutStep::Kind::FailureToast;
    step.message = message;
    return step;
}

CheckoutStep customerDetails() {
    CheckoutStep step;
    step.kind = CheckoutStep::Kind::CustomerDetails;
    return step;
}

// The stored method and the lit tile agree before the new-cart checkout opens.
void makeCashThePaymentMethod(MenuScreenProvider& hub) {
    AppPref::setPaymentMethod(cashCode);
    hub.updatePaymentMethodSelected(cashCode);
}

// An order without "total_amount", or with one that jsonRealValue() finds no number in, counts as
// 0.0. The order itself must be a JSON object, because value() throws on any other type.
double totalOf(const Json& order) {
    return jsonRealValue(order.value("total_amount", Json())).value_or(0.0);
}

// One of the two identifiers is empty: a take-away order is passed with its number and no table, a
// dine-in order with its table and no number.
CheckoutStep settleDialog(double total, const QString& orderNumber, const QString& tableNumber) {
    CheckoutStep step;
    step.kind = CheckoutStep::Kind::SettleOrder;
    step.orderTotal = numberQText(total);
    step.orderNumber = orderNumber;
    step.tableNumber = tableNumber;
    return step;
}

// Only the dialog gets the whole amount. The stored total keeps its decimals: 249.5 stays "249.5"
// in orderTotalAmount while amountDue reads "250".
CheckoutStep paymentDialog(double total) {
    CheckoutStep step;
    step.kind = CheckoutStep::Kind::ChoosePaymentMethod;
    step.amountDue = CheckoutDecisions::wholeAmountText(total);
    return step;
}

// Runs a settle action's branches and then its last step, whatever the branch gave.
template <typename Branches>
CheckoutStep thenClearInputs(MenuScreenProvider& hub, Branches&& branches) {
    // The step is complete before the inputs are emptied, so a branch can still use them while it
    // builds the order. Because the branches are a separate callable, their early returns leave
    // only the callable and still reach the clearing below.
    CheckoutStep step = branches();
    CheckoutDecisions::clearCustomerInputs(hub);
    return step;
}

} // namespace

QString CheckoutDecisions::clearNewCartToSettle() {
    return AppLocalizations::of()->text(u"Please clear New cart to settle order") +
           QStringLiteral("!");
}

QString CheckoutDecisions::roundedAmountText(double amount) {
    // The two-decimal text read back, so 12.50 is stored as 12.5 and 99.999 as 100.0.
    return numberQText(twoDecimalsQ(amount).toDouble());
}

// The cast removes the decimal part from the text. It is defined only while the rounded amount
// fits a qint64, so the amount has to be finite.
QString CheckoutDecisions::wholeAmountText(double amount) {
    return QString::number(static_cast<qint64>(std::round(amount)));
}

void CheckoutDecisions::clearCustomerInputs(MenuScreenProvider& hub) {
    hub.customerMobileController().clear();
    hub.customerNameController().clear();
    hub.customerEmailController().clear();
    // The composed mobile goes with its input, so the next order never carries this number.
    hub.setCustomerMobileWithCode(QString());
}

// Fields and preferences are reset together because CheckoutDiscount applies the stored text, not
// the field. With the fields alone emptied, a later Apply would still take off the last typed
// amount.
void CheckoutDecisions::resetDiscount(MenuScreenProvider& hub) {
    hub.discountAmountController().clear();
    hub.discountPercentController().clear();
    const QString zero = QStringLiteral("0.00");
    AppPref::setDiscountAmount(zero);
    AppPref::setDiscountPercentage(zero);
    AppPref::setDiscountedAmount(zero);
}

// Stores the total at full precision, unlike roundedAmountText(). It returns the number as well,
// so callers can fill their dialog without reading the preference back.
double CheckoutDecisions::storeOrderForSettling(const Json& order) {
    AppPref::setSelectedOrderObj(QString::fromStdString(order.dump()));
    const double total = totalOf(order);
    AppPref::setOrderTotalAmount(numberQText(total));
    return total;
}

// The discount is reset ahead of the branches, so even a settle that ends in a refusal leaves the
// stored discount at "0.00".
CheckoutStep CheckoutDecisions::settleOrder(MenuScreenProvider& hub, TablesProvider& tables) {
    resetDiscount(hub);
    const QString zero = QStringLiteral("0.00");

    return thenClearInputs(hub, [&]() -> CheckoutStep {
        const QString& method = hub.selectedOrderMethod();
        const bool newCart = !hub.cartItemList().isEmpty();
        const QString orderId = AppPref::getSelectedOrderId();
        const bool openOrder = !orderId.isEmpty();

        if (method == takeAway()) {
            // The order of these checks gives four outcomes: an open order with a new cart is
            // refused, a new cart alone goes to the customer details, an open order alone to the
            // settle dialog, and neither reports an empty cart. Testing newCart first would let an
            // open order be bypassed by the cart's checkout.
            if (openOrder && newCart) return refuse(clearNewCartToSettle());
            if (newCart) {
                // The cart's total is rounded here, where the quick settles store it as it is: a
                // grand total of 249.996 is kept as "250.0".
                AppPref::setOrderTotalAmount(roundedAmountText(hub.cartGrandTotal()));
                makeCashThePaymentMethod(hub);
                return customerDetails();
            }
            if (!openOrder) return refuse(cartIsEmpty());
            // The last argument is false here; quickSettleTakeAway() passes true to have the order
            // use its own stored customer.
            const auto order = hub.getFinalTakeAwayOrderObj(orderId, false);
            if (!order) return refuse(noOrderFound());
            return settleDialog(storeOrderForSettling(*order), orderId, QString());
        }
        if (method == dineIn()) {
            // For a table the earlier KOTs, not the selected order id, tell whether there is
            // something to settle.
            const bool oldKots = !hub.oldKotList().isEmpty();
            if (oldKots && !newCart) {
                const QString& table = hub.selectedTableNumber();
                const auto order = tables.getFinalOrderObj(table, true, false);
                if (!order) return refuse(PlaceOrder::noTableFound());
                qDebug().noquote() << "DineIn Obj: " << orderSummary(*order);
                return settleDialog(storeOrderForSettling(*order), QString(), table);
            }
            // Earlier KOTs without a new cart have already returned above, so !newCart here means
            // that there is neither. A new cart without earlier KOTs gets the same message, and
            // only the two together reach the request to clear the cart.
            if (!newCart || !oldKots) return refuse(noActiveOrdersFound());
            return refuse(clearNewCartToSettle());
        }
        if (method == homeDelivery()) {
            // A delivery is settled from the new cart alone; no stored order is looked up for it.
            if (!newCart) return refuse(cartIsEmpty());
            AppPref::setOrderTotalAmount(roundedAmountText(hub.cartGrandTotal()));
            AppPref::setDiscountedAmount(zero);
            makeCashThePaymentMethod(hub);
            // The checkout reads the street when it is drawn, after this returns.
            hub.streetController().clear();
            return customerDetails();
        }
        return {};
    });
}

// The discount granted and the payment method are written before the order method is checked, so
// they change even when the result is Nothing or a refusal. Unlike settleOrder(), this leaves the
// typed discount inputs and their preferences alone.
CheckoutStep CheckoutDecisions::quickSettleTakeAway(MenuScreenProvider& hub) {
    AppPref::setDiscountedAmount(QStringLiteral("0.00"));
    AppPref::setPaymentMethod(cashCode);

    return thenClearInputs(hub, [&]() -> CheckoutStep {
        if (hub.selectedOrderMethod() != takeAway()) return {};
        qDebug().noquote() << "===============cartItems : " << hub.cartItemList().size() << "lines";
        const bool newCart = !hub.cartItemList().isEmpty();
        const QString orderId = AppPref::getSelectedOrderId();
        const bool openOrder = !orderId.isEmpty();

        if (openOrder && newCart) return refuse(clearNewCartToSettle());
        if (newCart) {
            // Unrounded: the keypad compares the amount paid with the cart's own total.
            AppPref::setOrderTotalAmount(numberQText(hub.cartGrandTotal()));
            hub.updatePaymentMethodSelected(cashCode);
            return customerDetails();
        }
        if (!openOrder) return refuse(cartIsEmpty());
        qDebug() << "=========================id===";
        // Nothing on this path shows the settle form, so what it holds belongs to another
        // order: the order is settled with its own stored customer.
        const auto order = hub.getFinalTakeAwayOrderObj(orderId, true);
        if (!order) return refuse(noOrderFound());
        return paymentDialog(storeOrderForSettling(*order));
    });
}

// Differs from quickSettleTakeAway() in two ways: cash is chosen only for a new cart, and a stored
// order is fetched by the selected table instead of by the order id.
CheckoutStep CheckoutDecisions::quickSettleDineIn(MenuScreenProvider& hub, TablesProvider& tables) {
    AppPref::setDiscountedAmount(QStringLiteral("0.00"));

    return thenClearInputs(hub, [&]() -> CheckoutStep {
        if (hub.selectedOrderMethod() != dineIn()) return {};
        const bool newCart = !hub.cartItemList().isEmpty();
        // The open-order test is the take-away one here too; the order built is the table's.
        const bool openOrder = !AppPref::getSelectedOrderId().isEmpty();

        if (openOrder && newCart) return refuse(clearNewCartToSettle());
        if (newCart) {
            AppPref::setOrderTotalAmount(numberQText(hub.cartGrandTotal()));
            AppPref::setDiscountedAmount(QStringLiteral("0.00"));
            makeCashThePaymentMethod(hub);
            return customerDetails();
        }
        if (!openOrder) return refuse(cartIsEmpty());
        // The settle form is filled from the table first: this path never shows that form, so
        // without the table's customer it would carry whoever was settled before.
        const auto order = tables.getFinalOrderObj(hub.selectedTableNumber(), true, true);
        if (!order) return refuse(PlaceOrder::noTableFound());
        qDebug().noquote() << "DineIn Obj: " << orderSummary(*order);
        // "paymentMethod" keeps the code last stored; the payment dialog lights it.
        return paymentDialog(storeOrderForSettling(*order));
    });
}

// Has two printable cases: a dine-in table with earlier KOTs, and a selected take-away order with
// earlier KOTs. Everything else falls to the final "No Order Found!", including dine-in without a
// table and home delivery.
CheckoutStep CheckoutDecisions::printBill(QWidget* context, MenuScreenProvider& hub,
                                          TablesProvider& tables, PrinterProvider& printer) {
    const QString& method = hub.selectedOrderMethod();
    const bool newCart = !hub.cartItemList().isEmpty();
    const bool oldKots = !hub.oldKotList().isEmpty();
    const QString table = hub.selectedTableNumber();
    CheckoutStep started;
    started.kind = CheckoutStep::Kind::BillPrintStarted;

    if (method == dineIn() && !table.isEmpty()) {
        // Earlier KOTs are checked before the cart, so a table with only a new cart reports that
        // no order was found instead of asking for the cart to be emptied.
        if (!oldKots) return refuse(noOrderFound());
        if (newCart) return refuse(removeNewCartToPrintBill());
        // Loads the table's customer into the hub before the order is built. quickSettleDineIn()
        // gets this from the last argument of getFinalOrderObj(), which is false here. A table
        // without a record stops at this point, before any printing.
        if (!PlaceOrder::fillCustomerFromTable(hub, table))
            return refuse(PlaceOrder::noTableFound());
        const auto order = tables.getFinalOrderObj(table, false, false);
        if (!order) return refuse(PlaceOrder::noTableFound());
        started.orderNumber = tables.getTableActiveOrderId(table);
        printer.startPrintBill(context, started.orderNumber, *order, false);
        return started;
    }
    const QString orderId = AppPref::getSelectedOrderId();
    if (method == takeAway() && !orderId.isEmpty() && oldKots) {
        if (newCart) return refuse(removeNewCartToPrintBill());
        // The settle form is not shown on this path: the bill carries the order's own customer.
        const auto order = hub.getFinalTakeAwayOrderObj(orderId, true);
        if (!order) return refuse(noOrderFound());
        qDebug().noquote() << "Final Obj of Dine: " << orderSummary(*order);
        started.orderNumber = orderId;
        printer.startPrintBill(context, orderId, *order, false);
        return started;
    }
    return refuse(noOrderFound());
}

} // namespace kv
