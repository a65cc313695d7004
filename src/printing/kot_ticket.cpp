/*
 * Turns one JSON order into the ESC/POS bytes of a kitchen ticket. The order's kinds are checked
 * first, so a malformed one fails before a byte is handed on. One of two layouts then runs by
 * form: a compact one for BLE, or a column one shared by the network, USB and paired Bluetooth
 * forms. Both send each print operation through a single writer, which passes its bytes to the
 * caller's sink at once and goes quiet after the first failure. Callers can stream operation by
 * operation, or collect the whole ticket, where an error discards what was built.
 */
#include "printing/kot_ticket.h"

#include "printing/ticket_image.h"
#include "printing/ticket_text.h"
#include "printing/ticket_values.h"

#include <QImage>
#include <QList>
#include <QStringList>

#include <optional>
#include <utility>

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

// The literals include Arabic, so they are decoded as UTF-8 rather than Latin-1.
QString kotText(const char* text) {
    return QString::fromUtf8(text);
}

QString kotBlanks(int count) {
    return QString(count, QLatin1Char(' '));
}

// Given both to the text drawing and to the fitting of its bitmap, so the two steps agree on the
// placement.
const QString kKotCenter = QStringLiteral("center");

// Builds one operation at a time in one builder and hands each operation's bytes on at once. The
// first failure sticks: nothing is built or handed on after it.
class KotWriter {
public:
    // The sink is kept by reference, so the function passed here must outlive the writer.
    KotWriter(PaperWidth paper, const std::function<Status(const QByteArray&)>& sink)
        : m_ticket(paper), m_sink(sink) {}

    bool wide() const { return m_ticket.paper() == PaperWidth::Mm80; }
    const Status& status() const { return m_status; }

    // One call is one sink call, even when a row wraps over several printed lines. The builder is
    // kept between calls and still knows the printer's current style, so the pieces only print
    // correctly when sent in order and without gaps.
    template <typename Build> void put(Build build) {
        if (!m_status) return;
        build(m_ticket);
        // The bytes leave the builder before the sink answers, so a failed piece cannot be sent
        // again from here. The stored failure stops later pieces, which would rely on style
        // commands the printer may never have received.
        m_status = m_sink(m_ticket.takeBytes());
    }
    void row(const QList<TicketColumn>& columns) {
        put([&](EscPosBuilder& ticket) { ticket.row(columns); });
    }
    void centred(int side, const QString& text, const TicketStyle& style) {
        put([&](EscPosBuilder& ticket) { ticketCentred(ticket, side, text, style); });
    }
    void underName(const QString& text, const TicketStyle& style) {
        put([&](EscPosBuilder& ticket) { ticketUnderName(ticket, text, style); });
    }
    void textLine(const QString& text, const TicketStyle& style) {
        put([&](EscPosBuilder& ticket) { ticket.textLine(text, style); });
    }
    void rule() {
        put([](EscPosBuilder& ticket) { ticket.horizontalRule(); });
    }
    void emptyLines(int count) {
        put([count](EscPosBuilder& ticket) { ticket.emptyLines(count); });
    }
    void reset() {
        put([](EscPosBuilder& ticket) { ticket.reset(); });
    }
    void beep() {
        put([](EscPosBuilder& ticket) { ticket.beep(); });
    }
    void cut() {
        put([](EscPosBuilder& ticket) { ticket.cut(); });
    }
    // The second-language text drawn as a picture and centred on the paper.
    void picture(const QString& text) {
        // Checked here as well as in put(), so no picture is drawn for a ticket that has already
        // failed.
        if (!m_status) return;
        const QImage bitmap =
            imageRowBitmap(textToImageBytes(text, kKotCenter), kKotCenter, m_ticket.lineDots());
        // A text that cannot be drawn fails the ticket instead of being left out, since the
        // kitchen would not notice the gap. Rows already handed to the sink stay sent.
        if (bitmap.isNull()) {
            m_status = Error{kotText("the text could not be drawn: ") + text};
            return;
        }
        put([&](EscPosBuilder& ticket) { ticket.imageRow(bitmap); });
    }

private:
    // Kept for the whole ticket: a fresh builder per operation would assume plain style while the
    // printer was still bold or magnified.
    EscPosBuilder m_ticket;
    const std::function<Status(const QByteArray&)>& m_sink;
    Status m_status;
};

