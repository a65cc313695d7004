// The hub's open orders: order numbers, KOT ids, the order object and the open-order records.
#include "menu/menu_screen_provider.h"

#include "foundation/app_pref.h"
#include "foundation/json_decode.h"
#include "foundation/json_text.h"
#include "foundation/number_text.h"
#include "menu/menu_screen_provider_orders_state.h"
#include "menu/order_object.h"
#include "menu/order_records.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QSet>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

constexpr int kOrderNumberCount = 99999; // numbers 0 to 99998
// Random draws tried before getOrderId falls back to counting up from 0. More draws only delay
// that fallback; they do not change which numbers are allowed.
constexpr int kOrderNumberDraws = 20;

// A value that is not a JSON string gives a null QString here, where get<std::string>() would
// throw.
QString qText(const Json& json) {
    return json.is_string() ? QString::fromStdString(json.get<std::string>()) : QString();
}

// Texts are made outside the coroutines: the compiler cannot build a QStringLiteral inside one.
QString cookingStatus() {
    return QStringLiteral("Cooking");
}
Error notAnOrderMap(const QString& orderNumber) {
    return Error{QStringLiteral("the order %1 is not an order map").arg(orderNumber)};
}

} // namespace

// The state is made on first use, so const methods such as orderTime can ask for it without
// checking. Once made it is kept, and every later call returns the same object.
MenuScreenProvider::OrdersState& MenuScreenProvider::orders() const {
    if (!m_ordersState) m_ordersState = std::make_shared<OrdersState>();
    return *m_ordersState;
}

// With no clock set this is the local system time. getOrderObj takes its build time from here, so
// a clock given to setOrderClock also decides the time in the order object.
QDateTime MenuScreenProvider::orderTime() const {
    const auto& clock = orders().clock;
    return clock ? clock() : QDateTime::currentDateTime();
}

// An empty function brings back the random generator. Numbers from the source are still tested for
// range and for being free, so a source that repeats a taken number ends in the upward search of
// getOrderId.
void MenuScreenProvider::setOrderIdSource(std::function<int()> draw) {
    orders().orderIdSource = std::move(draw);
}

void MenuScreenProvider::setOrderClock(std::function<QDateTime()> clock) {
    orders().clock = std::move(clock);
}

// The number returned is not reserved. It counts as taken only once a record is stored under it or
// it is in the offline id list, so two calls with no insert between them may return the same
// number.
Result<int> MenuScreenProvider::getOrderId() {
    const QStringList listed = AppPref::getOfflineOrderIdList();
    // A set, because the search below may test every number against the list.
    const QSet<QString> used(listed.cbegin(), listed.cend());
    // A number is taken while any stored order has it, listed or not: storing under it would
    // replace that order.
    const auto isFree = [&](int number) {
        // Box keys and list entries are the plain decimal text: 7 is looked up as "7", without
        // leading zeros.
        const QString text = QString::number(number);
        return !used.contains(text) && !m_orderBox.containsKey(BoxKey(text)) &&
               !m_pastOrderBox.containsKey(BoxKey(text));
    };
    const auto& source = orders().orderIdSource;
    for (int i = 0; i < kOrderNumberDraws; ++i) {
        const int draw =
            source ? source()
                   : static_cast<int>(QRandomGenerator::global()->bounded(kOrderNumberCount));
        // The range test is for the injected source, which may return any int; the generator
        // already stays within 0 to 99998.
        if (draw >= 0 && draw < kOrderNumberCount && isFree(draw)) return draw;
    }
    // Reached when no draw was usable, which grows likely as the numbers fill up. It takes the
    // lowest free number: with 0 and 1 taken, it returns 2.
    for (int number = 0; number < kOrderNumberCount; ++number)
        if (isFree(number)) return number;
    // Only reached when each of the 99999 numbers is listed or has a stored order.
    return Error{QStringLiteral("No order number is free: settle or upload stored orders first")};
}

