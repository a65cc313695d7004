#include "printing/online_kot_ticket.h"

#include "printing/ticket_text.h"
#include "printing/ticket_values.h"

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

QString onlineKotText(const char* text) {
    return QString::fromUtf8(text);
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

void onlineKotItem(EscPosBuilder& ticket, OnlineTicketForm form, const Json& item) {
    // Name and note print whole: the item line is left to the printer to wrap, the note to its
    // column.
    ticket.textLine(OnlineShown(item, "quantity") + onlineKotText(" x  ") +
                        OnlineShown(item, "itemName"),
                    WideLabelStyle);
    const QString note = OnlineShown(item, "note");
    if (!note.isEmpty())
        ticket.row({ticketSpacer(2),
                    {onlineKotText("[Note: ") + note + onlineKotText("]"), 10, PlainStyle}});
    OnlineGroupRows(ticket, item, OnlineGroupLayout::Kot);
    OnlineEmptyLine(ticket, form);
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
    ticketCentred(ticket, 1, OnlineShown(order, "OrderId"), BigIdStyle);
    OnlineEmptyLine(ticket, form);
    if (ble) ticket.reset();
    ticketCentred(ticket, 1, ticketText(shop.name), WideCentreStyle);
    ticket.horizontalRule();
    ticketCentred(ticket, 1, onlineKotText("Ordered at ") + OnlineShown(order, "placed_order_time"),
                  HeadingStyle);
    ticket.horizontalRule();

    // Customer and order type.
    if (ble) ticket.reset();
    ticketCentred(ticket, 1, OnlineShown(order, "UserName"), HeadingStyle);
    if (ble) ticket.reset();
    if (OnlineIsText(order, "Delivery_method", "Dine In"))
        ticketCentred(ticket, 1, onlineKotText("Table Number: ") + OnlineShown(order, "TableNo"),
                      HeadingStyle);
    ticketCentred(ticket, 1,
                  OnlineIsText(order, "Delivery_method", "Home Delivery")
                      ? onlineKotText("Delivery")
                      : OnlineShown(order, "Delivery_method"),
                  WideCentreStyle);
    ticket.horizontalRule();

    // Items.
    ticket.textLine(onlineKotText("Items:"), WideLabelStyle);
    ticket.horizontalRule();
    if (items.is_array()) {
        for (const Json& item : items)
            onlineKotItem(ticket, form, item);
    }

    OnlineTicketFooter(ticket, form);
    return {};
}

QCoro::Task<Status> networkOnlineKotJob(QString attempt, NetworkPrinterClient& client,
                                        QByteArray ticket) {
    if (attempt != NetworkPrinterClient::successMessage()) co_return Status::success();
    const Status written = client.write(ticket);
    if (!written) co_return written;
    auto closing = client.disconnectAfterDelay();
    const Status closed = co_await std::move(closing);
    co_return closed;
}

} // namespace kv
