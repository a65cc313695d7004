/*
 * Turns one order into printer bytes and, for network printers, also writes them and closes the
 * connection. The bill and the labelled KOT are built by shared functions that take a flush
 * callback: the USB and paired path passes one that keeps the rows in the builder, the network
 * path one that writes them at once. That is why an error leaves a partly printed ticket on the
 * network but no sends at all on the other path. BLE has its own KOT layout and takes its bills
 * from BillTicket. The order's shape is checked before the first row is made.
 */
#include "printing/saved_order_job.h"

#include "foundation/app_pref.h"
#include "printing/bill_ticket.h"
#include "printing/ticket_text.h"
#include "printing/ticket_values.h"

#include <QDebug>

#include <functional>

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

// The literals are read as UTF-8, so a label that gains non-ASCII letters keeps them.
QString savedText(const char* text) {
    return QString::fromUtf8(text);
}

// Where the rows made so far go: nowhere yet for a ticket sent whole, straight to the
// connection for a network printer. Fails when they could not be written.
using SavedFlush = std::function<Status(EscPosBuilder&)>;

// Leaves the rows in the builder, so its bytes() holds the whole ticket once the making is done.
Status savedKeep(EscPosBuilder&) {
    return Status::success();
}

// Hands on the rows made so far, those before a failing row too; the making's error comes first.
Status savedStep(EscPosBuilder& ticket, const SavedFlush& flush, const Status& made) {
    // The flush runs even when `made` is an error, so a network printer still gets the rows that
    // came before the bad value. When both fail, the making's error is the one returned.
    const Status written = flush(ticket);
    return made ? written : made;
}

// Lists of the wrong kind would otherwise print as a ticket without items or taxes.
Status savedCheckOrder(const Json& order) {
    // The callers run this before they build or write, so a wrong order costs no paper.
    if (!order.is_object()) return Error{savedText("the order is not a map")};
    for (const char* key : {"items", "taxes"}) {
        // Null passes and prints as an empty list. A list sent as text, such as "[]" in quotes, is
        // an error, because it is neither null nor an array.
        const Json& list = ticketField(order, key);
        if (!list.is_null() && !list.is_array())
            return Error{QStringLiteral("%1 is not a list").arg(QString::fromUtf8(key))};
    }
    return Status::success();
}

// The text "null" stands for no number and becomes an empty string, so the row is still printed
// and the rows below it keep their place. Other numbers pass through ticketText.
QString savedKotNumber(const QString& kotNumber) {
    return kotNumber == savedText("null") ? QString() : ticketText(kotNumber);
}

void savedEnding(EscPosBuilder& ticket, TicketEnding ending, bool cashDrawer) {
    // The kick comes before the switch because the USB case returns at once; placed after it, no
    // ending would open the drawer. It also puts the kick ahead of the cut.
    if (cashDrawer) ticket.drawerKick();
    switch (ending) {
    case TicketEnding::Usb:
        // The USB send feeds and cuts after every ticket.
        return;
    case TicketEnding::PairedBluetooth:
        // Not the paired KOT print's ending: here 80 mm paper stays uncut and 58 mm paper is cut.
        if (ticket.paper() == PaperWidth::Mm80) {
            ticket.emptyLines(4);
        } else {
            ticket.emptyLines(1);
            ticket.cut();
        }
        return;
    case TicketEnding::Ble:
    case TicketEnding::Network:
        ticket.cut();
        return;
    }
}