// The counter is written back before the id is handed out, so each call uses up a number even if
// the order is then not stored. With a count of 41 and the user code "A7" the id is "A7-42"; with
// no count yet, the numbering starts at 1.
QString MenuScreenProvider::getKotId() {
    const qint64 next = AppPref::getKotCount().value_or(0) + 1;
    AppPref::setKotCount(next);
    return AppPref::textOrNull(AppPref::getUserCode()) + QLatin1Char('-') + QString::number(next);
}

Json MenuScreenProvider::getOrderObj() {
    OrderObjectInputs in;
    in.currency = AppPref::getShopCurrency();
    in.orderMethod = m_selectedOrderMethod;
    in.paymentMethod = AppPref::getPaymentMethod();
    in.shopId = AppPref::getShopId();
    in.discountedAmount = AppPref::getDiscountedAmount();
    in.tableNumber = m_selectedTableNumber;
    // Lines and taxes are passed as pointers to the live cart, not as copies. The inputs must not
    // be kept beyond this call, since the cart may change afterwards.
    in.lines = &m_cartItemList;
    in.taxes = &m_cartTaxList;
    in.cartTotalAmount = m_cartTotalAmount;
    in.cartGrandTotal = m_cartGrandTotal;
    in.street = m_streetController.text();
    in.city = m_cityController.text();
    in.state = m_stateController.text();
    in.country = m_countryController.text();
    in.customerEmail = m_customerEmailController.text();
    in.customerMobileWithCode = m_customerMobileWithCode;
    in.customerName = m_customerNameController.text();
    in.builtAt = orderTime();
    return OrderObject::build(in);
}

QCoro::Task<Result<QString>>
MenuScreenProvider::insertIntoOfflineOrderList(QString orderNumber, Json orderMap, bool isSettled) {
    // Tested first for two reasons: value() throws on JSON that is not an object, and a refused
    // map must not use up a KOT number.
    if (!orderMap.is_object()) co_return notAnOrderMap(orderNumber);
    const QString kotId = getKotId();

    auto record = std::make_shared<OfflineActiveOrderListModel>();
    // An order without items still gets its first KOT, holding an empty list.
    const Json items = orderMap.value("items", Json::array());
    record->kotList = Json::array();
    // The KOT keeps its items as JSON text inside the JSON, so readers have to decode them a
    // second time.
    record->kotList.push_back(
        OrderKot{kotId, QString::fromStdString(jsonText(items)), cookingStatus()}.toJson());
    record->customerDetails = OrderCustomer::fromOrderMap(orderMap).toJson();
    record->orderTaxList = orderMap.value("taxes", Json::array());
    record->orderDetails = OrderHeader::fromOrderMap(orderMap);
    record->runningSubtotal = jsonTextForm(orderMap.value("subtotal_amount", Json()));
    // getFinalTakeAwayOrderObj reads this flag to choose between the payment and discount in the
    // header and those in the preferences.
    record->isSettled = isSettled;
    record->orderNumber = orderNumber;
    record->firstKotId = kotId;
    record->orderShopId = AppPref::textOrNull(AppPref::getShopId());
    record->orderUserName = AppPref::textOrNull(AppPref::getUserName());

    // The box write is finished when put returns: this is the wait for the record.
    if (auto stored = m_orderBox.put(BoxKey(orderNumber), record); !stored)
        co_return stored.error();
    // Listed only after the record is stored, so a failed write leaves no listed number without an
    // order.
    appendToOfflineOrderIdList(orderNumber);
    emit changed();
    co_return kotId;
}

