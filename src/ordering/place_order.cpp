/*
 * Stores the cart as a KOT at a table, on a new take-away order or on an open one, and prints it
 * when printing is automatic. placingOf() picks the path from the cart, the order method and the
 * selected order id, and place() runs it and returns an Outcome. On these paths the KOT is stored
 * first, then printed from the cart or the order, and only then are the cart and inputs cleared,
 * so a failed store leaves the cart for another try. prepareDialog() and the fill methods load a
 * stored customer into the hub, and the mobile helpers compose and split the stored number format.
 */
#include "ordering/place_order.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/general_provider.h"
#include "foundation/json_decode.h"
#include "foundation/number_text.h"
#include "menu/menu_screen_provider.h"
#include "menu/order_write_failure.h"
#include "ordering/checkout_decisions.h"
#include "ordering/checkout_texts.h"
#include "printing/printer_provider.h"
#include "tables/tables_provider.h"

#include <QDebug>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

using namespace checkout;

// Texts are made outside the coroutine: the compiler cannot build a QStringLiteral inside one.

std::string dumpText(const Json& json) {
    // The replace handler swaps invalid UTF-8 for the replacement character, where the default
    // handler would throw. The -1 keeps the text on one line.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

QString qDump(const Json& json) {
    return QString::fromStdString(dumpText(json));
}

bool automaticPrinting() {
    return AppPref::getPrintingMode() == 2;
}

using Outcome = PlaceOrder::Outcome;

Outcome banner(QStringView catalogueText) {
    return {Outcome::Kind::Banner, AppLocalizations::of()->text(catalogueText), {}, {}};
}

Outcome failure(const QString& message) {
    return {Outcome::Kind::FailureToast, message, {}, {}};
}

// A KOT that was not stored: the cart keeps it. A store that could not keep it says so; any
// other failure keeps the caller's message.
Outcome notPlaced(const Error& why, const QString& otherwise) {
    qDebug() << "PlaceOrder: the KOT was not stored:" << why.message;
    return failure(OrderWriteFailure::text(why, OrderWriteFailure::OrderStays::InCart, otherwise));
}

Outcome placed(const QString& kotId, const QString& orderNumber) {
    return {Outcome::Kind::Placed, PlaceOrder::orderPlaced(), kotId, orderNumber};
}

// "cartItems" and "customerName" are written just before the map is built from them.
Json kotMapFromCart(MenuScreenProvider& hub, const QString& method, const QString& table) {
    // kotPrintMap() reads both values back from the preferences, so the cart and the name input
    // must still be filled here. That is why callers clear the hub only after this map is made.
    AppPref::setCartItems(qDump(toJsonList(hub.cartItemList())));
    AppPref::setCustomerName(hub.customerNameController().text());
    return PlaceOrder::kotPrintMap(method, table, QDateTime::currentDateTime());
}

void printIfAutomatic(PrinterProvider& printer, QWidget* context, const QString& kotId,
                      const Json& order) {
    if (automaticPrinting()) printer.startPrintKot(context, kotId, order);
}

// The cart, the inputs and the order context after a placing: an empty "Take Away" cart with no
// table and no open order.
void resetAfterPlacing(MenuScreenProvider& hub) {
    // Emptying the selected order id is what makes the next take-away cart a new order, since
    // placingOf() treats any remaining id as an open one.
    hub.updateSelectedTableNumber(QString());
    hub.resetAll();
    hub.clearCartItems();
    PlaceOrder::clearCustomerInputs(hub);
    AppPref::setSelectedOrderId(QString());
    AppPref::setSelectedKotId(QString());
    hub.updateSelectedOrderMethod(takeAway());
}

// An "Available" table gets a new order number with its first KOT; a table in any other state has
// the KOT added to the order it already holds. Returns before the reset, such as a missing table
// or a failed store, leave the cart and the inputs as they were.
Outcome placeAtTable(QWidget* context, MenuScreenProvider& hub, TablesProvider& tables,
                     PrinterProvider& printer) {
    const QString table = hub.selectedTableNumber();
    if (table.isEmpty()) return banner(u"Please Select Table Number");
    const std::optional<QString> status = tables.getTableStatus(table);
    if (!status) return failure(PlaceOrder::noTableFound());

    const QString linesJson = qDump(toJsonList(hub.cartItemList()));
    const QString subtotal = numberQText(hub.cartTotalAmount());
    const QString taxesJson = qDump(toJsonList(hub.cartTaxList()));
    const QString name = hub.customerNameController().text();
    const QString mobile = hub.customerMobileWithCode();
    const QString email = hub.customerEmailController().text();

    // Filled only for an "Available" table. For a table that already has an order, the Placed
    // outcome carries an empty order number.
    QString orderNumber;
    QString kotId;
    if (*status == QStringLiteral("Available")) {
        // A number is requested only once the table is known to exist and to be available. If none
        // can be had, the placing ends before anything is stored.
        const Result<int> drawn = hub.getOrderId();
        if (!drawn) return failure(drawn.errorMessage());
        orderNumber = QString::number(*drawn);
        const Result<QString> stored = tables.updateOrderListIntoOfflineTableList(
            table, linesJson, subtotal, taxesJson, name, orderNumber, mobile, email, false);
        if (!stored) return notPlaced(stored.error(), PlaceOrder::noTableFound());
        // The KOT is stored from here on. If the order cannot be built for printing, that is only
        // logged and the placing still ends as Placed, because reporting a failure would invite
        // placing the same cart twice.
        kotId = *stored;
        // The table's first KOT: its whole order is this KOT, printed with the order's totals.
        if (const auto order = tables.getFinalOrderObj(table, false, false))
            printIfAutomatic(printer, context, kotId, *order);
        else
            qDebug() << "PlaceOrder: the table's order was not built:" << order.errorMessage();
    } else {
        // An empty order number keeps the table's own.
        const Result<QString> stored = tables.updateOrderListIntoOfflineTableList(
            table, linesJson, subtotal, taxesJson, name, QString(), mobile, email, false);
        if (!stored) return notPlaced(stored.error(), PlaceOrder::noTableFound());
        kotId = *stored;
        // Only this KOT's lines are printed, taken from the cart, so the call has to come before
        // resetAfterPlacing().
        printIfAutomatic(printer, context, kotId, kotMapFromCart(hub, dineIn(), table));
    }
    resetAfterPlacing(hub);
    return placed(kotId, orderNumber);
}

Outcome finishNewTakeAway(QWidget* context, MenuScreenProvider& hub, PrinterProvider& printer,
                          const QString& orderNumber, const Result<QString>& stored) {
    // Returning here skips the clearing below, so the customer can be kept with the cart for
    // another try.
    if (!stored) return notPlaced(stored.error(), stored.errorMessage());
    printIfAutomatic(printer, context, *stored, kotMapFromCart(hub, takeAway(), QString()));
    PlaceOrder::clearCustomerInputs(hub);
    hub.resetAll();
    hub.clearCartItems();
    hub.updateSelectedTableNumber(QString());
    hub.updateSelectedOrderMethod(takeAway());
    return placed(*stored, orderNumber);
}

// Adds the cart to the selected take-away order. The mobile input is swapped to the composed
// number just for the update, since updateOfflineOrderStatus() is not passed a mobile of its own.
Outcome placeOnOpenOrder(QWidget* context, MenuScreenProvider& hub, PrinterProvider& printer,
                         const QString& orderNumber) {
    // The order keeps the composed mobile, as every stored take-away mobile is kept: the input
    // alone holds only the national number and would lose the country.
    TextFieldModel& mobileInput = hub.customerMobileController();
    const QString typedMobile = mobileInput.text();
    mobileInput.setText(hub.customerMobileWithCode());
    const Result<QString> stored = hub.updateOfflineOrderStatus(
        orderNumber, hub.cartItemList(), hub.cartTaxList(), hub.cartTotalAmount());
    if (!stored) {
        // Puts the typed number back, so that after a failure the field shows the national number
        // again and not the composed one.
        mobileInput.setText(typedMobile);
        return notPlaced(stored.error(), CheckoutDecisions::noOrderFound());
    }
    printIfAutomatic(printer, context, *stored, kotMapFromCart(hub, takeAway(), QString()));
    PlaceOrder::clearCustomerInputs(hub);
    hub.resetAll();
    hub.clearCartItems();
    // The order is no longer selected after this, so the next take-away cart starts a new order
    // instead of extending this one.
    AppPref::setSelectedOrderId(QString());
    AppPref::setSelectedKotId(QString());
    return placed(*stored, orderNumber);
}

enum class Placing { AtTable, NewTakeAway, OpenTakeAway, Refused };

// An empty cart is refused before the method is looked at. Home delivery is refused here as well,
// since only dine-in and take away have a placing path. For take away, the stored order id alone
// separates a new order from an open one.
Placing placingOf(const MenuScreenProvider& hub) {
    if (hub.cartItemList().isEmpty()) return Placing::Refused;
    if (hub.selectedOrderMethod() == dineIn()) return Placing::AtTable;
    if (hub.selectedOrderMethod() != takeAway()) return Placing::Refused;
    return AppPref::getSelectedOrderId().isEmpty() ? Placing::NewTakeAway : Placing::OpenTakeAway;
}

} // namespace

