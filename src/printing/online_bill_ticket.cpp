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

QString q(const char* text) {
    return QString::fromUtf8(text);
}

QString shown(const Json& map, const char* key) {
    return ticketShown(ticketField(map, key));
}

// The web service's own words ("Online", "Home Delivery") decide the layout only when they are
// stored exactly so.
bool isText(const Json& map, const char* key, const char* text) {
    const Json& value = ticketField(map, key);
    return value.is_string() && value.get<std::string>() == text;
}

// An amount of the order; "nan" and "inf" read as numbers but are none, and would print as such.
Result<double> amountOf(const Json& map, const char* key, bool dropCommas = false) {
    const auto value = ticketAmount(ticketField(map, key), key, dropCommas);
    if (value && !std::isfinite(*value))
        return Error{QStringLiteral("%1 is not a number: \"%2\"")
                         .arg(QString::fromUtf8(key), ticketShown(ticketField(map, key)))};
    return value;
}

void amountRow(EscPosBuilder& ticket, const QString& label, const QString& amount, bool bold) {
    ticket.row({{label, 6, bold ? LabelStyle : PlainStyle},
                {amount, 6, bold ? AmountStyle : PlainAmountStyle}});
}

// "Size:Large,Size:Small,Crust:Thin": the group before the first ":" of each piece, the option
// after it. A piece without ":" names a group without an option, so its text still shows; an empty
// piece (a stray comma) names nothing and is passed over.
TicketGroups preferenceGroups(const QString& preferences) {
    TicketGroups groups;
    if (preferences.isEmpty()) return groups;
    for (const QString& piece : preferences.split(QLatin1Char(','))) {
        if (piece.isEmpty()) continue;
        const qsizetype colon = piece.indexOf(QLatin1Char(':'));
        if (colon < 0) {
            ticketGroupFor(groups, piece);
            continue;
        }
        ticketGroupFor(groups, piece.left(colon)).append(piece.mid(colon + 1));
    }
    return groups;
}

// "Toppings : Olive,Onion|Sauce : Mild": the category before the first " : " of each piece, its
// values after it, split at ",". A piece without " : " is a category without values; an empty
// piece is passed over, as with the preferences.
TicketGroups customDetailGroups(const QString& details) {
    TicketGroups groups;
    if (details.size() <= 3) return groups;
    const QString between = q(" : ");
    for (const QString& piece : details.split(QLatin1Char('|'))) {
        if (piece.isEmpty()) continue;
        const qsizetype at = piece.indexOf(between);
        if (at < 0) {
            ticketGroupFor(groups, piece);
            continue;
        }
        ticketGroupFor(groups, piece.left(at))
            .append(piece.mid(at + between.size()).split(QLatin1Char(',')));
    }
    return groups;
}

void groupRows(EscPosBuilder& ticket, const TicketGroups& groups) {
    const QString groupIndent(3, QLatin1Char(' '));
    const QString valueIndent(6, QLatin1Char(' '));
    for (const auto& [group, values] : groups) {
        ticketUnderName(ticket, groupIndent + group, LabelStyle);
        for (const QString& value : values)
            ticketUnderName(ticket, valueIndent + value, PlainStyle);
    }
}

Status itemRows(EscPosBuilder& ticket, const Json& item) {
    const auto price = amountOf(item, "price");
    if (!price) return price.error();
    const auto amount = amountOf(item, "amount");
    if (!amount) return amount.error();

    const QStringList names = ticketPieces(shown(item, "itemName"), 21);
    ticket.row({{shown(item, "quantity"), 2},
                {names.first(), 6, LabelStyle},
                {twoDecimalsQ(*price), 2},
                {twoDecimalsQ(*amount), 2}});
    for (qsizetype i = 1; i < names.size(); ++i)
        ticketUnderName(ticket, names[i], LabelStyle);

    const QString note = shown(item, "note");
    if (!note.isEmpty()) {
        for (const QString& piece : ticketPieces(q("[Note: ") + note + q("]"), 23))
            ticketUnderName(ticket, piece, PlainStyle);
    }
    groupRows(ticket, preferenceGroups(shown(item, "preferences")));
    groupRows(ticket, customDetailGroups(shown(item, "customdetails")));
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
    double taxSum = 0;
    double charges = 0;
    double netTotal = 0;
};

Result<OnlineTotals> readTotals(const Json& order) {
    OnlineTotals totals;
    // "amount" comes as a plain number; the others may be texts with thousands commas.
    const struct {
        double* target;
        const char* key;
        bool texts;
    } amounts[] = {
        {&totals.amount, "amount", false},   {&totals.discount, "discount", true},
        {&totals.subTotal, "amountN", true}, {&totals.paymentFees, "paymentfees", true},
        {&totals.charges, "chargesN", true}, {&totals.netTotal, "totalAmountN", true},
    };
    for (const auto& [target, key, texts] : amounts) {
        const auto value = amountOf(order, key, texts);
        if (!value) return value.error();
        *target = *value;
    }
    const Json& taxes = ticketField(order, "FoodTaxList");
    if (taxes.is_array()) {
        for (const Json& tax : taxes) {
            const auto value = amountOf(tax, "TaxPercentage");
            if (!value) return value.error();
            totals.taxRows.append({shown(tax, "TaxName"), shown(tax, "TaxPercentage")});
            totals.taxSum += *value;
        }
    }
    return totals;
}

} // namespace