// Adds a further KOT to a stored order and returns its id. Taxes are merged by name and the
// subtotal is carried on; the order's header and its first KOT id stay as they were.
Result<QString> MenuScreenProvider::updateOfflineOrderStatus(const QString& orderNumber,
                                                             const QList<CartLine>& lines,
                                                             const QList<OrderTaxLine>& taxes,
                                                             double subtotal) {
    const auto stored = m_orderBox.get(BoxKey(orderNumber));
    if (!stored) return Error{QStringLiteral("No open order %1").arg(orderNumber)};
    // Drawn only once the order is known to exist, so an unknown order number uses up no KOT
    // number.
    const QString kotId = getKotId();

    // Changed on a copy, so a failed write leaves the stored order as it was.
    auto record = std::make_shared<OfflineActiveOrderListModel>(*stored);
    // push_back throws on JSON that is neither an array nor null, so a list of another type is
    // replaced by an empty one. The customer object and the tax list below get the same treatment.
    if (!record->kotList.is_array()) record->kotList = Json::array();
    record->kotList.push_back(
        OrderKot{kotId, OrderKot::linesText(lines), QStringLiteral("Cooking")}.toJson());

    if (!record->customerDetails.is_object()) record->customerDetails = Json::object();
    // These three fields take whatever the form holds now, empty text included. Other customer
    // fields in the record, such as user_id, are kept.
    record->customerDetails["user_name"] = m_customerNameController.text().toStdString();
    record->customerDetails["user_mobile"] = m_customerMobileController.text().toStdString();
    record->customerDetails["user_email"] = m_customerEmailController.text().toStdString();

    if (!record->orderTaxList.is_array()) record->orderTaxList = Json::array();
    // One line is kept per tax name: a stored "VAT" of 5.0 and a new "VAT" of 2.5 become one line
    // of 7.5, while a name not found is appended. The comparison is case-sensitive, and only the
    // first matching line is increased.
    for (const auto& tax : taxes) {
        const QString name = jsonTextForm(tax.taxName);
        bool merged = false;
        for (auto& line : record->orderTaxList) {
            if (!line.is_object() || jsonTextForm(line.value("tax_name", Json())) != name) continue;
            // A stored amount that gives no number counts as 0, so the line then holds just the
            // new amount.
            line["tax_amount"] =
                jsonRealValue(line.value("tax_amount", Json())).value_or(0.0) + tax.taxAmount;
            merged = true;
            break;
        }
        if (!merged) record->orderTaxList.push_back(tax.toJson());
    }
    record->runningSubtotal = OrderObject::runningSubtotal(record->runningSubtotal, subtotal);

    // A KOT the store could not keep is no KOT: the caller keeps the cart and says so.
    if (auto written = m_orderBox.put(BoxKey(orderNumber), record); !written) {
        qDebug() << "MenuScreenProvider: the KOT was not stored:" << written.errorMessage();
        return written.error();
    }
    emit changed();
    return kotId;
}

QList<CartLine> MenuScreenProvider::mergeAllKotItems(const Json& kotList) {
    return OrderObject::mergeKotLines(orderKotsFromJson(kotList));
}