// With "+1", "5550100" and "US" this gives "1-5550100-US", or "15550100" for home delivery. The
// dashed form is the one splitStoredMobile() can take apart. An empty number gives an empty text,
// so a dial code is not stored on its own.
QString PlaceOrder::composeFullMobileNumber(const QString& deliveryMethod, const QString& dialCode,
                                            const QString& number, const QString& countryCode) {
    if (number.isEmpty()) return {};
    QString digits = dialCode;
    if (digits.startsWith(QLatin1Char('+'))) digits.remove(0, 1);
    if (deliveryMethod == QStringLiteral("Home Delivery")) return digits + number;
    return digits + QLatin1Char('-') + number + QLatin1Char('-') + countryCode;
}

// Accepts exactly three parts with a dial code and a country; the number between them may be
// empty. "1-5550100-US" is split, while "15550100" has one part and a number with its own dash
// makes four, so both give nothing.
std::optional<StoredMobile> PlaceOrder::splitStoredMobile(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != 3 || parts[0].isEmpty() || parts[2].isEmpty()) return std::nullopt;
    return StoredMobile{parts[0], parts[1], parts[2]};
}

Status PlaceOrder::fillCustomerFromTable(MenuScreenProvider& hub, const QString& tableNumber) {
    // The record is checked first, so a missing table leaves the hub's customer untouched.
    if (!hub.tableBox().containsKey(BoxKey(tableNumber))) return Error{noTableFound()};
    hub.setCustomerDetailsFromTableNumber(tableNumber);
    // The mobile loaded into the input is also taken over as the composed mobile; otherwise the
    // hub would keep the one composed for an earlier customer.
    hub.setCustomerMobileWithCode(hub.customerMobileController().text());
    return {};
}