Status OnlineItemRows(EscPosBuilder& ticket, const Json& orderItemList) {
    if (!orderItemList.is_array()) return {};
    for (const Json& item : orderItemList) {
        if (Status status = itemRows(ticket, item); !status) return status;
    }
    return {};
}

Status OnlineBillTicket(EscPosBuilder& ticket, OnlineTicketForm form, const Json& order,
                        const ShopTexts& shop) {
    const auto totals = readTotals(order);
    if (!totals) return totals.error();
    const bool ble = form == OnlineTicketForm::Ble;

    // Header.
    if (ble) ticket.reset();
    ticketCentred(ticket, 1, shown(order, "OrderId"), BigIdStyle);
    if (ble) {
        ticket.emptyLines(1);
        ticket.reset();
    }
    ticketCentred(ticket, 1, ticketText(shop.name), WideCentreStyle);
    if (ble)
        ticket.emptyLines(1);
    else
        ticket.textLine(QString(ticket.lineChars(), QLatin1Char(' ')), PlainStyle);
    if (!shop.address.isEmpty()) ticket.textLine(ticketText(shop.address), HeadingStyle);
    ticket.horizontalRule();
    ticketCentred(ticket, 1, q("Phone No: ") + ticketText(shop.phone), HeadingStyle);
    if (!shop.website.isEmpty()) ticketCentred(ticket, 1, ticketText(shop.website), HeadingStyle);
    ticket.horizontalRule();
    ticketCentred(ticket, 1, q("Ordered at ") + shown(order, "placed_order_time"), HeadingStyle);
    ticket.horizontalRule();
    if (ble) ticket.reset();

    // Customer.
    const bool home = isText(order, "Delivery_method", "Home Delivery");
    const bool dineIn = isText(order, "Delivery_method", "Dine In");
    ticket.row({{q("Customer Info:"), 10, WideLabelStyle}, ticketSpacer(1), ticketSpacer(1)});
    ticketLabelValue(ticket, 2, q("Name :"), shown(order, "UserName"));
    if (ble) ticket.reset();
    const QString mobile = shown(order, "MobileNo");
    if (!mobile.isEmpty()) ticketLabelValue(ticket, 2, q("Phone :"), mobile);
    if (home) ticket.textLine(q("Deliver to: ") + shown(order, "Address"), CentredPlainStyle);
    if (dineIn) {
        if (ble)
            ticketCentred(ticket, 1, q("Table Number: ") + shown(order, "TableNo"), HeadingStyle);
        else
            ticketLabelValue(ticket, 4, q("Table Number :"), shown(order, "TableNo"));
    }
    const QString delivery = home ? q("Cash on Delivery") : shown(order, "Delivery_method");
    const QString payment = shown(order, "Payment_method");
    ticketLabelValue(ticket, ble ? 3 : 4, ble ? q("Delivery :") : q("Order Type :"), delivery);
    ticketLabelValue(ticket, ble ? 3 : 4, ble ? q("Payment :") : q("Payment Mode :"), payment);
    ticket.horizontalRule();

    // Items.
    ticketCentred(ticket, 2, q("Order Details"), HeadingStyle);
    if (ble) ticket.reset();
    ticket.horizontalRule();
    ticket.row({{ble ? q("Qty") : q("Qty  "), 2, LabelStyle},
                {q("Item"), 6, LabelStyle},
                {q("Rate"), 2, LabelStyle},
                {q("Total"), 2, LabelStyle}});
    ticket.horizontalRule();
    if (Status status = OnlineItemRows(ticket, ticketField(order, "OrderItemList")); !status)
        return status;
    if (ble) ticket.reset();
    ticket.horizontalRule();

    // Totals, as the web order carries them.
    const QString currency = shown(order, "Currency");
    amountRow(ticket, q("Total"), currency + twoDecimalsQ(totals->amount), true);
    if (totals->discount > 0)
        amountRow(ticket, q("Discount"), currency + shown(order, "discount"), false);
    amountRow(ticket, q("Sub Total"), currency + twoDecimalsQ(totals->subTotal), true);
    if (totals->paymentFees > 0)
        amountRow(ticket, q("Online Fee"), currency + twoDecimalsQ(totals->paymentFees), true);
    for (const auto& [name, percentage] : totals->taxRows)
        amountRow(ticket, name, currency + percentage, false);
    if (totals->taxSum > 0)
        amountRow(ticket, q("Total Tax"), currency + twoDecimalsQ(totals->taxSum), true);
    if (totals->charges > 0)
        amountRow(ticket, q("Delivery Charge"), currency + shown(order, "chargesN"), false);
    ticket.horizontalRule();
    amountRow(ticket, q("Net Total"), currency + twoDecimalsQ(totals->netTotal), true);
    ticket.horizontalRule();
    ticketCentred(ticket, 2,
                  isText(order, "Payment_method", "Online") ? q("P A I D") : q("U N P A I D"),
                  WideCentreStyle);

    // Footer: the cut alone, no drawer kick.
    if (ble) ticket.reset();
    ticket.horizontalRule();
    ticketCentred(ticket, 2, q("Powered by Kavrello"), HeadingStyle);
    ticketCentred(ticket, 2, q("Thank You"), HeadingStyle);
    ticket.cut();
    return {};
}

} // namespace kv
