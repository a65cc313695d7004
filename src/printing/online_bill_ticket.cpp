/*
 * Turns the JSON of an online order into the rows of its printed bill, appended to the caller's
 * builder. The bill reads its totals first and then adds header, customer, items, totals and
 * footer in paper order. Item options arrive as delimited text, are parsed into groups and only
 * then become rows, with the layout deciding where a value ends and which columns it takes. The
 * kitchen ticket shares the group rows, the field helpers, the empty line and the footer. Nothing
 * is kept between calls: the builder carries the state, and rows appended before an error are not
 * taken back.
 */
#include "printing/online_bill_ticket.h"

#include "foundation/number_text.h"
#include "printing/ticket_text.h"
#include "printing/ticket_values.h"

#include <QList>
#include <QStringList>

#include <cmath>
#include <string>
#include <utility>

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

QString onlineText(const char* text) {
    return QString::fromUtf8(text);
}

// The key goes along twice, to find the value and to name it in the error. With dropCommas a text
// such as "1,250.50" reads as 1250.5.
Result<double> onlineAmount(const Json& map, const char* key, bool dropCommas = false) {
    return ticketAmount(ticketField(map, key), key, dropCommas);
}

// Label and amount take half the paper each: column widths are in units, and the units of a row
// add up to 12.
void onlineAmountRow(EscPosBuilder& ticket, const QString& label, const QString& amount, bool bold) {
    ticket.row({{label, 6, bold ? LabelStyle : PlainStyle},
                {amount, 6, bold ? AmountStyle : PlainAmountStyle}});
}

// The text up to `separator`, all of it when there is none: the kitchen ticket's value ends at a
// further separator.
QString onlineUpTo(const QString& text, const QString& separator, OnlineGroupLayout layout) {
    // For "Size:Large:Extra" the caller passes "Large:Extra": the bill keeps all of it, the
    // kitchen ticket gets "Large".
    if (layout == OnlineGroupLayout::Bill) return text;
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? text : text.left(at);
}

// "Size:Large,Size:Small,Crust:Thin": the group before the first ":" of each piece, the option
// after it. A piece without ":" names a group without an option, so its text still shows; an empty
// piece (a stray comma) names nothing and is passed over.
TicketGroups preferenceGroups(const QString& preferences, OnlineGroupLayout layout) {
    // The example above gives two groups: Size with Large and Small, then Crust with Thin. A
    // repeated name adds to its first group instead of opening another.
    TicketGroups groups;
    if (preferences.isEmpty()) return groups;
    const QString colon = onlineText(":");
    for (const QString& piece : preferences.split(QLatin1Char(','))) {
        if (piece.isEmpty()) continue;
        const qsizetype at = piece.indexOf(colon);
        if (at < 0) {
            // Called only to create the group; the value list it returns stays empty, so just the
            // name row prints.
            ticketGroupFor(groups, piece);
            continue;
        }
        ticketGroupFor(groups, piece.left(at)).append(onlineUpTo(piece.mid(at + 1), colon, layout));
    }
    return groups;
}

// "Toppings : Olive,Onion|Sauce : Mild": the category before the first " : " of each piece, its
// values after it, split at ",". A piece without " : " is a category without values; an empty
// piece is passed over, as with the preferences.
TicketGroups customDetailGroups(const QString& details, OnlineGroupLayout layout) {
    TicketGroups groups;
    // The separator " : " alone takes three characters, so a text this short gives no groups, not
    // even a category without values.
    if (details.size() <= 3) return groups;
    const QString between = onlineText(" : ");
    for (const QString& piece : details.split(QLatin1Char('|'))) {
        if (piece.isEmpty()) continue;
        const qsizetype at = piece.indexOf(between);
        if (at < 0) {
            ticketGroupFor(groups, piece);
            continue;
        }
        // The cut at a further " : " comes before the split at commas. For the piece "Toppings :
        // Olive : x,Onion" the kitchen ticket therefore gets the one value "Olive", while the bill
        // gets "Olive : x" and "Onion".
        ticketGroupFor(groups, piece.left(at))
            .append(onlineUpTo(piece.mid(at + between.size()), between, layout)
                        .split(QLatin1Char(',')));
    }
    return groups;
}