Status PlaceOrder::fillCustomerFromOrder(MenuScreenProvider& hub, const QString& orderNumber) {
    if (!hub.orderBox().containsKey(BoxKey(orderNumber)))
        return Error{CheckoutDecisions::noOrderFound()};
    hub.setCustomerDetailsFromOrderId(orderNumber);
    hub.setCustomerMobileWithCode(hub.customerMobileController().text());
    return {};
}

// Checks the cart and loads the customer of the order it will be added to. Without a selected
// order id, a table with earlier KOTs still supplies its customer; with no such table the inputs
// stay as they are and the result is success. With an id, dine-in goes by the table and any other
// method by the order.
Status PlaceOrder::prepareDialog(MenuScreenProvider& hub) {
    if (hub.cartItemList().isEmpty()) return Error{CheckoutDecisions::cartIsEmpty()};
    const QString orderId = AppPref::getSelectedOrderId();
    const QString table = hub.selectedTableNumber();
    if (orderId.isEmpty()) {
        if (!table.isEmpty() && !hub.oldKotList().isEmpty())
            return fillCustomerFromTable(hub, table);
        return {};
    }
    qDebug().noquote() << "OrderId ::: " << orderId;
    if (hub.selectedOrderMethod() == dineIn()) {
        // Without a table the placing itself asks for one.
        if (table.isEmpty()) return {};
        return fillCustomerFromTable(hub, table);
    }
    return fillCustomerFromOrder(hub, orderId);
}