// The customer rows of the bill on USB, paired and network printers: a label table on 80 mm,
// centred lines on 58 mm.
void savedCustomer(EscPosBuilder& ticket, const Json& order, bool network) {
    // Captures the order by reference, so it must not be kept beyond this call.
    const auto field = [&order](const char* key) { return ticketShown(ticketField(order, key)); };
    const QString method = field("delivery_method");
    // Both methods are matched by their exact English text. Another spelling prints as an ordinary
    // order type, with neither a table row nor an address row.
    const bool home = method == savedText("Home Delivery");
    const bool dineIn = method == savedText("Dine In");
    const QString mobile = field("user_mobile");
    const QString table = field("table_no");
    const QString payment = field("payment_method");
    if (ticket.paper() == PaperWidth::Mm80) {
        // The column widths add up to 12 (10 + 1 + 1), as they do in the other rows set out in
        // this file; a changed width has to be taken from a neighbour.
        ticket.row(
            {{savedText("Customer Info:"), 10, WideLabelStyle}, ticketSpacer(1), ticketSpacer(1)});
        ticketLabelValue(ticket, 3, savedText("Name :"), field("user_name"));
        if (!mobile.isEmpty()) ticketLabelValue(ticket, 3, savedText("Phone :"), mobile);
        if (dineIn) {
            // The network printers set the table beside its label, the others centre it.
            if (network)
                ticketLabelValue(ticket, 7, savedText("Table Number:"), table);
            else
                ticketCentred(ticket, 1, savedText("Table Number: ") + table, HeadingStyle);
        }
        // "Home Delivery" is shortened to " Delivery" in this table, while the 58 mm branch prints
        // the method unchanged.
        ticketLabelValue(ticket, 4, savedText("Order type :"),
                         home ? savedText(" Delivery") : method);
        ticketLabelValue(ticket, 4, savedText("Payment Mode:"), payment);
    } else {
        ticket.textLine(savedText("Customer Info:"), PlainStyle);
        ticket.textLine(savedText("Name: ") + field("user_name"), CentredPlainStyle);
        ticket.textLine(savedText("Phone: ") + mobile, CentredPlainStyle);
        if (dineIn) ticket.textLine(savedText("Table Number: ") + table, CentredPlainStyle);
        ticket.textLine(savedText("Order Type: ") + method, CentredPlainStyle);
        ticket.textLine(savedText("Payment Mode: ") + payment, CentredPlainStyle);
    }
    if (home) ticket.textLine(savedText("Deliver to: ") + field("user_address"), HeadingStyle);
    ticket.horizontalRule();
}

// One paid bill for a USB, paired or network printer, from the id row to its ending.
Status savedBill(EscPosBuilder& ticket, const SavedOrderInput& in, TicketEnding ending,
                 const SavedFlush& flush) {
    // Flushes four times: after the customer rows, the items, the totals and the ending. On a
    // network printer each flush is a write, so an error in the totals leaves the header and items
    // on paper, without thanks, kick or cut. With the keeping flush the caller drops the
    // unfinished builder instead.
    const Json& order = in.order;
    TicketHeader(ticket, TicketLayout::Labelled, in.orderId,
                 ticketField(order, "delivery_datetime"), in.shop);
    savedCustomer(ticket, order, ending == TicketEnding::Network);
    if (Status s = flush(ticket); !s) return s;
    const Status items = ItemTable(ticket, TicketLayout::Labelled, ticketField(order, "items"));
    // The items' error ends the bill here, so totals are never printed under an incomplete item
    // list.
    if (Status s = savedStep(ticket, flush, items); !s) return s;
    const Status totals = TotalsBlock(ticket, TicketLayout::Labelled, order, in.baseAmount, true);
    if (Status s = savedStep(ticket, flush, totals); !s) return s;
    ticket.horizontalRule();
    ticketCentred(ticket, 1, savedText("Powered by Kavrello"), HeadingStyle);
    ticketCentred(ticket, 1, savedText("Thank You"), HeadingStyle);
    if (in.cashDrawer && ending == TicketEnding::Network)
        qDebug().noquote() << savedText("Open Cash Drawer");
    savedEnding(ticket, ending, in.cashDrawer);
    return flush(ticket);
}

// ---- Kitchen sections. Each form keeps its rows in one function.