// Prints parsed groups in their stored order; an empty list adds no rows.
void onlineGroupRows(EscPosBuilder& ticket, const TicketGroups& groups, OnlineGroupLayout layout) {
    const auto row = [&](const QString& text, const TicketStyle& style) {
        if (layout == OnlineGroupLayout::Bill)
            ticketUnderName(ticket, text, style);
        else
            ticket.row({ticketSpacer(2), {text, 10, style}});
    };
    // The deeper indent sets values apart from their group's name, as both go in the same column.
    const QString groupIndent(3, QLatin1Char(' '));
    const QString valueIndent(6, QLatin1Char(' '));
    for (const auto& [group, values] : groups) {
        row(groupIndent + group, LabelStyle);
        for (const QString& value : values)
            row(valueIndent + value, PlainStyle);
    }
}

// Both amounts are read before the first row, so an item that fails adds nothing of its own; the
// rows of earlier items stay.
Status onlineItemRow(EscPosBuilder& ticket, const Json& item) {
    const auto price = onlineAmount(item, "price");
    if (!price) return price.error();
    const auto amount = onlineAmount(item, "amount");
    if (!amount) return amount.error();

    // The name is cut to fit its column beside the quantity and amounts. The first piece shares
    // their row, so the list must hold at least one piece, even for an empty name.
    const QStringList names = ticketPieces(OnlineShown(item, "itemName"), 21);
    ticket.row({{OnlineShown(item, "quantity"), 2},
                {names.first(), 6, LabelStyle},
                {twoDecimalsQ(*price), 2},
                {twoDecimalsQ(*amount), 2}});
    for (qsizetype i = 1; i < names.size(); ++i)
        ticketUnderName(ticket, names[i], LabelStyle);

    const QString note = OnlineShown(item, "note");
    if (!note.isEmpty()) {
        // The brackets are added before the cutting, so a long note opens with "[Note: " on its
        // first row and closes with "]" on its last.
        for (const QString& piece : ticketPieces(onlineText("[Note: ") + note + onlineText("]"), 23))
            ticketUnderName(ticket, piece, PlainStyle);
    }
    OnlineGroupRows(ticket, item, OnlineGroupLayout::Bill);
    return {};
}

// The amounts of the totals, all read before the first row so that an order with a broken amount
// fails as a whole.
struct OnlineTotals {
    double amount = 0;
    double discount = 0;
    double subTotal = 0;
    double paymentFees = 0;
    QList<std::pair<QString, QString>> taxRows; // "TaxName", "TaxPercentage" as stored
    // Sum of the "TaxPercentage" values, which the bill prints behind the currency as amounts, not
    // as rates.
    double taxSum = 0;
    double charges = 0;
    double netTotal = 0;
};

// Reads every amount or returns the error of the first that cannot be read. It touches no builder,
// so a failure here leaves the ticket as it was.
Result<OnlineTotals> readOnlineTotals(const Json& order) {
    OnlineTotals totals;
    // "amount" comes as a plain number; the others may be texts with thousands commas.
    // The discount, the fee and the delivery charge only add a row when above 0: an order
    // without them (absent or empty) prints none of those rows.
    const struct {
        double* target;
        const char* key;
        // Whether thousands commas are dropped before the value is read.
        bool texts;
        bool optional;
    } amounts[] = {
        {&totals.amount, "amount", false, false},    {&totals.discount, "discount", true, true},
        {&totals.subTotal, "amountN", true, false},  {&totals.paymentFees, "paymentfees", true, true},
        {&totals.charges, "chargesN", true, true},   {&totals.netTotal, "totalAmountN", true, false},
    };
    for (const auto& [target, key, texts, optional] : amounts) {
        // A skipped amount keeps its default of 0, which later suppresses its row. Only blank
        // values are skipped: an optional field holding unreadable text still fails the bill.
        if (optional && ticketShown(ticketField(order, key)).trimmed().isEmpty()) continue;
        const auto value = onlineAmount(order, key, texts);
        if (!value) return value.error();
        *target = *value;
    }
    const Json& taxes = ticketField(order, "FoodTaxList");
    // Without a tax list there are no tax rows and the sum stays 0.
    if (taxes.is_array()) {
        for (const Json& tax : taxes) {
            const auto value = onlineAmount(tax, "TaxPercentage");
            if (!value) return value.error();
            totals.taxRows.append({OnlineShown(tax, "TaxName"), OnlineShown(tax, "TaxPercentage")});
            // Two taxes of 2.5 keep their own rows and make a "Total Tax" of 5.00.
            totals.taxSum += *value;
        }
    }
    return totals;
}

} // namespace