void PlaceOrder::clearCustomerInputs(MenuScreenProvider& hub) {
    CheckoutDecisions::clearCustomerInputs(hub);
}

// Builds the print data of a single KOT from the preferences, with the time passed in by the
// caller. Subtotal and total are blank and the taxes are empty, so a print that needs an order's
// totals has to use the order from getFinalOrderObj() instead.
Json PlaceOrder::kotPrintMap(const QString& deliveryMethod, const QString& tableNumber,
                             const QDateTime& now) {
    const auto text = [](const std::optional<QString>& value) {
        // A preference that is not set becomes JSON null, not an empty string.
        return value ? Json(value->toStdString()) : Json();
    };
    const bool isDineIn = deliveryMethod == dineIn();
    Json items = decodeJsonOrDiscarded(AppPref::getCartItems().value_or(QString()));
    // Missing or undecodable cart text ends as an empty list, so "items" is an array whatever was
    // stored.
    if (!items.is_array()) items = Json::array();

    Json map = Json::object();
    map["currency"] = text(AppPref::getShopCurrency());
    map["decimal_point"] = "0";
    map["delivery_charges"] = "0";
    map["delivery_method"] = deliveryMethod.toStdString();
    map["delivery_method_id"] = isDineIn ? "2" : "1";
    map["payment_method_id"] = "";
    map["custom_menu_id"] = "0";
    map["device_id"] = "80916";
    map["device_token"] = "80916";
    map["device_type"] = "";
    map["items"] = std::move(items);
    map["deals"] = nullptr;
    map["payment_charges"] = 0;
    map["payment_method"] = "Cash";
    map["shop_id"] = text(AppPref::getShopId());
    map["food_shop_address_id"] = "";
    map["subtotal_amount"] = "";
    map["discounted_amount"] =
        AppPref::getDiscountedAmount().value_or(QStringLiteral("0")).toStdString();
    map["table_no"] = isDineIn ? tableNumber.toStdString() : std::string();
    map["taxes"] = Json::array();
    map["total_amount"] = "";
    map["trans_status"] = "0";
    map["user_address"] = "";
    map["user_email"] = "";
    map["user_id"] = "1234";
    map["user_mobile"] = "";
    map["user_name"] = AppPref::getCustomerName().value_or(QString()).toStdString();
    map["user_type"] = "G";
    map["delivery_datetime"] = GeneralProvider::clockText(now).toStdString();
    map["order_menu_type"] = "POS";
    map["order_status_time"] = "now";
    return map;
}

QCoro::Task<PlaceOrder::Outcome> PlaceOrder::place(QWidget* context, MenuScreenProvider& hub,
                                                   TablesProvider& tables,
                                                   PrinterProvider& printer) {
    // Only the new take-away path awaits anything; the others finish within the call. The hub, the
    // tables and the printer are taken by reference, so they must outlive the task.
    switch (placingOf(hub)) {
    case Placing::AtTable:
        co_return placeAtTable(context, hub, tables, printer);
    case Placing::OpenTakeAway:
        co_return placeOnOpenOrder(context, hub, printer, AppPref::getSelectedOrderId());
    case Placing::NewTakeAway: {
        // The order number comes first because the order is stored under it. A failure here
        // returns with nothing stored and the cart unchanged.
        const Result<int> drawn = hub.getOrderId();
        if (!drawn) co_return failure(drawn.errorMessage());
        const QString orderNumber = QString::number(*drawn);
        const nlohmann::ordered_json order = hub.getOrderObj();
        const Result<QString> stored =
            co_await hub.insertIntoOfflineOrderList(orderNumber, order, false);
        // The open-order box is written before insertIntoOfflineOrderList completes, so this
        // resumes at once and the context is still the one the caller gave.
        co_return finishNewTakeAway(context, hub, printer, orderNumber, stored);
    }
    case Placing::Refused:
        break;
    }
    // Reached for an empty cart and for a method without a placing path, so both show the same
    // banner.
    co_return banner(u"Failed to place order");
}

} // namespace kv