// The item rows of the USB, paired and network KOT: the first line, then the wrapped name, the
// note, the option groups and the add-on groups.
Status savedKitchenItem(EscPosBuilder& ticket, const Json& item) {
    // The name is wrapped with a limit of 21. first() below needs at least one piece, so this
    // relies on ticketPieces answering one even for an empty name.
    const QStringList names = ticketPieces(ticketShown(ticketField(item, "order_itemname")), 21);
    // The size joins the first piece, not the end of the name: pieces "A" and "B" with size
    // "large" print "A  LARGE" and then "B" below.
    const QString first =
        names.first() + savedText("  ") + ticketShown(ticketField(item, "order_size")).toUpper();
    const QString quantity = ticketShown(ticketField(item, "order_item_qty"));
    if (ticket.paper() == PaperWidth::Mm80) {
        ticket.textLine(quantity + savedText(" X ") + first, LabelStyle);
    } else {
        // Prices are worked out for 58 mm paper alone, so a bad price can fail a KOT there and not
        // on 80 mm. The check comes before the row is added, so a failing item adds nothing to the
        // ticket.
        const auto priced = ticketLinePrice(item);
        if (!priced) return priced.error();
        ticket.row(
            {{quantity, 2}, {first, 6, LabelStyle}, {priced->price, 2}, {priced->lineTotal, 2}});
    }
    // Starts at 1 because piece 0 is already on the first line.
    for (qsizetype i = 1; i < names.size(); ++i)
        ticketUnderName(ticket, names[i], LabelStyle);
    if (const QString note = ticketShown(ticketField(item, "item_notes")); !note.isEmpty()) {
        // The brackets are wrapped together with the note, so they count towards the limit of 23:
        // "[Note: " takes 7 and "]" takes 1, which leaves 15 for a note on one row.
        for (const QString& piece : ticketPieces(savedText("[Note: ") + note + savedText("]"), 23))
            ticketUnderName(ticket, piece, PlainStyle);
    }
    const QString optionIndent(9, QLatin1Char(' '));
    for (const auto& [group, options] :
         ticketOptionGroups(ticketShown(ticketField(item, "preference_names")))) {
        ticketUnderName(ticket, group, LabelStyle);
        for (const QString& option : options)
            ticket.textLine(optionIndent + option, PlainStyle);
    }
    // Widths 1 + 9 + 1 + 1 make 12. The text column holds the leading spaces as well, 3 before a
    // category and 6 before a value, which is what shows the nesting.
    const auto choiceRow = [&ticket](const QString& text, const TicketStyle& style) {
        ticket.row({ticketSpacer(1), {text, 9, style}, ticketSpacer(1), ticketSpacer(1)});
    };
    for (const auto& [category, values] : ticketChoiceGroups(ticketField(item, "custom_ids"))) {
        choiceRow(QString(3, QLatin1Char(' ')) + category, LabelStyle);
        for (const QString& value : values)
            choiceRow(QString(6, QLatin1Char(' ')) + value, PlainStyle);
    }
    return Status::success();
}

// The KOT of the USB, paired and network printers, from the "KOT" row to "Thank You".
Status savedKitchenLabelled(EscPosBuilder& ticket, const SavedOrderInput& in,
                            const SavedFlush& flush) {
    // Stops before the ending: the closing rows are still in the builder on return, and the caller
    // has to add savedEnding and then flush or take the bytes. Without that a network printer
    // would never get "Thank You" or the cut.
    const Json& order = in.order;
    const auto field = [&order](const char* key) { return ticketShown(ticketField(order, key)); };
    const QString method = field("delivery_method");
    ticketCentred(ticket, 3, savedText("KOT"), BigIdStyle);
    ticketCentred(ticket, 1, savedKotNumber(in.kotNumber), BigIdStyle);
    ticket.emptyLines(1);
    ticketCentred(ticket, 1, ticketText(in.shop.name), HeadingStyle);
    ticket.horizontalRule();
    ticketCentred(ticket, 1, savedText("Ordered at ") + field("delivery_datetime"), HeadingStyle);
    ticket.horizontalRule();
    ticketCentred(ticket, 1, field("user_name"), HeadingStyle);
    if (method == savedText("Dine In"))
        ticketCentred(ticket, 1, savedText("Table Number: ") + field("table_no"), HeadingStyle);
    ticketCentred(ticket, 1, method == savedText("Home Delivery") ? savedText("Delivery") : method,
                  WideCentreStyle);
    ticket.horizontalRule();
    ticket.textLine(savedText("Items:"), WideLabelStyle);
    ticket.horizontalRule();
    if (Status s = flush(ticket); !s) return s;
    // A null list simply gives no item rows; the heading and closing rows still print.
    if (const Json& items = ticketField(order, "items"); items.is_array()) {
        for (const Json& item : items) {
            const Status made = savedKitchenItem(ticket, item);
            // Flushes after each item, so a failure in the third item leaves the first two printed
            // on a network printer.
            if (Status s = savedStep(ticket, flush, made); !s) return s;
        }
    }
    ticket.horizontalRule();
    ticketCentred(ticket, 2, savedText("Powered by Kavrello"), HeadingStyle);
    ticketCentred(ticket, 2, savedText("Thank You"), HeadingStyle);
    return Status::success();
}