Error kotWrongKind(const char* key, const char* kind) {
    return Error{QStringLiteral("%1 is not %2").arg(kotText(key), kotText(kind))};
}

// The values a KOT reads by kind; anything else would print as a ticket short of its items or
// add-ons, which a kitchen cannot tell from a whole one.
Status kotOrderCheck(const Json& order) {
    // A null field passes throughout this check and counts as absent; only a value of the wrong
    // kind is an error. The first one found ends the check, and its message names the field, as in
    // "items is not a list".
    if (!order.is_object()) return kotWrongKind("the order", "a map");
    if (const Json& name = ticketField(order, "user_name"); !name.is_null() && !name.is_string())
        return kotWrongKind("user_name", "a text");
    const Json& items = ticketField(order, "items");
    if (items.is_null()) return {};
    if (!items.is_array()) return kotWrongKind("items", "a list");
    for (const Json& item : items) {
        if (!item.is_object()) return kotWrongKind("an entry of items", "a map");
        const Json& names = ticketField(item, "preference_names");
        if (!names.is_null() && !names.is_string())
            return kotWrongKind("preference_names", "a text");
        const Json& selections = ticketField(item, "custom_ids");
        if (selections.is_null()) continue;
        if (!selections.is_array()) return kotWrongKind("custom_ids", "a list");
        for (const Json& selection : selections) {
            if (!selection.is_object()) return kotWrongKind("an entry of custom_ids", "a map");
        }
    }
    return {};
}

// The order's lines; none when it has no "items" (a list of another kind fails the check first).
const Json& kotItems(const Json& order) {
    // Static because the function returns a reference, which must stay valid after the return.
    static const Json none = Json::array();
    const Json& items = ticketField(order, "items");
    return items.is_array() ? items : none;
}

// The order's texts every form prints.
struct KotOrderTexts {
    QString number;
    QString time;
    QString userName;
    QString method;
    QString table;
    bool dineIn = false;
    bool homeDelivery = false;
    // Refers into the input's order, so these texts must not outlive the input.
    const Json& items;

    explicit KotOrderTexts(const KotTicketInput& in) : items(kotItems(in.order)) {
        const Json& order = in.order;
        // The literal text "null" counts as no number, so the word never prints on the ticket.
        number = in.kotNumber == kotText("null") ? QString() : ticketText(in.kotNumber);
        time = ticketShown(ticketField(order, "delivery_datetime"));
        userName = ticketShown(ticketField(order, "user_name"));
        method = ticketShown(ticketField(order, "delivery_method"));
        table = ticketShown(ticketField(order, "table_no"));
        // The method is compared exactly, case included. Another spelling still prints as the
        // order type but brings no table row.
        dineIn = method == kotText("Dine In");
        homeDelivery = method == kotText("Home Delivery");
    }
    // Only "Home Delivery" is shortened; "Take Away" or an unknown method prints as it stands.
    QString orderType() const { return homeDelivery ? kotText("Delivery") : method; }
};

// A note "no onions" becomes "[Note: no onions]". Without a note the result is empty, not a pair
// of brackets, and callers skip the row on that.
QString kotNote(const Json& item) {
    const QString note = ticketShown(ticketField(item, "item_notes"));
    return note.isEmpty() ? QString() : kotText("[Note: ") + note + kotText("]");
}

TicketGroups kotOptions(const Json& item) {
    return ticketOptionGroups(ticketShown(ticketField(item, "preference_names")));
}

