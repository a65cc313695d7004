/*
 * Builds the bytes of a bill by running the ticket blocks into one builder, once for each copy;
 * the first block that fails ends the whole job with its error and no bytes.
 */
#include "printing/bill_ticket.h"

namespace kv {

namespace {

using Json = nlohmann::ordered_json;

// A missing key, or an order that is not an object, gives a null value; it is static so that the
// returned reference outlives the call.
const Json& orderValue(const Json& order, const char* key) {
    static const Json none;
    if (!order.is_object()) return none;
    const auto it = order.find(key);
    return it == order.end() ? none : *it;
}

} // namespace

Result<QByteArray> BillTicket(const BillTicketInput& input) {
    EscPosBuilder ticket(input.paper);
    const Json& order = input.order;
    for (int copy = 0; copy < input.copies; ++copy) {
        TicketHeader(ticket, input.layout, input.idText, orderValue(order, "delivery_datetime"),
                     input.shop, input.idStyle);
        CustomerBlock(ticket, input.layout, order);
        if (Status status = ItemTable(ticket, input.layout, orderValue(order, "items")); !status)
            return status.error();
        if (Status status = TotalsBlock(ticket, input.layout, order, input.baseAmount, input.paid);
            !status)
            return status.error();
        TicketFooter(ticket, input.layout, input.ending, input.cashDrawer);
    }
    return ticket.bytes();
}

} // namespace kv
