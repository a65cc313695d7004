/*
 * Turns an order's JSON into the rows of a printed ticket, appending them block by block to the
 * caller's builder. The paper width picks the column split and some wording, and the layout picks
 * resets, indents and the form of the customer details. The blocks share no state but the builder,
 * so the order of calls is the order on paper. The two blocks that read amounts stop at the first
 * one they can't use and hand its error back; rows already appended stay in the builder.
 */
#include "printing/ticket_blocks.h"

#include "foundation/app_pref.h"
#include "foundation/number_text.h"
#include "printing/ticket_text.h"
#include "printing/ticket_values.h"

#include <QList>
#include <QStringList>

#include <utility>

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

QString blockText(const char* text) {
    return QString::fromUtf8(text);
}

// Prints one item: its main row, the rest of a long name, the note, then options and choices. The
// price is worked out before anything is appended, so an item with an unusable price adds no rows.
Status itemRows(EscPosBuilder& ticket, TicketLayout layout, const Json& item) {
    const bool labelled = layout == TicketLayout::Labelled;
    const auto priced = ticketLinePrice(item);
    if (!priced) return priced.error();

    // The first piece shares a row with the quantity and price, and the others follow below it.
    // first() needs a non-empty list, so ticketPieces must give at least one piece even for an
    // empty name.
    const QStringList names = ticketPieces(ticketShown(ticketField(item, "order_itemname")), 21);
    QString first = names.first();
    // The size is added after the split, so it doesn't count towards the 21. The name "Tea" with
    // size "large" gives "Tea  LARGE".
    if (labelled) first += blockText("  ") + ticketShown(ticketField(item, "order_size")).toUpper();
    const QString quantity = ticketShown(ticketField(item, "order_item_qty"));
    // The widths add up to 12 on both papers: 2 + 6 + 2 + 2, or 2 + 7 + 3 without the unit price.
    // They must match the heading row in ItemTable, or the columns no longer line up.
    if (ticket.paper() == PaperWidth::Mm80)
        ticket.row(
            {{quantity, 2}, {first, 6, LabelStyle}, {priced->price, 2}, {priced->lineTotal, 2}});
    else
        ticket.row({{quantity, 2}, {first, 7, LabelStyle}, {priced->lineTotal, 3}});
    for (qsizetype i = 1; i < names.size(); ++i)
        ticketUnderName(ticket, names[i], LabelStyle);

    const QString note = ticketShown(ticketField(item, "item_notes"));
    if (!note.isEmpty()) {
        // The brackets go on before the split, so a long note opens on its first piece and closes
        // on its last instead of being bracketed piece by piece.
        for (const QString& chunk : ticketPieces(blockText("[Note: ") + note + blockText("]"), 23))
            ticketUnderName(ticket, chunk, PlainStyle);
    }

    const QString groupIndent(3, QLatin1Char(' '));
    const QString optionIndent(6, QLatin1Char(' '));
    // Labelled puts the group name flush and its options on full text lines behind 9 spaces.
    // Compact keeps both under the item name, indented by 3 and 6 spaces.
    for (const auto& [group, options] : ticketOptionGroups(ticketShown(ticketField(item, "preference_names")))) {
        ticketUnderName(ticket, labelled ? group : groupIndent + group, LabelStyle);
        for (const QString& option : options) {
            if (labelled)
                ticket.textLine(QString(9, QLatin1Char(' ')) + option, PlainStyle);
            else
                ticketUnderName(ticket, optionIndent + option, PlainStyle);
        }
    }
    // Choices use the 3 and 6 space indents in both layouts; Labelled places them in a 9-wide cell
    // after a spacer.
    for (const auto& [category, values] : ticketChoiceGroups(ticketField(item, "custom_ids"))) {
        if (labelled) {
            ticket.row({ticketSpacer(1), {groupIndent + category, 9, LabelStyle}, ticketSpacer(1), ticketSpacer(1)});
            for (const QString& value : values)
                ticket.row(
                    {ticketSpacer(1), {optionIndent + value, 9, PlainStyle}, ticketSpacer(1), ticketSpacer(1)});
        } else {
            ticketUnderName(ticket, groupIndent + category, LabelStyle);
            for (const QString& value : values)
                ticketUnderName(ticket, optionIndent + value, PlainStyle);
        }
    }
    return {};
}

} // namespace

// An unset preference becomes an empty string, which TicketHeader takes as the sign to leave out
// the address or website. The name and phone rows are printed even when empty.
ShopTexts ShopTexts::fromPreferences() {
    const auto text = [](const std::optional<QString>& value) { return value.value_or(QString()); };
    return {text(AppPref::getShopName()), text(AppPref::getShopAddress()),
            text(AppPref::getShopPhoneNo()), text(AppPref::getShopWebsite())};
}

