// What the phone cart page shows and what each of its buttons does, decided without any widget:
// the buttons and labels for the cart's state, and each handler's writes and the page it opens.
#pragma once

#include <QString>

class QWidget;

namespace kv {

class GeneralProvider;
class MenuScreenProvider;
class PrinterProvider;
class TablesProvider;

// The cart's state as the page reads it at each drawing.
struct ViewOrderInputs {
    QString orderType;       // "Take Away", "Dine In" or "Home Delivery"
    QString selectedOrderId; // preference "selectedOrderId"; empty for none
    QString selectedTable;   // empty for none
    int earlierKots = 0;
    int cartLines = 0;
    double grandTotal = 0;
};

// What the page draws for those inputs.
struct ViewOrderLayout {
    enum class Lines { Boxes, Cart, EmptyCart };
    enum class LastRow { QuickSettleTakeAway, QuickSettleDineIn, PrintBill };

    bool openOrderShown = false;
    bool noEarlierKots = false;
    Lines lines = Lines::EmptyCart;
    bool newBox = false; // the "New" box under the "Active" one
    QString orderTag;    // empty: no tag
    bool totalShown = false;
    QString settleLabel; // catalogue text; empty: no settle button
    bool placeShown = false;
    LastRow lastRow = LastRow::PrintBill;
    double addItemLift = 0.15; // share of the screen height the "Add Item" button sits above
};

// The one thing a handler ends in.
struct ViewOrderStep {
    enum class Kind {
        Stay,                // the page stays and redraws
        FailureToast,        // message
        PlaceOrderDialog,    // the place-order dialog on a new holder
        CustomerDetails,     // the new-cart checkout dialog on a new holder
        ChoosePaymentMethod, // the payment-method dialog: amountDue
        SettleOrderPage,     // replace with SettleOrderM: orderTotal, orderNumber, tableNumber
        QuickSettlePage,     // replace with QuickSettleOrderM
        DeliverySettlePage,  // replace with DeliverySettleOrderM
        HomePage,            // replace with a new HomePageM
        BillPrintStarted,    // an unpaid bill print was started and is not waited for
    };
    Kind kind = Kind::Stay;
    QString message;
    QString orderTotal;
    QString orderNumber;
    QString tableNumber;
    QString amountDue;
};

class ViewOrderController {
public:
    static QString noActiveOrderFound() { return QStringLiteral("No Active Order Found!"); }
    static QString orderingPage() { return QStringLiteral("OrderingPage"); }

    static ViewOrderInputs read(const MenuScreenProvider& hub);
    static ViewOrderLayout layoutFor(const ViewOrderInputs& in);

    static ViewOrderStep placeOrder(MenuScreenProvider& hub);
    // The settle button ("Place Order" for a delivery, "Settle Order" otherwise).
    static ViewOrderStep settle(MenuScreenProvider& hub, TablesProvider& tables);
    static ViewOrderStep quickSettleTakeAway(MenuScreenProvider& hub);
    static ViewOrderStep quickSettleDineIn(MenuScreenProvider& hub, TablesProvider& tables);
    // The print button; context only travels to the print, which reports printer failures on it.
    static ViewOrderStep printBill(QWidget* context, MenuScreenProvider& hub,
                                   TablesProvider& tables, PrinterProvider& printer);

    // The order type tabs.
    static ViewOrderStep takeAwayTab(MenuScreenProvider& hub, GeneralProvider& general);
    static ViewOrderStep deliveryTab(MenuScreenProvider& hub, GeneralProvider& general);
    static ViewOrderStep dineInTab(MenuScreenProvider& hub, GeneralProvider& general);
    // "Yes" in the Clear Cart dialog.
    static ViewOrderStep clearCart(MenuScreenProvider& hub, GeneralProvider& general);
    // The back arrow and "Add Item".
    static ViewOrderStep backToMenu(MenuScreenProvider& hub);
};

} // namespace kv