// The KOT of the BLE printers, from its first reset to its cut; it never beeps.
void savedKitchenBle(EscPosBuilder& ticket, const SavedOrderInput& in) {
    // Returns no status because no price is worked out here and nothing is written. It adds its
    // own resets and cut, so it must not be combined with savedEnding or a leading reset.
    const Json& order = in.order;
    const auto field = [&order](const char* key) { return ticketShown(ticketField(order, key)); };
    const bool wide = ticket.paper() == PaperWidth::Mm80;
    const QString method = field("delivery_method");
    ticket.reset();
    ticketCentred(ticket, 3, savedText("KOT"), BigIdStyle);
    ticketCentred(ticket, 1, savedKotNumber(in.kotNumber), BigIdStyle);
    ticket.emptyLines(1);
    ticket.reset();
    ticketCentred(ticket, 1, ticketText(in.shop.name), HeadingStyle);
    ticket.horizontalRule();
    ticketCentred(ticket, 1, savedText("Ordered at ") + field("delivery_datetime"), HeadingStyle);
    ticket.horizontalRule();
    ticket.reset();
    ticketCentred(ticket, 1, field("user_name"), HeadingStyle);
    ticket.reset();
    if (method == savedText("Dine In"))
        ticketCentred(ticket, 1, savedText("Table Number: ") + field("table_no"), HeadingStyle);
    ticketCentred(ticket, 1, method == savedText("Home Delivery") ? savedText("Delivery") : method,
                  wide ? WideCentreStyle : HeadingStyle);
    ticket.horizontalRule();
    ticket.textLine(savedText("Items:"), wide ? WideLabelStyle : LabelStyle);
    ticket.horizontalRule();
    // Widths 2 + 10 make 12; notes, groups and values share this indented column.
    const auto detailRow = [&ticket](const QString& text, const TicketStyle& style) {
        ticket.row({ticketSpacer(2), {text, 10, style}});
    };
    const QString groupIndent(3, QLatin1Char(' '));
    const QString valueIndent(6, QLatin1Char(' '));
    if (const Json& items = ticketField(order, "items"); items.is_array()) {
        for (const Json& item : items) {
            ticket.textLine(ticketShown(ticketField(item, "order_item_qty")) + savedText(" x  ") +
                                ticketShown(ticketField(item, "order_itemname")),
                            wide ? WideLabelStyle : LabelStyle);
            if (const QString note = ticketShown(ticketField(item, "item_notes")); !note.isEmpty())
                detailRow(savedText("[Note: ") + note + savedText("]"), PlainStyle);
            // Options and add-ons are joined into one list, options first, so both print through
            // the same loop and in the same style.
            TicketGroups groups =
                ticketOptionGroups(ticketShown(ticketField(item, "preference_names")));
            groups.append(ticketChoiceGroups(ticketField(item, "custom_ids")));
            for (const auto& [group, values] : std::as_const(groups)) {
                detailRow(groupIndent + group, LabelStyle);
                for (const QString& value : values)
                    detailRow(valueIndent + value, PlainStyle);
            }
            // Separates the items, since this layout draws no rule between them.
            ticket.emptyLines(1);
        }
    }
    ticket.reset();
    ticket.horizontalRule();
    ticketCentred(ticket, 2, savedText("Powered by Kavrello"), HeadingStyle);
    ticketCentred(ticket, 2, savedText("Thank You"), HeadingStyle);
    ticket.cut();
}

// ---- End of the kitchen sections.

// Every ticket of one network printer, written on its connection as the rows are made.
Status savedNetworkTickets(NetworkPrinterClient& client, const SavedOrderInput& in) {
    if (Status s = savedCheckOrder(in.order); !s) return s;
    // One builder serves all the tickets of this printer. That relies on takeBytes emptying it:
    // otherwise each flush would send the earlier rows again.
    EscPosBuilder ticket(in.paper);
    const SavedFlush toPrinter = [&client](EscPosBuilder& made) {
        return client.write(made.takeBytes());
    };
    if (in.record.bill) {
        // With noCopies at 0 or below the loop does not run and no bill is written, though the KOT
        // below still can be.
        for (int copy = 0; copy < in.record.noCopies; ++copy) {
            if (Status s = savedBill(ticket, in, TicketEnding::Network, toPrinter); !s) return s;
        }
    }
    if (in.record.kot) {
        if (Status s = savedKitchenLabelled(ticket, in, toPrinter); !s) return s;
        // Passes false for the drawer, so a KOT never opens it, whatever the order's cashDrawer
        // says.
        savedEnding(ticket, TicketEnding::Network, false);
        return toPrinter(ticket);
    }
    return Status::success();
}

} // namespace

