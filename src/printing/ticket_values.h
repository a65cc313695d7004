// Reading an order's values for a ticket: texts as printed, amounts, wrapping and the option and
// choice groups every ticket of a cart line shows.
#pragma once

#include "foundation/result.h"
#include "printing/esc_pos_builder.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>

namespace kv {

// The member, or a null value when it is missing or `map` is no object.
const nlohmann::ordered_json& ticketField(const nlohmann::ordered_json& map, const char* key);

// A stored value as the ticket shows it (texts as they are, numbers in their plain form, null as
// nothing), already cleaned of control characters.
QString ticketShown(const nlohmann::ordered_json& value);

// A number stored as a number or as its decimal text (commas dropped first when asked); an error
// naming `what` otherwise.
Result<double> ticketAmount(const nlohmann::ordered_json& value, const char* what,
                            bool dropCommas = false);

// The text cut into pieces of `size` characters, the last one 1 to `size` long (one empty piece
// for the empty text).
QStringList ticketPieces(const QString& text, int size);

// Named groups of values, in the order each group first appeared.
using TicketGroups = QList<std::pair<QString, QStringList>>;
// The group's value list, opened at the end when it is new.
QStringList& ticketGroupFor(TicketGroups& groups, const QString& name);

// A cart line's "preference_names" (",Spice:Hot,Size:Large,Spice:Extra", the first piece empty
// and dropped): group before the first ":", value up to the second.
TicketGroups ticketOptionGroups(const QString& names);

// A cart line's "custom_ids" (selections of "item_cust_category" and "item_cust_values"; the
// values end with a comma, so each selection ends in a blank value). Nothing when its text form
// is 3 characters or fewer.
TicketGroups ticketChoiceGroups(const nlohmann::ordered_json& selections);

// The row shapes every ticket repeats, over the 12-unit grid.
// An empty column of `width` units.
TicketColumn ticketSpacer(int width);
// [side spacer; text; side spacer].
void ticketCentred(EscPosBuilder& ticket, int side, const QString& text, const TicketStyle& style);
// [label `LabelStyle`; 1 spacer; value `AmountStyle`], the label `labelWidth` units wide.
void ticketLabelValue(EscPosBuilder& ticket, int labelWidth, const QString& label,
                      const QString& value);
// Text under an item's name, in the name column of the 2/6/2/2 item rows.
void ticketUnderName(EscPosBuilder& ticket, const QString& text, const TicketStyle& style);

// How the language preference "displayLanMenu" shapes the rows of a network ticket; the values
// are compared exactly, so any other text (an unset one reads "null") is None.
enum class TicketLanguage { Primary, Secondary, Both, None };
TicketLanguage ticketLanguage(const QString& mode);
// Whether the mode prints the English text of a heading, and whether it prints its picture.
bool ticketLanguageText(TicketLanguage language);
bool ticketLanguagePicture(TicketLanguage language);

// The pieces of a bilingual option or choice text split at `separator`, as its rows take them:
// untrimmed, the second missing when the text has no separator.
QString ticketFirstPiece(const QString& text, const QString& separator);
std::optional<QString> ticketSecondPiece(const QString& text, const QString& separator);

// The priced columns of a cart line's first row: "order_item_price" with two decimals and
// "subTotal" times "order_item_qty" in its plain number form. An error naming the first of the
// three that is not a number.
struct TicketLinePrice {
    QString price;
    QString lineTotal;
};
Result<TicketLinePrice> ticketLinePrice(const nlohmann::ordered_json& item);

} // namespace kv
