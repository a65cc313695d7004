/*
 * Turns the state of the cart into a layout, and each button press into one step for the page to
 * carry out. The state is shared through the providers and through the AppPref preferences that
 * hold the selected order, the payment method and the total. A handler checks that state first and
 * refuses with a message, or writes what the next page reads and names the page to open. The
 * settling handlers all run inside viewOrderSettleStep, which resets the discount before their
 * branches and empties the customer inputs after them, so an order object is built while the
 * inputs are still filled.
 */
#include "ordering/view_order_controller.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/general_provider.h"
#include "foundation/number_text.h"
#include "menu/menu_screen_provider.h"
#include "ordering/checkout_decisions.h"
#include "ordering/checkout_texts.h"
#include "ordering/place_order.h"
#include "printing/printer_provider.h"
#include "tables/tables_provider.h"

namespace kv {

namespace {

using namespace checkout;

// A refusal only carries its message; writes made before it, such as the discount reset, are not
// rolled back.
ViewOrderStep viewOrderRefuse(const QString& message) {
    ViewOrderStep step;
    step.kind = ViewOrderStep::Kind::FailureToast;
    step.message = message;
    return step;
}

ViewOrderStep viewOrderStep(ViewOrderStep::Kind kind) {
    ViewOrderStep step;
    step.kind = kind;
    return step;
}

// Callers fill either the order number or the table number and leave the other empty, which tells
// a take-away order from a table.
ViewOrderStep viewOrderSettlePage(double total, const QString& orderNumber,
                                  const QString& tableNumber) {
    ViewOrderStep step;
    step.kind = ViewOrderStep::Kind::SettleOrderPage;
    step.orderTotal = numberQText(total);
    step.orderNumber = orderNumber;
    step.tableNumber = tableNumber;
    return step;
}

// The table's order for its settle page: the settle form's own mobile goes on it, and the form
// is filled by that page.
ViewOrderStep viewOrderSettleTable(MenuScreenProvider& hub, TablesProvider& tables) {
    const QString table = hub.selectedTableNumber();
    const auto order = tables.getFinalOrderObj(table, true, false);
    if (!order) return viewOrderRefuse(PlaceOrder::noTableFound());
    return viewOrderSettlePage(CheckoutDecisions::storeOrderForSettling(*order), QString(), table);
}

// The settle handlers start from no discount and end, whatever they decided, with the cart's
// customer inputs and the mobile composed from them emptied.
template <typename Branches>
ViewOrderStep viewOrderSettleStep(MenuScreenProvider& hub, Branches&& branches) {
    CheckoutDecisions::resetDiscount(hub);
    ViewOrderStep step = branches();
    // This has to follow the branches: an order built in them may take the mobile from the inputs,
    // and clearing first would lose it.
    CheckoutDecisions::clearCustomerInputs(hub);
    return step;
}

// Both preferences are emptied together, because settling reads the id and the object, and one
// left behind would still point at the order that was dropped.
void viewOrderForgetOrder() {
    AppPref::setSelectedOrderId(QString());
    AppPref::setSelectedOrderObj(QString());
}

// The cart lines are kept. With lines the page stays and redraws under the new order type; an
// empty cart goes to the home page instead.
ViewOrderStep viewOrderSwitchTo(const QString& orderType, MenuScreenProvider& hub,
                                GeneralProvider& general) {
    hub.updateSelectedOrderMethod(orderType);
    viewOrderForgetOrder();
    hub.updateSelectedTableNumber(QString());
    general.setVisibleScreen(ViewOrderController::orderingPage());
    hub.updateSelectedOption(1);
    if (hub.cartItemList().isEmpty()) return viewOrderStep(ViewOrderStep::Kind::HomePage);
    return {};
}

} // namespace

ViewOrderInputs ViewOrderController::read(const MenuScreenProvider& hub) {
    ViewOrderInputs in;
    in.orderType = hub.selectedOrderMethod();
    in.selectedOrderId = AppPref::getSelectedOrderId();
    in.selectedTable = hub.selectedTableNumber();
    in.earlierKots = int(hub.oldKotList().size());
    in.cartLines = int(hub.cartItemList().size());
    in.grandTotal = hub.cartGrandTotal();
    return in;
}

// Depends on its inputs alone, so printBill can ask it again and get the same answer the page was
// drawn by.
ViewOrderLayout ViewOrderController::layoutFor(const ViewOrderInputs& in) {
    ViewOrderLayout out;
    const bool takeAwayType = in.orderType == takeAway();
    const bool dineInType = in.orderType == dineIn();
    const bool delivery = in.orderType == homeDelivery();
    const bool orderSelected = !in.selectedOrderId.isEmpty();
    const bool hasKots = in.earlierKots > 0;
    const bool hasLines = in.cartLines > 0;

    // A take-away order counts as open by its id alone, while a table needs earlier KOTs too: a
    // table just picked, with none, is drawn as a plain cart.
    out.openOrderShown =
        (takeAwayType && orderSelected) || (dineInType && !in.selectedTable.isEmpty() && hasKots);
    // Stays false for a delivery even without KOTs, and that is what gives a delivery its settle
    // button below.
    out.noEarlierKots = (takeAwayType || dineInType) && !hasKots;

    // An open order wins over cart lines. A take-away with an order id and 2 cart lines gives
    // Boxes with newBox set; the same 2 lines without an id give Cart and no new box.
    if (out.openOrderShown)
        out.lines = ViewOrderLayout::Lines::Boxes;
    else if (hasLines)
        out.lines = ViewOrderLayout::Lines::Cart;
    out.newBox = out.openOrderShown && hasLines;

    // A delivery matches none of these branches and keeps the empty tag.
    if (dineInType)
        out.orderTag = QStringLiteral("Table No: ") + in.selectedTable;
    else if (takeAwayType && orderSelected)
        out.orderTag = QStringLiteral("Order Id: ") + in.selectedOrderId;
    else if (takeAwayType)
        out.orderTag = AppLocalizations::of()->text(u"New Order");

    out.totalShown = in.grandTotal > 0;
    // On a screen 800 high the button sits 160 above the bottom share while a total is shown, and
    // 120 otherwise.
    out.addItemLift = out.totalShown ? 0.20 : 0.15;

    if (!out.noEarlierKots)
        out.settleLabel = delivery ? QStringLiteral("Place Order") : QStringLiteral("Settle Order");
    out.placeShown = !delivery;
    // A delivery, or an order with KOTs, keeps the PrintBill default. A selected take-away order
    // without KOTs still gets quick settle, so quickSettleTakeAway has to handle open orders as
    // well as new carts.
    if (takeAwayType && !hasKots)
        out.lastRow = ViewOrderLayout::LastRow::QuickSettleTakeAway;
    else if (dineInType && !hasKots)
        out.lastRow = ViewOrderLayout::LastRow::QuickSettleDineIn;
    return out;
}

ViewOrderStep ViewOrderController::placeOrder(MenuScreenProvider& hub) {
    // The dialog opens only after the preparation succeeded; otherwise the preparation's own error
    // text is what the user sees.
    if (const Status ready = PlaceOrder::prepareDialog(hub); !ready)
        return viewOrderRefuse(ready.errorMessage());
    return viewOrderStep(ViewOrderStep::Kind::PlaceOrderDialog);
}

ViewOrderStep ViewOrderController::settle(MenuScreenProvider& hub, TablesProvider& tables) {
    return viewOrderSettleStep(hub, [&]() -> ViewOrderStep {
        const QString& method = hub.selectedOrderMethod();
        const bool newCart = !hub.cartItemList().isEmpty();
        const QString orderId = AppPref::getSelectedOrderId();
        const bool openOrder = !orderId.isEmpty();

        if (method == takeAway()) {
            // Tested before the two single cases below, since each of them assumes that the other
            // kind of content is absent.
            if (openOrder && newCart)
                return viewOrderRefuse(CheckoutDecisions::clearNewCartToSettle());
            if (newCart) {
                // The keypad behind the checkout checks the amount paid against this total; a
                // total left by an earlier settle would be the wrong due.
                AppPref::setOrderTotalAmount(
                    CheckoutDecisions::roundedAmountText(hub.cartGrandTotal()));
                // The preference and the hub each hold the payment method, so both are set to the
                // same value before the dialog opens.
                AppPref::setPaymentMethod(111);
                hub.updatePaymentMethodSelected(111);
                return viewOrderStep(ViewOrderStep::Kind::CustomerDetails);
            }
            if (!openOrder) return viewOrderRefuse(CheckoutDecisions::cartIsEmpty());
            // The false here differs from quick settle and the bill, which pass true to get the
            // order with its own stored customer.
            const auto order = hub.getFinalTakeAwayOrderObj(orderId, false);
            if (!order) return viewOrderRefuse(CheckoutDecisions::noOrderFound());
            return viewOrderSettlePage(CheckoutDecisions::storeOrderForSettling(*order), orderId,
                                       QString());
        }
        if (method == dineIn()) {
            if (newCart) return viewOrderRefuse(CheckoutDecisions::clearNewCartToSettle());
            return viewOrderSettleTable(hub, tables);
        }
        if (method == homeDelivery()) {
            if (!newCart) return viewOrderRefuse(CheckoutDecisions::cartIsEmpty());
            // Replaces a total left by an earlier settle, for the same reason as in the take-away
            // branch.
            AppPref::setOrderTotalAmount(numberQText(hub.cartGrandTotal()));
            // The delivery page settles this new cart: an order picked earlier in the history
            // must not be what the keypad settles.
            viewOrderForgetOrder();
            hub.streetController().clear();
            return viewOrderStep(ViewOrderStep::Kind::DeliverySettlePage);
        }
        // An order type outside the three gives the default step, so the page stays.
        return {};
    });
}

// The selected order and the new cart give four cases: both or neither is refused, a cart alone
// opens the quick settle page, and an order alone goes straight to the choice of payment method.
ViewOrderStep ViewOrderController::quickSettleTakeAway(MenuScreenProvider& hub) {
    return viewOrderSettleStep(hub, [&]() -> ViewOrderStep {
        AppPref::setPaymentMethod(111);
        const bool newCart = !hub.cartItemList().isEmpty();
        const QString orderId = AppPref::getSelectedOrderId();
        const bool openOrder = !orderId.isEmpty();

        if (openOrder && newCart) return viewOrderRefuse(CheckoutDecisions::clearNewCartToSettle());
        if (newCart) return viewOrderStep(ViewOrderStep::Kind::QuickSettlePage);
        if (!openOrder) return viewOrderRefuse(CheckoutDecisions::cartIsEmpty());
        // No settle form is shown on this road, so what the form last held belongs to another
        // order: the order is settled with its own stored customer.
        const auto order = hub.getFinalTakeAwayOrderObj(orderId, true);
        if (!order) return viewOrderRefuse(CheckoutDecisions::noOrderFound());
        ViewOrderStep step;
        step.kind = ViewOrderStep::Kind::ChoosePaymentMethod;
        // The order is stored first, and the total this gives back becomes the amount in the
        // dialog.
        step.amountDue =
            CheckoutDecisions::wholeAmountText(CheckoutDecisions::storeOrderForSettling(*order));
        return step;
    });
}

ViewOrderStep ViewOrderController::quickSettleDineIn(MenuScreenProvider& hub,
                                                     TablesProvider& tables) {
    return viewOrderSettleStep(hub, [&]() -> ViewOrderStep {
        const bool newCart = !hub.cartItemList().isEmpty();
        const bool openOrder = !AppPref::getSelectedOrderId().isEmpty();
        if (openOrder && newCart) return viewOrderRefuse(CheckoutDecisions::clearNewCartToSettle());
        if (newCart) return viewOrderStep(ViewOrderStep::Kind::QuickSettlePage);
        if (!openOrder) return viewOrderRefuse(CheckoutDecisions::cartIsEmpty());
        // The order id only told that an order is open; the order itself is looked up by the
        // selected table.
        return viewOrderSettleTable(hub, tables);
    });
}

ViewOrderStep ViewOrderController::printBill(QWidget* context, MenuScreenProvider& hub,
                                             TablesProvider& tables, PrinterProvider& printer) {
    // Uses the same rule that draws the open order's box, so a bill can be asked for just when
    // that box is on the page.
    if (!layoutFor(read(hub)).openOrderShown) return viewOrderRefuse(noActiveOrderFound());
    if (!hub.cartItemList().isEmpty())
        return viewOrderRefuse(CheckoutDecisions::removeNewCartToPrintBill());
    ViewOrderStep started = viewOrderStep(ViewOrderStep::Kind::BillPrintStarted);
    if (hub.selectedOrderMethod() == dineIn()) {
        const QString table = hub.selectedTableNumber();
        const auto order = tables.getFinalOrderObj(table, false, false);
        if (!order) return viewOrderRefuse(PlaceOrder::noTableFound());
        started.orderNumber = tables.getTableActiveOrderId(table);
        printer.startPrintBill(context, started.orderNumber, *order, false);
        return started;
    }
    // Only a take-away order gets this far, because the layout check passes no other type and
    // dine-in has returned. The id is therefore not empty.
    const QString orderId = AppPref::getSelectedOrderId();
    // The bill carries the order's own customer, not what a settle form last held.
    const auto order = hub.getFinalTakeAwayOrderObj(orderId, true);
    if (!order) return viewOrderRefuse(CheckoutDecisions::noOrderFound());
    started.orderNumber = orderId;
    printer.startPrintBill(context, orderId, *order, false);
    return started;
}

ViewOrderStep ViewOrderController::takeAwayTab(MenuScreenProvider& hub, GeneralProvider& general) {
    return viewOrderSwitchTo(takeAway(), hub, general);
}

ViewOrderStep ViewOrderController::deliveryTab(MenuScreenProvider& hub, GeneralProvider& general) {
    return viewOrderSwitchTo(homeDelivery(), hub, general);
}

// With a table already selected only the order type changes; the selected order and the cart stay
// as they are.
ViewOrderStep ViewOrderController::dineInTab(MenuScreenProvider& hub, GeneralProvider& general) {
    if (!hub.selectedTableNumber().isEmpty()) {
        hub.updateSelectedOrderMethod(dineIn());
        return {};
    }
    // The order type waits for a table: picking one on the tables tab sets "Dine In".
    hub.updateSelectedOption(3);
    viewOrderForgetOrder();
    hub.updateSelectedTableNumber(QString());
    general.setVisibleScreen(orderingPage());
    return viewOrderStep(ViewOrderStep::Kind::HomePage);
}

// Returns the page to a new take-away order and stays on it, so the next drawing shows the "New
// Order" tag.
ViewOrderStep ViewOrderController::clearCart(MenuScreenProvider& hub, GeneralProvider& general) {
    viewOrderForgetOrder();
    hub.updateSelectedTableNumber(QString());
    hub.clearCartItems();
    hub.updateSelectedOrderMethod(takeAway());
    general.setVisibleScreen(orderingPage());
    return {};
}

// Writes nothing but the selected option, so the cart, the order and the table survive the trip to
// the menu.
ViewOrderStep ViewOrderController::backToMenu(MenuScreenProvider& hub) {
    hub.updateSelectedOption(1);
    return viewOrderStep(ViewOrderStep::Kind::HomePage);
}

} // namespace kv