void TicketHeader(EscPosBuilder& ticket, TicketLayout layout, const QString& idText,
                  const Json& deliveryDatetime, const ShopTexts& shop,
                  const TicketStyle& idStyle) {
    const bool compact = layout == TicketLayout::Compact;
    if (compact) ticket.reset();
    ticketCentred(ticket, 1, ticketText(idText), idStyle);
    ticket.emptyLines(1);
    // The second reset keeps the id row's style from reaching the shop name.
    if (compact) ticket.reset();
    ticketCentred(ticket, 1, ticketText(shop.name), HeadingStyle);
    ticket.emptyLines(1);
    if (!shop.address.isEmpty()) ticket.textLine(ticketText(shop.address), HeadingStyle);
    ticket.horizontalRule();
    ticketCentred(ticket, 1, blockText("Phone No: ") + ticketText(shop.phone), HeadingStyle);
    if (!shop.website.isEmpty()) ticketCentred(ticket, 1, ticketText(shop.website), HeadingStyle);
    ticket.horizontalRule();
    const QString time = ticketShown(deliveryDatetime);
    // Narrow paper gets the bare time, without the "Ordered at " prefix.
    ticketCentred(ticket, 1, ticket.paper() == PaperWidth::Mm80 ? blockText("Ordered at ") + time : time,
            HeadingStyle);
    ticket.horizontalRule();
}

// The delivery method is matched by its exact text. "Home Delivery" adds the address and "Dine In"
// the table number; another value, such as "Pickup", is printed as it stands with neither.
void CustomerBlock(EscPosBuilder& ticket, TicketLayout layout, const Json& order) {
    const bool wide = ticket.paper() == PaperWidth::Mm80;
    const QString method = ticketShown(ticketField(order, "delivery_method"));
    const bool home = method == blockText("Home Delivery");
    const bool dineIn = method == blockText("Dine In");
    const QString mobile = ticketShown(ticketField(order, "user_mobile"));
    const QString payment = ticketShown(ticketField(order, "payment_method"));
    const QString deliverTo = blockText("Deliver to: ") + ticketShown(ticketField(order, "user_address"));
    const QString table = ticketShown(ticketField(order, "table_no"));

    if (layout == TicketLayout::Compact) {
        ticket.reset();
        ticketCentred(ticket, 1, ticketShown(ticketField(order, "user_name")), HeadingStyle);
        ticket.reset();
        if (!mobile.isEmpty()) ticketCentred(ticket, 1, blockText("Ph: ") + mobile, CentredPlainStyle);
        if (home) ticket.textLine(deliverTo, HeadingStyle);
        if (dineIn) ticketCentred(ticket, 1, blockText("Table Number: ") + table, HeadingStyle);
        // A home delivery shows only " Delivery" here, without the payment method. Other orders
        // show both, as in "Dine In: Cash".
        ticketCentred(ticket, 1, home ? blockText(" Delivery") : method + blockText(": ") + payment,
                wide ? WideCentreStyle : HeadingStyle);
    } else {
        ticket.row(
            {{blockText("Customer Info:"), 10, wide ? WideLabelStyle : LabelStyle}, ticketSpacer(1), ticketSpacer(1)});
        ticketLabelValue(ticket, 3, blockText("Name :"), ticketShown(ticketField(order, "user_name")));
        if (!mobile.isEmpty()) ticketLabelValue(ticket, 3, blockText("Phone :"), mobile);
        if (dineIn) ticketLabelValue(ticket, 7, blockText("Table Number :"), table);
        // The label cell is wider on narrow paper, where the label is the longer "Order type:".
        const int labelWidth = wide ? 3 : 4;
        ticketLabelValue(ticket, labelWidth, wide ? blockText("Delivery :") : blockText("Order type:"),
                   home ? blockText(" Delivery") : method);
        ticketLabelValue(ticket, labelWidth, wide ? blockText("Payment :") : blockText("Payment:"), payment);
        if (home) ticket.textLine(deliverTo, HeadingStyle);
    }
    ticket.horizontalRule();
}

Status ItemTable(EscPosBuilder& ticket, TicketLayout layout, const Json& items) {
    const bool compact = layout == TicketLayout::Compact;
    ticketCentred(ticket, compact ? 2 : 1, blockText("Order Details"), HeadingStyle);
    if (compact) ticket.reset();
    ticket.horizontalRule();
    if (ticket.paper() == PaperWidth::Mm80)
        ticket.row({{blockText("Qty"), 2, LabelStyle},
                    {blockText("Item"), 6, LabelStyle},
                    {blockText("Rate"), 2, LabelStyle},
                    {blockText("Total"), 2, LabelStyle}});
    else
        ticket.row(
            {{blockText("Qty"), 2, LabelStyle}, {blockText("Item"), 7, LabelStyle}, {blockText("Total"), 3, LabelStyle}});
    ticket.horizontalRule();
    // A value that isn't an array counts as no items: the headings and closing rule are still
    // printed and the call succeeds.
    if (items.is_array()) {
        for (const Json& item : items) {
            // Returning here skips the closing rule and, in Compact, the reset before it.
            if (Status status = itemRows(ticket, layout, item); !status) return status;
        }
    }
    if (compact) ticket.reset();
    ticket.horizontalRule();
    return {};
}