QString OnlineShown(const Json& map, const char* key) {
    return ticketShown(ticketField(map, key));
}

bool OnlineIsText(const Json& map, const char* key, const char* text) {
    const Json& value = ticketField(map, key);
    // The type check must come first, since get<std::string>() throws on a value that is not a
    // string. The comparison is case-sensitive, and a number or null never matches.
    return value.is_string() && value.get<std::string>() == text;
}

void OnlineEmptyLine(EscPosBuilder& ticket, OnlineTicketForm form) {
    if (form == OnlineTicketForm::Ble)
        ticket.emptyLines(1);
    else
        ticket.textLine(QString(ticket.lineChars(), QLatin1Char(' ')), PlainStyle);
}

void OnlineTicketFooter(EscPosBuilder& ticket, OnlineTicketForm form) {
    if (form == OnlineTicketForm::Ble) ticket.reset();
    ticket.horizontalRule();
    ticketCentred(ticket, 2, onlineText("Powered by Kavrello"), HeadingStyle);
    ticketCentred(ticket, 2, onlineText("Thank You"), HeadingStyle);
    ticket.cut();
}

// The two fields are parsed separately, so a group name present in both prints twice, once under
// each set.
void OnlineGroupRows(EscPosBuilder& ticket, const Json& item, OnlineGroupLayout layout) {
    onlineGroupRows(ticket, preferenceGroups(OnlineShown(item, "preferences"), layout), layout);
    onlineGroupRows(ticket, customDetailGroups(OnlineShown(item, "customdetails"), layout), layout);
}

// A value that is not an array adds no rows and counts as success; the kitchen ticket checks its
// list itself beforehand.
Status OnlineItemRows(EscPosBuilder& ticket, const Json& orderItemList) {
    if (!orderItemList.is_array()) return {};
    for (const Json& item : orderItemList) {
        // Stops at the first item that fails, leaving the later ones unread.
        if (Status status = onlineItemRow(ticket, item); !status) return status;
    }
    return {};
}