// Builds the order for settling without writing anything to the box. Lines, subtotal and taxes are
// worked out again from the KOTs, not taken from the stored running subtotal or tax list, so lines
// removed by deleteOrderItem no longer count.
Result<Json> MenuScreenProvider::getFinalTakeAwayOrderObj(const QString& orderNumber,
                                                          bool useStoredCustomer) {
    const auto record = m_orderBox.get(BoxKey(orderNumber));
    if (!record) return Error{QStringLiteral("No open order %1").arg(orderNumber)};

    const QList<CartLine> lines = mergeAllKotItems(record->kotList);
    const OrderObject::Totals totals = OrderObject::totalsOf(lines);

    // Starting from the stored header carries over the fields that are not overwritten below.
    Json order = record->orderDetails.is_object() ? record->orderDetails : Json::object();
    // An order settled in one step was paid when it was stored: its header keeps that payment
    // and discount. The preferences hold whatever the checkout chose last, for another order.
    const std::optional<qint64> settledPayment =
        record->isSettled ? jsonIntegerValue(order.value("payment_method_id", Json()))
                          : std::nullopt;
    // This iterator must be used before the first write to the order: an ordered_json object keeps
    // its members in a vector, and adding a key can invalidate iterators into it.
    const auto settledDiscount = order.find("discounted_amount");
    const bool keepsDiscount =
        record->isSettled && settledDiscount != order.end() && settledDiscount->is_string();
    // A settled order whose header has no usable payment id falls back to the preference, like an
    // unsettled one.
    const qint64 paymentId = settledPayment
                                 ? *settledPayment
                                 : OrderObject::paymentMethodId(AppPref::getPaymentMethod());
    if (!keepsDiscount)
        order["discounted_amount"] =
            OrderObject::discountedAmount(AppPref::getDiscountedAmount()).toStdString();
    order["payment_method_id"] = paymentId;
    order["payment_method"] = OrderObject::paymentMethodName(paymentId).toStdString();
    order["subtotal_amount"] = twoDecimals(totals.subtotal);
    // The discount is not taken off here: a subtotal of 200 with taxes of 10 gives 210, and the
    // discount travels in its own field.
    order["total_amount"] = twoDecimals(totals.subtotal + totals.taxSum);
    order["items"] = toJsonList(lines);
    order["taxes"] = toJsonList(totals.taxes);

    if (useStoredCustomer) {
        const Json& customer = record->customerDetails;
        for (const char* key :
             {"user_name", "user_id", "user_mobile", "user_email", "user_type", "user_address"}) {
            // A missing field, or a customer record that is not an object, gives null. All six
            // keys are therefore written, and none keeps the value from the header.
            const auto found = customer.is_object() ? customer.find(key) : customer.end();
            order[key] = customer.is_object() && found != customer.end() ? *found : Json();
        }
    } else {
        // The other case takes the customer from the settle form; id, type and address are fixed
        // values there.
        order["user_name"] = m_settleNameController.text().toStdString();
        order["user_id"] = "1234";
        order["user_mobile"] = m_settleMobileWithCode.toStdString();
        order["user_email"] = m_settleEmailController.text().toStdString();
        order["user_type"] = "G";
        order["user_address"] = "";
    }
    return order;
}

// Fills the list of earlier KOTs from the selected table for "Dine In", or from the selected open
// order for "Take Away". The list is cleared first, so every early return leaves it empty rather
// than showing another order's KOTs. It does not emit changed().
void MenuScreenProvider::initOldKotList() {
    m_oldKotList.clear();
    if (m_selectedOrderMethod == QStringLiteral("Dine In") && !m_selectedTableNumber.isEmpty()) {
        const auto table = m_tableBox.get(BoxKey(m_selectedTableNumber));
        if (!table || !table->kotList.is_array()) return;
        for (const auto& kot : table->kotList) {
            if (!kot.is_object()) continue;
            // A table's KOT holds its lines as JSON text, hence this second decode.
            const Json lines = decodeJsonOrDiscarded(qText(kot.value("orderDetail", Json())));
            m_oldKotList.push_back(
                {jsonTextForm(kot.value("kot", Json())), cartLinesFromJson(lines)});
        }
        return;
    }
    const QString selectedOrderId = AppPref::getSelectedOrderId();
    if (m_selectedOrderMethod == QStringLiteral("Take Away") && !selectedOrderId.isEmpty()) {
        const auto order = m_orderBox.get(BoxKey(selectedOrderId));
        if (!order) return;
        for (const auto& kot : orderKotsFromJson(order->kotList))
            m_oldKotList.push_back({kot.kotId, kot.lines()});
    }
}

