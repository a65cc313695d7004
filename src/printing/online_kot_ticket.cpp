#include "printing/online_kot_ticket.h"

#include "printing/ticket_text.h"
#include "printing/ticket_values.h"

#include <string>

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

QString onlineKotText(const char* text) {
    return QString::fromUtf8(text);
}

QString onlineKotShown(const Json& map, const char* key) {
    return ticketShown(ticketField(map, key));
}

// The web service's method names decide rows only when they are stored exactly so.
bool onlineKotIsMethod(const Json& order, const char* method) {
    const Json& value = ticketField(order, "Delivery_method");
    return value.is_string() && value.get<std::string>() == method;
}

// The kitchen cooks by the quantity, so an item list the ticket cannot read, or an item without a
// readable quantity, fails the whole ticket rather than print a line the kitchen cannot trust. A
// missing list is an order without items.
Status onlineKotCheckItems(const Json& items) {
    if (items.is_null()) return {};
    if (!items.is_array()) return Error{onlineKotText("OrderItemList is not a list")};
    for (const Json& item : items) {
        const auto quantity = ticketAmount(ticketField(item, "quantity"), "quantity");
        if (!quantity) return quantity.error();
    }
    return {};
}

// The empty line of the BLE form; the network form prints a line of blanks there.
void onlineKotGap(EscPosBuilder& ticket, bool ble) {
    if (ble)
        ticket.emptyLines(1);
    else
        ticket.textLine(QString(ticket.lineChars(), QLatin1Char(' ')), PlainStyle);
}

void onlineKotItem(EscPosBuilder& ticket, bool ble, const Json& item) {
    // Name and note print whole: the item line is left to the printer to wrap, the note to its
    // column.
    ticket.textLine(onlineKotShown(item, "quantity") + onlineKotText(" x  ") +
                        onlineKotShown(item, "itemName"),
                    WideLabelStyle);
    const QString note = onlineKotShown(item, "note");
    if (!note.isEmpty())
        ticket.row({ticketSpacer(2),
                    {onlineKotText("[Note: ") + note + onlineKotText("]"), 10, PlainStyle}});
    OnlineGroupRows(ticket, item, OnlineGroupLayout::Kot);
    onlineKotGap(ticket, ble);
}

} // namespace

Status OnlineKotTicket(EscPosBuilder& ticket, OnlineTicketForm form, const Json& order,
                       const ShopTexts& shop) {
    if (ticket.paper() != PaperWidth::Mm80)
        return Error{onlineKotText("the online KOT is laid out for 80 mm paper only")};
    const Json& items = ticketField(order, "OrderItemList");
    if (Status status = onlineKotCheckItems(items); !status) return status;
    const bool ble = form == OnlineTicketForm::Ble;

    // Header: the order's own number where a cart's KOT shows its KOT number.
    if (ble) ticket.reset();
    ticketCentred(ticket, 3, onlineKotText("KOT"), BigIdStyle);
    ticketCentred(ticket, 1, onlineKotShown(order, "OrderId"), BigIdStyle);
    onlineKotGap(ticket, ble);
    if (ble) ticket.reset();
    ticketCentred(ticket, 1, ticketText(shop.name), WideCentreStyle);
    ticket.horizontalRule();
    ticketCentred(ticket, 1,
                  onlineKotText("Ordered at ") + onlineKotShown(order, "placed_order_time"),
                  HeadingStyle);
    ticket.horizontalRule();

    // Customer and order type.
    if (ble) ticket.reset();
    ticketCentred(ticket, 1, onlineKotShown(order, "UserName"), HeadingStyle);
    if (ble) ticket.reset();
    if (onlineKotIsMethod(order, "Dine In"))
        ticketCentred(ticket, 1, onlineKotText("Table Number: ") + onlineKotShown(order, "TableNo"),
                      HeadingStyle);
    ticketCentred(ticket, 1,
                  onlineKotIsMethod(order, "Home Delivery")
                      ? onlineKotText("Delivery")
                      : onlineKotShown(order, "Delivery_method"),
                  WideCentreStyle);
    ticket.horizontalRule();

    // Items.
    ticket.textLine(onlineKotText("Items:"), WideLabelStyle);
    ticket.horizontalRule();
    if (items.is_array()) {
        for (const Json& item : items)
            onlineKotItem(ticket, ble, item);
    }

    // Footer: the cut alone, no beep.
    if (ble) ticket.reset();
    ticket.horizontalRule();
    ticketCentred(ticket, 2, onlineKotText("Powered by Kavrello"), HeadingStyle);
    ticketCentred(ticket, 2, onlineKotText("Thank You"), HeadingStyle);
    ticket.cut();
    return {};
}

} // namespace kv