Status OnlineBillTicket(EscPosBuilder& ticket, OnlineTicketForm form, const Json& order,
                        const ShopTexts& shop) {
    // Must stay ahead of the first row, so that a broken total fails while the builder is still
    // untouched.
    const auto totals = readOnlineTotals(order);
    if (!totals) return totals.error();
    const bool ble = form == OnlineTicketForm::Ble;

    // Header.
    if (ble) ticket.reset();
    ticketCentred(ticket, 1, OnlineShown(order, "OrderId"), BigIdStyle);
    if (ble) {
        ticket.emptyLines(1);
        ticket.reset();
    }
    ticketCentred(ticket, 1, ticketText(shop.name), WideCentreStyle);
    OnlineEmptyLine(ticket, form);
    // Address and website are left out when empty; the phone row prints either way.
    if (!shop.address.isEmpty()) ticket.textLine(ticketText(shop.address), HeadingStyle);
    ticket.horizontalRule();
    ticketCentred(ticket, 1, onlineText("Phone No: ") + ticketText(shop.phone), HeadingStyle);
    if (!shop.website.isEmpty()) ticketCentred(ticket, 1, ticketText(shop.website), HeadingStyle);
    ticket.horizontalRule();
    ticketCentred(ticket, 1, onlineText("Ordered at ") + OnlineShown(order, "placed_order_time"), HeadingStyle);
    ticket.horizontalRule();
    if (ble) ticket.reset();

    // Customer.
    const bool home = OnlineIsText(order, "Delivery_method", "Home Delivery");
    const bool dineIn = OnlineIsText(order, "Delivery_method", "Dine In");
    ticket.row({{onlineText("Customer Info:"), 10, WideLabelStyle}, ticketSpacer(1), ticketSpacer(1)});
    ticketLabelValue(ticket, 2, onlineText("Name :"), OnlineShown(order, "UserName"));
    if (ble) ticket.reset();
    const QString mobile = OnlineShown(order, "MobileNo");
    if (!mobile.isEmpty()) ticketLabelValue(ticket, 2, onlineText("Phone :"), mobile);
    if (home) ticket.textLine(onlineText("Deliver to: ") + OnlineShown(order, "Address"), CentredPlainStyle);
    if (dineIn) {
        if (ble)
            ticketCentred(ticket, 1, onlineText("Table Number: ") + OnlineShown(order, "TableNo"), HeadingStyle);
        else
            ticketLabelValue(ticket, 4, onlineText("Table Number :"), OnlineShown(order, "TableNo"));
    }
    const QString delivery = home ? onlineText("Cash on Delivery") : OnlineShown(order, "Delivery_method");
    const QString payment = OnlineShown(order, "Payment_method");
    ticketLabelValue(ticket, ble ? 3 : 4, ble ? onlineText("Delivery :") : onlineText("Order Type :"), delivery);
    ticketLabelValue(ticket, ble ? 3 : 4, ble ? onlineText("Payment :") : onlineText("Payment Mode :"), payment);
    ticket.horizontalRule();

    // Items.
    ticketCentred(ticket, 2, onlineText("Order Details"), HeadingStyle);
    if (ble) ticket.reset();
    ticket.horizontalRule();
    ticket.row({{ble ? onlineText("Qty") : onlineText("Qty  "), 2, LabelStyle},
                {onlineText("Item"), 6, LabelStyle},
                {onlineText("Rate"), 2, LabelStyle},
                {onlineText("Total"), 2, LabelStyle}});
    ticket.horizontalRule();
    // Unlike a broken total, a broken item amount shows up only here, with the header already in
    // the builder, which is why the caller has to drop the ticket on failure.
    if (Status status = OnlineItemRows(ticket, ticketField(order, "OrderItemList")); !status)
        return status;
    if (ble) ticket.reset();
    ticket.horizontalRule();

    // Totals, as the web order carries them.
    const QString currency = OnlineShown(order, "Currency");
    // Apart from the tax sum, no figure is calculated here: each is the order's own, and they are
    // not checked against one another.
    onlineAmountRow(ticket, onlineText("Total"), currency + twoDecimalsQ(totals->amount), true);
    // The parsed number only decides whether the row appears; the amount printed is the stored
    // text, commas included. The delivery charge works the same way.
    if (totals->discount > 0)
        onlineAmountRow(ticket, onlineText("Discount"), currency + OnlineShown(order, "discount"), false);
    onlineAmountRow(ticket, onlineText("Sub Total"), currency + twoDecimalsQ(totals->subTotal), true);
    if (totals->paymentFees > 0)
        onlineAmountRow(ticket, onlineText("Online Fee"), currency + twoDecimalsQ(totals->paymentFees), true);
    // Each listed tax gets its row even at 0, while the sum below needs to be above 0. Two taxes
    // of 0 thus print two rows and no "Total Tax".
    for (const auto& [name, percentage] : totals->taxRows)
        onlineAmountRow(ticket, name, currency + percentage, false);
    if (totals->taxSum > 0)
        onlineAmountRow(ticket, onlineText("Total Tax"), currency + twoDecimalsQ(totals->taxSum), true);
    if (totals->charges > 0)
        onlineAmountRow(ticket, onlineText("Delivery Charge"), currency + OnlineShown(order, "chargesN"), false);
    ticket.horizontalRule();
    onlineAmountRow(ticket, onlineText("Net Total"), currency + twoDecimalsQ(totals->netTotal), true);
    ticket.horizontalRule();
    // Only the exact text "Online" counts as paid; any other payment method, or none, prints as
    // unpaid.
    ticketCentred(ticket, 2,
                  OnlineIsText(order, "Payment_method", "Online") ? onlineText("P A I D") : onlineText("U N P A I D"),
                  WideCentreStyle);

    OnlineTicketFooter(ticket, form);
    return {};
}

} // namespace kv
