/*
 * Turns an order's delivery method and status number into the text, highlight and choices of a
 * status control. The constructor reads the order once; derive() then runs before each drawing,
 * and choose() applies a tapped row to the same state. derive() overrides the label just for the
 * status numbers it recognises, so for other orders a chosen stage survives the next drawing.
 */
#include "online/order_status_options.h"

#include <cmath>

namespace kv {

namespace {

const QString kStatusOptionsPreparing = QStringLiteral("Order Preparing");
const QString kStatusOptionsReadyForPickup = QStringLiteral("Ready for Pickup");
const QString kStatusOptionsPickedUp = QStringLiteral("Picked up");
const QString kStatusOptionsReadyToDeliver = QStringLiteral("Ready to Deliver");
const QString kStatusOptionsPickedByDriver = QStringLiteral("Picked up by Driver");
const QString kStatusOptionsDelivered = QStringLiteral("Delivered");
const QString kStatusOptionsOrderDelivered = QStringLiteral("Order Delivered");

constexpr qint64 kStatusOptionsReady = 100;
constexpr qint64 kStatusOptionsDriverPicked = 5;

// Whole values count in either JSON number form: 100 and 100.0 both give 100, while 100.5, the
// text "100", a missing key or a non-object order give -1.
qint64 statusOptionsWholeNumber(const OnlineOrder& order, const char* key) {
    if (!order.is_object()) return -1;
    const auto value = order.find(key);
    if (value == order.end()) return -1;
    if (value->is_number_integer()) return value->get<qint64>();
    if (value->is_number_float()) {
        const double number = value->get<double>();
        // The range is checked before the cast, because converting a double that does not fit in
        // qint64 is undefined behaviour.
        if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 1e15)
            return static_cast<qint64>(number);
    }
    return -1;
}

} // namespace

std::optional<StatusOption> statusOptionFor(const QString& option) {
    using H = StatusOption::Highlight;
    if (option == kStatusOptionsPreparing) return StatusOption{OrderStatus::orderPreparing, H::off};
    if (option == kStatusOptionsReadyForPickup || option == kStatusOptionsReadyToDeliver)
        return StatusOption{OrderStatus::orderIsReady, H::on};
    if (option == kStatusOptionsPickedByDriver)
        return StatusOption{OrderStatus::orderIsPicked, H::on, true};
    if (option == kStatusOptionsPickedUp || option == kStatusOptionsDelivered ||
        option == kStatusOptionsOrderDelivered)
        return StatusOption{OrderStatus::orderIsDelivered, H::unchanged, false, true};
    return std::nullopt;
}

// The three pickup stages set here stay in force for a delivery method that derive() does not
// name.
OrderStatusOptions::OrderStatusOptions(const OnlineOrder& order)
    : m_label(kStatusOptionsPreparing),
      m_options({kStatusOptionsPreparing, kStatusOptionsReadyForPickup, kStatusOptionsPickedUp}),
      m_deliveryMethod(onlineOrderText(order, "Delivery_method")), m_orderId(onlineOrderId(order)),
      m_orderStatus(statusOptionsWholeNumber(order, "orderstatus")) {}

void OrderStatusOptions::derive() {
    if (m_orderStatus == kStatusOptionsReady) {
        m_label = kStatusOptionsReadyForPickup;
        m_highlighted = true;
    }
    // Runs after the general ready case and replaces its label: status 100 first gives "Ready for
    // Pickup", then "Ready to Deliver" for a home delivery. Status 5 has a meaning here alone;
    // with another method it leaves the label as it was.
    if (m_deliveryMethod == u"Home Delivery") {
        if (m_orderStatus == kStatusOptionsReady) {
            m_label = kStatusOptionsReadyToDeliver;
            m_highlighted = true;
        } else if (m_orderStatus == kStatusOptionsDriverPicked) {
            m_label = kStatusOptionsPickedByDriver;
            m_highlighted = true;
            m_orange = true;
        }
        m_options = {kStatusOptionsPreparing, kStatusOptionsReadyToDeliver,
                     kStatusOptionsPickedByDriver, kStatusOptionsDelivered};
    } else if (m_deliveryMethod == u"Dine In") {
        m_options = {kStatusOptionsPreparing, kStatusOptionsOrderDelivered};
    }
}

void OrderStatusOptions::choose(const QString& option) {
    const std::optional<StatusOption> stage = statusOptionFor(option);
    if (!stage) return;
    m_label = option;
    // A stage marked unchanged passes both tests, so a delivered order keeps the highlight it had.
    if (stage->highlight == StatusOption::Highlight::on) m_highlighted = true;
    if (stage->highlight == StatusOption::Highlight::off) m_highlighted = false;
    if (stage->orange) m_orange = true;
}

} // namespace kv