// All amounts are read before the first row is appended, so a failure leaves the ticket as it was.
// With a total of 110, one tax of 10, a discount of 5 and a base amount of 95, it prints Total
// 100.00, the tax 10.00, Discount -5 and Sub Total 105.00.
Status TotalsBlock(EscPosBuilder& ticket, TicketLayout layout, const Json& order, double baseAmount,
                   bool paid) {
    const Json& taxes = ticketField(order, "taxes");
    QList<std::pair<QString, double>> taxRows;
    double taxSum = 0;
    if (taxes.is_array()) {
        for (const Json& tax : taxes) {
            const auto value = ticketAmount(ticketField(tax, "tax_amount"), "tax_amount", true);
            if (!value) return value.error();
            taxRows.append({ticketShown(ticketField(tax, "tax_name")), *value});
            taxSum += *value;
        }
    }
    const auto total = ticketAmount(ticketField(order, "total_amount"), "total_amount");
    if (!total) return total.error();
    // An order saved without a discount has the key absent or empty.
    const QString discount = ticketShown(ticketField(order, "discounted_amount"));
    double discountValue = 0;
    // An empty discount isn't parsed; the value stays 0 and no discount row is printed.
    if (!discount.isEmpty()) {
        const auto value = ticketAmount(ticketField(order, "discounted_amount"), "discounted_amount");
        if (!value) return value.error();
        discountValue = *value;
    }

    // Without tax rows the stored total is printed as text, with no rounding. With them, their sum
    // is taken off first, since each tax gets its own row below.
    const QString totalText =
        taxRows.isEmpty() ? ticketShown(ticketField(order, "total_amount")) : twoDecimalsQ(*total - taxSum);
    ticket.row({{blockText("Total"), 4, LabelStyle}, {totalText, 8, AmountStyle}});
    for (const auto& [name, value] : taxRows)
        ticket.row({{name, 6, LabelStyle}, {twoDecimalsQ(value), 6, AmountStyle}});
    if (discountValue > 0)
        ticket.row({{blockText("Discount"), 6, LabelStyle}, {blockText("-") + discount, 6, AmountStyle}});
    // Used twice: plain as the sub-total and behind the currency as the net total.
    const QString net = twoDecimalsQ(baseAmount + taxSum);
    ticket.row({{blockText("Sub Total"), 6, LabelStyle}, {net, 6, AmountStyle}});
    ticket.horizontalRule();
    ticket.row(
        {{blockText("Net Total"), 6, LabelStyle}, {ticketShown(ticketField(order, "currency")) + net, 6, AmountStyle}});
    ticket.horizontalRule();
    ticketCentred(ticket, layout == TicketLayout::Compact ? 2 : 1, paid ? blockText("P A I D") : blockText("U N P A I D"),
            WideCentreStyle);
    return {};
}

void TicketFooter(EscPosBuilder& ticket, TicketLayout layout, TicketEnding ending,
                  bool cashDrawer) {
    const bool compact = layout == TicketLayout::Compact;
    if (compact) ticket.reset();
    ticket.horizontalRule();
    ticketCentred(ticket, compact ? 2 : 1, blockText("Powered by Kavrello"), HeadingStyle);
    ticketCentred(ticket, 2, blockText("Thank You"), HeadingStyle);
    // Ble returns from inside the switch, so the drawer kick below is not reached for it even when
    // cashDrawer is set. The other endings break and go on to that check.
    switch (ending) {
    case TicketEnding::Ble:
        ticket.cut();
        return;
    case TicketEnding::Usb:
        // The USB transport feeds and cuts after the job itself.
        break;
    case TicketEnding::PairedBluetooth:
        // Paired 58 mm printers have no cutter.
        if (ticket.paper() == PaperWidth::Mm80) {
            ticket.emptyLines(1);
            ticket.cut();
        } else {
            // Feeds blank lines in place of the cut.
            ticket.emptyLines(4);
        }
        break;
    case TicketEnding::Network:
        ticket.cut();
        break;
    }
    // Comes after the feed or cut, so the kick is the last thing appended for a copy.
    if (cashDrawer) ticket.drawerKick();
}

} // namespace kv