// The compact form: resets between its blocks, names whole, groups in 2/10 rows.
void kotBleTicket(KotWriter& out, const KotTicketInput& in) {
    const KotOrderTexts texts(in);
    out.reset();
    // BigIdStyle is three characters wide. On 58 mm the middle column spans 16 positions and holds
    // 5 such characters, so "KOT" fits on one line with a blank on each side.
    out.row({ticketSpacer(3), {kotText("KOT"), 6, BigIdStyle}, ticketSpacer(3)});
    out.centred(1, texts.number, BigIdStyle);
    out.emptyLines(1);
    out.reset();
    out.centred(1, ticketText(in.shopName), HeadingStyle);
    out.rule();
    out.centred(1, out.wide() ? kotText("Ordered at ") + texts.time : texts.time, HeadingStyle);
    out.rule();
    out.reset();
    out.centred(1, texts.userName, HeadingStyle);
    out.reset();
    if (texts.dineIn) out.centred(1, kotText("Table Number: ") + texts.table, HeadingStyle);
    out.centred(1, texts.orderType(), WideCentreStyle);
    out.rule();
    // Double width leaves 24 characters a line on 80 mm; on 58 mm it would leave 16, so the narrow
    // paper keeps normal width and its 32.
    const TicketStyle& large = out.wide() ? WideLabelStyle : LabelStyle;
    out.textLine(kotText("Items:"), large);
    out.rule();

    // On 58 mm the columns take 5 and 27 positions, on 80 mm 8 and 40. Longer text wraps inside
    // the second column, but the blanks put before a name or value indent its first line only.
    const auto underQuantity = [&](const QString& text, const TicketStyle& style) {
        out.row({ticketSpacer(2), {text, 10, style}});
    };
    const auto groupRows = [&](const TicketGroups& groups) {
        for (const auto& [name, values] : groups) {
            underQuantity(kotBlanks(3) + name, LabelStyle);
            for (const QString& value : values)
                underQuantity(kotBlanks(6) + value, PlainStyle);
        }
    };
    for (const Json& item : texts.items) {
        out.textLine(ticketShown(ticketField(item, "order_item_qty")) + kotText(" x  ") +
                         ticketShown(ticketField(item, "order_itemname")),
                     large);
        if (const QString note = kotNote(item); !note.isEmpty()) underQuantity(note, PlainStyle);
        groupRows(kotOptions(item));
        groupRows(ticketChoiceGroups(ticketField(item, "custom_ids")));
        out.emptyLines(1);
    }

    out.reset();
    out.rule();
    out.centred(2, kotText("Powered by Kavrello"), HeadingStyle);
    out.centred(2, kotText("Thank You"), HeadingStyle);
    if (out.wide()) out.beep();
    // Sent on both paper widths in this form. The cut command carries its own five line feeds, so
    // no blank lines are added before it.
    out.cut();
}

// The second-language text of the order type's row.
QString kotOrderTypePicture(const QString& method) {
    // Matched against the order's own method text, not the printed order type, which has already
    // become "Delivery" for a home delivery.
    if (method == kotText("Home Delivery")) return kotText("توصيل منزلي");
    if (method == kotText("Dine In")) return kotText("تناول الطعام في");
    if (method == kotText("Take Away")) return kotText("يبعد");
    return QString();
}

