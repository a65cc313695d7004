// The order screen's cart buttons: the checks, presets and preference writes each does before it
// opens a checkout dialog or starts a bill print.
#pragma once

class QWidget;

namespace kv::CheckoutActions {

// "Place Order": refuses an empty cart, fills the customer inputs from the selected table or open
// order, then opens the place-order dialog.
void placeOrder(QWidget* context);
// "Settle Order" (labelled "Place Order" for a delivery order).
void settleOrder(QWidget* context);
void quickSettleTakeAway(QWidget* context);
void quickSettleDineIn(QWidget* context);
void printBill(QWidget* context);

} // namespace kv::CheckoutActions