// Removes one line from one KOT and writes the order back. If the KOT, position or name does not
// match, no line is removed, but the record is still written and the callback still runs.
Status MenuScreenProvider::deleteOrderItem(const std::function<void()>& refreshOrderHistory,
                                           const QString& orderNumber, const QString& itemName,
                                           const QString& kotStatus, const QString& kotId,
                                           int lineIndex) {
    const auto stored = m_orderBox.get(BoxKey(orderNumber));
    if (!stored) return Error{QStringLiteral("No open order %1").arg(orderNumber)};
    QList<OrderKot> kots = orderKotsFromJson(stored->kotList);
    if (kots.isEmpty())
        return Error{QStringLiteral("The open order %1 has no KOT").arg(orderNumber)};

    const auto at = std::find_if(kots.begin(), kots.end(),
                                 [&](const OrderKot& kot) { return kot.kotId == kotId; });
    if (at != kots.end()) {
        QList<CartLine> lines = at->lines();
        // The position names the line the cashier chose; the name guards against a list that
        // changed under the tile.
        if (lineIndex >= 0 && lineIndex < lines.size() &&
            lines[lineIndex].orderItemName().toLower() == itemName.toLower()) {
            lines.removeAt(lineIndex);
            // The shortened KOT is not put back in place but added at the end with the given
            // status: removing tea from K1 (tea, cake) in the list K1, K2 leaves K2, K1 (cake). A
            // KOT that loses its last line disappears.
            kots.erase(at);
            if (!lines.isEmpty()) kots.push_back({kotId, OrderKot::linesText(lines), kotStatus});
        }
    }

    auto record = std::make_shared<OfflineActiveOrderListModel>(*stored);
    record->kotList = toJsonList(kots);
    const Status written = m_orderBox.put(BoxKey(orderNumber), record);
    if (!written)
        qDebug() << "MenuScreenProvider: the KOT change was not stored:" << written.errorMessage();
    // Runs after a failed write too, so the history shows what is really stored. The callback may
    // be empty.
    if (refreshOrderHistory) refreshOrderHistory();
    emit changed();
    return written;
}

// Only the record is removed. The number stays in the offline id list, and getOrderId does not
// give it out again while it is listed there.
Status MenuScreenProvider::voidOfflineOrder(const QString& orderNumber) {
    const Status removed = m_orderBox.deleteKey(BoxKey(orderNumber));
    if (!removed)
        qDebug() << "MenuScreenProvider: the open order was not removed:" << removed.errorMessage();
    emit changed();
    return removed;
}

// An unknown table leaves the form as it is and emits nothing.
void MenuScreenProvider::setCustomerDetailsFromTableNumber(const QString& tableNumber) {
    const auto table = m_tableBox.get(BoxKey(tableNumber));
    if (!table) return;
    m_customerNameController.setText(table->guestName);
    m_customerMobileController.setText(table->guestMobile);
    emit changed();
}

// Same lookup, but it fills the settle form, from which getFinalTakeAwayOrderObj takes the name
// when the stored customer is not used.
void MenuScreenProvider::setCustomerDetailsFromTableNumberQuickSettle(const QString& tableNumber) {
    const auto table = m_tableBox.get(BoxKey(tableNumber));
    if (!table) return;
    m_settleNameController.setText(table->guestName);
    m_settleMobileController.setText(table->guestMobile);
    emit changed();
}

void MenuScreenProvider::setCustomerDetailsFromOrderId(const QString& orderNumber) {
    const auto order = m_orderBox.get(BoxKey(orderNumber));
    if (!order) return;
    const Json& customer = order->customerDetails;
    // The substitute is used only when the key is absent or the customer is not an object. A name
    // stored as empty text therefore does not become "Guest".
    const auto entry = [&](const char* key, const QString& missing) {
        if (!customer.is_object()) return missing;
        const auto found = customer.find(key);
        return found == customer.end() ? missing : jsonTextForm(*found);
    };
    m_customerNameController.setText(entry("user_name", QStringLiteral("Guest")));
    m_customerEmailController.setText(entry("user_email", QString()));
    m_customerMobileController.setText(entry("user_mobile", QString()));
    emit changed();
}

} // namespace kv
