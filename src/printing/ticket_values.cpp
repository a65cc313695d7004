/*
 * Turns the loosely typed JSON of an order into printable texts, finite amounts and named groups,
 * and puts recurring row shapes on an `EscPosBuilder`. A value passes through `ticketField`, which
 * stands in a null for a missing member, and then `ticketShown`, which strips control characters;
 * amounts and choice groups are built on that pair. Option and choice texts end up in a
 * `TicketGroups` list through `ticketGroupFor`, so a repeated group name extends its first entry.
 * Failures in amounts travel back as a `Result`, while missing texts become blank. The code keeps
 * no state between calls apart from one constant null value.
 */
#include "printing/ticket_values.h"

#include "foundation/number_text.h"
#include "printing/ticket_text.h"

#include <cmath>

namespace kv {

using Json = nlohmann::ordered_json;

// The result refers into `map` or to one shared static null, so nothing is copied, and `map` must
// outlive the reference.
const Json& ticketField(const Json& map, const char* key) {
    static const Json none;
    if (!map.is_object()) return none;
    const auto it = map.find(key);
    return it == map.end() ? none : *it;
}

QString ticketShown(const Json& value) {
    // `is_number_integer` is also true for unsigned values, so the unsigned case is tested first;
    // read as signed, a value above the signed 64-bit maximum would change.
    QString text;
    if (value.is_string())
        text = QString::fromStdString(value.get<std::string>());
    else if (value.is_number_integer() && value.is_number_unsigned())
        text = QString::number(value.get<std::uint64_t>());
    else if (value.is_number_integer())
        text = numberQText(value.get<std::int64_t>());
    else if (value.is_number_float())
        text = numberQText(value.get<double>());
    else if (value.is_boolean())
        text = value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    else if (!value.is_null())
        text = QString::fromStdString(value.dump());
    return ticketText(text);
}

Result<double> ticketAmount(const Json& value, const char* what, bool dropCommas) {
    if (value.is_number()) return value.get<double>(); // JSON has no nan or inf
    // Null becomes empty text and a boolean becomes "true" or "false", so both end in the error
    // below.
    QString text = ticketShown(value).trimmed();
    if (dropCommas) text.remove(QLatin1Char(','));
    bool ok = false;
    const double number = text.toDouble(&ok);
    // "nan" and "inf" read as numbers but would print as such.
    if (!ok || !std::isfinite(number))
        return Error{QStringLiteral("%1 is not a number: \"%2\"").arg(QString::fromUtf8(what), text)};
    return number;
}

// `size` must be at least 1, or `rest` never gets shorter. With size 10, 25 characters give pieces
// of 10, 10 and 5, and 20 give two of 10, since the loop stops once the rest fits.
QStringList ticketPieces(const QString& text, int size) {
    QStringList out;
    QString rest = text;
    while (rest.size() > size) {
        out.append(rest.left(size));
        rest = rest.mid(size);
    }
    out.append(rest);
    return out;
}

// The returned reference points into `groups`; use it before another group is appended, which may
// move the entries.
QStringList& ticketGroupFor(TicketGroups& groups, const QString& name) {
    for (auto& group : groups) {
        if (group.first == name) return group.second;
    }
    groups.append({name, {}});
    return groups.last().second;
}

TicketGroups ticketOptionGroups(const QString& names) {
    TicketGroups groups;
    if (names.isEmpty()) return groups;
    QStringList entries = names.split(QLatin1Char(','));
    entries.removeFirst();
    for (const QString& entry : std::as_const(entries)) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        // `value()` gives an empty string for a missing part, so an entry without ":" opens a
        // group with one blank value.
        ticketGroupFor(groups, parts.value(0)).append(parts.value(1));
    }
    return groups;
}

TicketGroups ticketChoiceGroups(const Json& selections) {
    TicketGroups groups;
    if (!selections.is_array() || selections.dump().size() <= 3) return groups;
    const QString between = QStringLiteral(" : ");
    for (const Json& selection : selections) {
        // Joined and then cut at the first " : ", which is always found because it was just
        // inserted. "Sauce" with "Mild,Hot," is cut at 5 and read on from 8, giving Mild, Hot and
        // a blank. A category that itself holds " : " is cut there, and its remainder joins the
        // first value.
        const QString entry = ticketShown(ticketField(selection, "item_cust_category")) + between +
                              ticketShown(ticketField(selection, "item_cust_values"));
        const qsizetype at = entry.indexOf(between);
        ticketGroupFor(groups, entry.left(at))
            .append(entry.mid(at + between.size()).split(QLatin1Char(',')));
    }
    return groups;
}

TicketColumn ticketSpacer(int width) {
    return {QString(), width, PlainStyle};
}

// The three widths add up to 12: a `side` of 2 leaves 8 for the text.
void ticketCentred(EscPosBuilder& ticket, int side, const QString& text, const TicketStyle& style) {
    ticket.row({ticketSpacer(side), {text, 12 - 2 * side, style}, ticketSpacer(side)});
}

void ticketLabelValue(EscPosBuilder& ticket, int labelWidth, const QString& label,
                      const QString& value) {
    ticket.row(
        {{label, labelWidth, LabelStyle}, ticketSpacer(1), {value, 11 - labelWidth, AmountStyle}});
}

void ticketUnderName(EscPosBuilder& ticket, const QString& text, const TicketStyle& style) {
    ticket.row({ticketSpacer(2), {text, 6, style}, ticketSpacer(2), ticketSpacer(2)});
}

TicketLanguage ticketLanguage(const QString& mode) {
    if (mode == QLatin1String("primary")) return TicketLanguage::Primary;
    if (mode == QLatin1String("secondary")) return TicketLanguage::Secondary;
    if (mode == QLatin1String("both")) return TicketLanguage::Both;
    return TicketLanguage::None;
}

bool ticketLanguageText(TicketLanguage language) {
    return language == TicketLanguage::Primary || language == TicketLanguage::Both;
}

bool ticketLanguagePicture(TicketLanguage language) {
    return language == TicketLanguage::Secondary || language == TicketLanguage::Both;
}

QString ticketFirstPiece(const QString& text, const QString& separator) {
    return text.section(separator, 0, 0);
}

// `section` returns empty text both for a missing piece and for a blank one, so the separator is
// looked for first; a text ending in its only separator gives an empty string, not none.
std::optional<QString> ticketSecondPiece(const QString& text, const QString& separator) {
    if (!text.contains(separator)) return std::nullopt;
    return text.section(separator, 1, 1);
}

// Commas are not dropped here, so "1,200.00" is an error, as is a missing member. A `subTotal` of
// 4.5 with a quantity of 3 makes a line total of 13.5.
Result<TicketLinePrice> ticketLinePrice(const Json& item) {
    const auto price = ticketAmount(ticketField(item, "order_item_price"), "order_item_price");
    if (!price) return price.error();
    const auto subTotal = ticketAmount(ticketField(item, "subTotal"), "subTotal");
    if (!subTotal) return subTotal.error();
    const auto qty = ticketAmount(ticketField(item, "order_item_qty"), "order_item_qty");
    if (!qty) return qty.error();
    return TicketLinePrice{twoDecimalsQ(*price), numberQText(*subTotal * *qty)};
}

} // namespace kv