// The item rows of the column form. The USB and paired forms print the primary language with the
// name wrapped; the network form prints names whole and follows its language mode.
void kotColumnItem(KotWriter& out, const Json& item, TicketLanguage language, bool wrapName) {
    // Only the picture side of the mode is asked for here. Unlike the headings, item text rows
    // therefore also print in the secondary mode, reduced to their English part.
    const bool pictures = ticketLanguagePicture(language);
    const QString quantity = ticketShown(ticketField(item, "order_item_qty"));
    const QString name = ticketShown(ticketField(item, "order_itemname"));
    const QString size = ticketShown(ticketField(item, "order_size")).toUpper();
    // Option groups are divided at a hyphen with blanks around it, option values and choice
    // categories at a bare one.
    const QString menuSeparator = kotText(" - ");
    const QString hyphen = kotText("-");
    // In the second-language modes a menu text prints its English part, followed by a picture of
    // its second-language part when it has one: a text in one language only keeps its text row.
    const auto english = [&](const QString& text, const QString& separator) {
        return pictures ? ticketFirstPiece(text, separator) : text;
    };
    const auto secondPicture = [&](const QString& text, const QString& separator) {
        if (!pictures) return;
        if (const auto part = ticketSecondPiece(text, separator)) out.picture(*part);
    };
    // With no menu language an item is reduced to its note: the name, options and choices are all
    // left out.
    const bool menuRows = language != TicketLanguage::None;

    if (menuRows) {
        const QString shownName = pictures ? extractEnglishDetails({name}).first() : name;
        // Wrapping works on the full name, not its English part. That is sound because wrapping is
        // asked for only by the forms fixed to the primary language, which draws no pictures.
        const QStringList names = wrapName ? ticketPieces(name, 21) : QStringList{shownName};
        const QString shownSize = pictures ? extractEnglishDetails({size}).first() : size;
        out.textLine(quantity + kotText(" X ") + names.first() + kotText("  ") + shownSize,
                     LabelStyle);
        // Starts at 1 because the first piece already stands on the quantity line, with the size
        // after it. A name in three pieces gives two further rows.
        for (qsizetype i = 1; i < names.size(); ++i)
            out.underName(names[i], LabelStyle);
        if (pictures) {
            // The quantity is repeated because the picture is a row of its own and must be
            // readable without the text row.
            if (const auto part = secondLanguagePart(name))
                out.picture(quantity + kotText(" X ") + *part);
            if (const auto part = secondLanguagePart(size)) out.picture(*part);
        }
    }

    // Stands before the early return below, so a note prints in every language mode. It is printed
    // as text only, never as a picture.
    if (const QString note = kotNote(item); !note.isEmpty()) {
        for (const QString& piece : ticketPieces(note, 23))
            out.underName(piece, PlainStyle);
    }
    if (!menuRows) return;

    for (const auto& [group, values] : kotOptions(item)) {
        out.underName(english(group, menuSeparator), LabelStyle);
        secondPicture(group, menuSeparator);
        for (const QString& value : values) {
            out.textLine(kotBlanks(9) + english(value, hyphen), PlainStyle);
            secondPicture(value, hyphen);
        }
    }
    const auto choiceRow = [&](const QString& text, const TicketStyle& style) {
        // The widths must add up to 12, which the builder asserts: 1 + 9 + 1 + 1. On 58 mm that
        // gives 2, 24, 3 and 3 positions.
        out.row({ticketSpacer(1), {text, 9, style}, ticketSpacer(1), ticketSpacer(1)});
    };
    for (const auto& [category, values] : ticketChoiceGroups(ticketField(item, "custom_ids"))) {
        choiceRow(kotBlanks(3) + english(category, hyphen), LabelStyle);
        secondPicture(category, hyphen);
        for (const QString& value : values)
            choiceRow(kotBlanks(6) + english(value, hyphen), PlainStyle);
    }
}