ShopTexts savedOrderShopTexts() {
    const QString null = savedText("null");
    // The values are matched to ShopTexts by position: name, address, phone, website. Reordering
    // either side would swap the printed texts without a compile error.
    return {AppPref::getShopName().value_or(null), AppPref::getShopAddress().value_or(QString()),
            AppPref::getShopPhoneNo().value_or(null),
            AppPref::getShopWebsite().value_or(QString())};
}

Result<QByteArray> savedOrderBleBuffer(const SavedOrderInput& input) {
    if (Status s = savedCheckOrder(input.order); !s) return s.error();
    QByteArray buffer;
    if (input.record.bill) {
        BillTicketInput bill;
        bill.layout = TicketLayout::Compact;
        bill.paper = input.paper;
        bill.idText = input.orderId;
        bill.order = input.order;
        bill.baseAmount = input.baseAmount;
        bill.paid = true;
        bill.shop = input.shop;
        bill.ending = TicketEnding::Ble;
        // The drawer stays closed on BLE whatever input.cashDrawer holds.
        bill.cashDrawer = false;
        bill.copies = input.record.noCopies;
        // A 58 mm BLE printer shows the id at the size of the shop name.
        if (input.paper == PaperWidth::Mm58) bill.idStyle = HeadingStyle;
        const Result<QByteArray> bills = BillTicket(bill);
        // An error in the bills returns before the KOT is made, so the caller never gets half a
        // buffer.
        if (!bills) return bills.error();
        buffer += *bills;
    }
    if (input.record.kot) {
        EscPosBuilder kot(input.paper);
        savedKitchenBle(kot, input);
        buffer += kot.bytes();
    }
    return buffer;
}

Result<QList<QByteArray>> savedOrderSends(const SavedOrderInput& input, TicketEnding ending) {
    // With two copies and both roles on, the list is bill, bill, KOT. An error in one ticket
    // discards the whole list, so nothing of this order is sent. With both roles off the list is
    // empty and that is a success.
    if (Status s = savedCheckOrder(input.order); !s) return s.error();
    const SavedFlush keep = savedKeep;
    QList<QByteArray> sends;
    if (input.record.bill) {
        for (int copy = 0; copy < input.record.noCopies; ++copy) {
            // A new builder for each copy makes every send a complete ticket that starts with its
            // own reset.
            EscPosBuilder bill(input.paper);
            bill.reset();
            if (Status s = savedBill(bill, input, ending, keep); !s) return s.error();
            sends.append(bill.bytes());
        }
    }
    if (input.record.kot) {
        EscPosBuilder kot(input.paper);
        kot.reset();
        if (Status s = savedKitchenLabelled(kot, input, keep); !s) return s.error();
        savedEnding(kot, ending, false);
        sends.append(kot.bytes());
    }
    return sends;
}

QCoro::Task<Status> networkSavedOrderJob(QString attempt, NetworkPrinterClient& client,
                                         SavedOrderInput input, QStringList& failedPrinterIds) {
    // The input is held by value and survives the waits below; the client and the id list are
    // references and must outlive the task. A success status does not mean that the order was
    // printed: after a failed connect or close the printer's id is in the list and the status is
    // still success.
    if (attempt != NetworkPrinterClient::successMessage()) {
        failedPrinterIds.append(input.record.id);
        co_return Status::success();
    }
    // Writes all the tickets without suspending, so they are finished or failed before the first
    // wait below.
    const Status written = savedNetworkTickets(client, input);
    if (!written) {
        // A write that failed has closed the connection already; closing again changes nothing.
        auto closing = client.disconnectFromPrinter();
        const Status closed = co_await std::move(closing);
        Q_UNUSED(closed);
        failedPrinterIds.append(input.record.id);
        co_return written;
    }
    auto closing = client.disconnectAfterDelay();
    const Status closed = co_await std::move(closing);
    // The tickets were written by now, so a failed close is recorded by id and not returned as an
    // error.
    if (!closed) failedPrinterIds.append(input.record.id);
    co_return Status::success();
}

} // namespace kv