// The column form: 1/10/1 rows throughout, no resets inside, item rows by `kotColumnItem`.
void kotColumnTicket(KotWriter& out, const KotTicketInput& in) {
    const KotOrderTexts texts(in);
    // Only the network form reads the language mode; for the other forms the input's mode has no
    // effect.
    const bool network = in.form == KotForm::Network;
    const TicketLanguage language =
        network ? ticketLanguage(in.languageMode) : TicketLanguage::Primary;
    // A heading: its text row in "primary" and "both", its picture in "secondary" and "both".
    const auto heading = [&](auto textRow, const std::optional<QString>& picture) {
        // With no menu language neither branch runs and the heading disappears, while rows sent
        // directly through the writer, such as the number and the user name, still print.
        if (ticketLanguageText(language)) textRow();
        if (ticketLanguagePicture(language) && picture) out.picture(*picture);
    };
    const auto centredHeading = [&](const QString& text, const TicketStyle& style,
                                    const std::optional<QString>& picture) {
        heading([&] { out.centred(1, text, style); }, picture);
    };

    // The network form sends no initialisation, so its bytes count on a printer already in the
    // plain style and code table that a reset would select.
    if (!network) out.reset();
    out.centred(1, kotText("KOT"), BigIdStyle);
    if (network) out.emptyLines(1);
    out.centred(1, texts.number, BigIdStyle);
    out.emptyLines(1);
    const QString secondShop = ticketText(in.secondShopName);
    // The shop name's picture is dropped when the second name is the literal text "null"; the text
    // row does not depend on it.
    centredHeading(ticketText(in.shopName), HeadingStyle,
                   in.secondShopName == kotText("null") ? std::nullopt
                                                        : std::optional<QString>(secondShop));
    out.rule();
    // On 58 mm the time bypasses the heading logic, so it prints alone, without a label or
    // picture, in every language mode.
    if (out.wide())
        centredHeading(kotText("Ordered at ") + texts.time, HeadingStyle,
                       kotText("طلب في ") + texts.time);
    else
        out.centred(1, texts.time, HeadingStyle);
    out.rule();
    out.centred(1, texts.userName, HeadingStyle);
    if (texts.dineIn)
        centredHeading(kotText("Table Number: ") + texts.table, HeadingStyle,
                       kotText("رقم الطاولة: ") + texts.table);
    centredHeading(texts.orderType(), WideCentreStyle, kotOrderTypePicture(texts.method));
    out.rule();
    heading([&] { out.textLine(kotText("Items:"), WideLabelStyle); }, kotText("أغراض:"));
    out.rule();
    for (const Json& item : texts.items)
        kotColumnItem(out, item, language, !network);
    out.rule();
    centredHeading(kotText("Powered by Kavrello"), HeadingStyle, kotText("مدعوم من Kavrello"));
    centredHeading(kotText("Thank You"), HeadingStyle, kotText("شكرًا لك"));

    // The body is the same for the three column forms up to here; only the ending depends on how
    // the printer is reached.
    switch (in.form) {
    case KotForm::Network:
        if (out.wide()) out.beep();
        out.cut();
        break;
    case KotForm::PairedBluetooth:
        // Paired 58 mm printers have no cutter.
        if (out.wide()) {
            // Adds to the five line feeds inside the cut command, so the paper moves six lines
            // before the cut.
            out.emptyLines(1);
            out.cut();
        } else {
            out.emptyLines(4);
        }
        break;
    case KotForm::Usb:
        // The USB send feeds and cuts after the ticket itself.
        break;
    case KotForm::Ble:
        break; // the compact form ends itself
    }
}

} // namespace

// A bad order returns before the sink is called. A failure later, from the sink or from a picture,
// comes after earlier pieces were handed on, so a caller that streams to a printer may have a
// partial ticket out.
Status KotTicketRows(const KotTicketInput& input,
                     const std::function<Status(const QByteArray&)>& row) {
    if (Status checked = kotOrderCheck(input.order); !checked) return checked;
    KotWriter out(input.paper, row);
    if (input.form == KotForm::Ble)
        kotBleTicket(out, input);
    else
        kotColumnTicket(out, input);
    return out.status();
}

// Collects the same pieces in memory. Its sink always succeeds, so an error here comes from the
// order check or a picture, and the bytes gathered so far are dropped.
Result<QByteArray> KotTicket(const KotTicketInput& input) {
    QByteArray bytes;
    const std::function<Status(const QByteArray&)> append = [&bytes](const QByteArray& row) {
        bytes += row;
        return Status::success();
    };
    if (Status built = KotTicketRows(input, append); !built) return built.error();
    return bytes;
}

} // namespace kv
