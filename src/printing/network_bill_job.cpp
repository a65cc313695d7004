/*
 * Prints the copies of a bill on a network printer that is already connected, then closes the
 * connection. networkBillJob makes one BillWriter for all copies; billCopy lays out each copy
 * through it and hands each order line to itemBlock. The writer sends a row as soon as it is
 * built, while its heading() and amount() choose text, picture or both from the language mode.
 * Because the writer keeps the error, the layout code can go on calling it without checking each
 * row. At the end sendFailed() decides how the job closes and whether the printer counts as
 * failed.
 */
#include "printing/network_bill_job.h"

#include "foundation/number_text.h"
#include "printing/ticket_image.h"
#include "printing/ticket_text.h"
#include "printing/ticket_values.h"

#include <QImage>
#include <QList>

#include <optional>
#include <utility>

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

// Decodes the literal as UTF-8, which the second-language texts need: read as Latin-1, each Arabic
// letter would turn into two wrong characters.
QString billText(const char* text) {
    return QString::fromUtf8(text);
}

QString blanks(int count) {
    return QString(count, QLatin1Char(' '));
}

using LanguageMode = TicketLanguage;

// The alignment names given to both the drawing of a picture and its placing on the row; image()
// passes one value to both, so the two steps agree.
const QString kStart = QStringLiteral("start");
const QString kCenter = QStringLiteral("center");

// Builds the rows of one connection and writes each to it as soon as it is built, so the printer
// receives them in ticket order. The first failure sticks: nothing is built or written after it.
class BillWriter {
public:
    BillWriter(NetworkPrinterClient& client, PaperWidth paper, LanguageMode mode)
        : m_client(client), m_ticket(paper), m_mode(mode) {}

    PaperWidth paper() const { return m_ticket.paper(); }
    bool wide() const { return m_ticket.paper() == PaperWidth::Mm80; }
    LanguageMode mode() const { return m_mode; }
    bool secondLanguage() const { return ticketLanguagePicture(m_mode); }
    bool failed() const { return m_error.has_value(); }
    bool sendFailed() const { return m_sendFailed; }
    // Call it only after failed() is true: it dereferences the optional, which is empty until
    // then.
    const Error& error() const { return *m_error; }

    // A value of the order that the ticket cannot use.
    void fail(Error error) {
        // A later error must not replace the first, since the first one names the value or write
        // that really stopped the bill.
        if (!m_error) m_error = std::move(error);
    }

    void row(const QList<TicketColumn>& columns) {
        if (failed()) return;
        m_ticket.row(columns);
        send();
    }
    // The widths add up to the 12 units of a row: a side of 1 gives 1 + 10 + 1, a side of 2 gives
    // 2 + 8 + 2.
    void centred(int side, const QString& text, const TicketStyle& style) {
        row({ticketSpacer(side), {text, 12 - 2 * side, style}, ticketSpacer(side)});
    }
    // The value gets what the label and a one-unit gap leave of 12: a label of 3 leaves 8, a label
    // of 7 leaves 4. The label width must therefore stay below 11.
    void labelValue(int labelWidth, const QString& label, const QString& value) {
        row({{label, labelWidth, LabelStyle}, ticketSpacer(1), {value, 11 - labelWidth, AmountStyle}});
    }
    void textLine(const QString& text, const TicketStyle& style) {
        if (failed()) return;
        m_ticket.textLine(text, style);
        send();
    }
    void rule() {
        if (failed()) return;
        m_ticket.horizontalRule();
        send();
    }
    void emptyLine() {
        if (failed()) return;
        m_ticket.emptyLines(1);
        send();
    }
    void cutAndKick(bool cashDrawer) {
        if (failed()) return;
        m_ticket.cut();
        send();
        // The cut is a write of its own, so it can fail; the drawer then stays shut.
        if (cashDrawer && !failed()) {
            m_ticket.drawerKick();
            send();
        }
    }
    // The text drawn as a picture, on paper-wide rows, its ink placed as `align` says.
    void image(const QString& text, const QString& align) {
        if (failed()) return;
        const QByteArray png = textToImageBytes(text, align);
        const QImage bitmap = imageRowBitmap(png, align, m_ticket.lineDots());
        // A picture that cannot be drawn goes through fail() alone, so sendFailed() stays false
        // and the job treats it like a bad order value: the connection is still open and has to be
        // closed.
        if (bitmap.isNull()) return fail(Error{billText("the text could not be drawn: ") + text});
        m_ticket.imageRow(bitmap);
        send();
    }

    // A heading: its text row in "primary" and "both", its picture in "secondary" and "both".
    template <typename TextRow>
    void heading(TextRow textRow, const std::optional<QString>& picture, const QString& align) {
        // `textRow` runs only when the mode has text, so rows built inside it are skipped
        // otherwise. An empty `picture` means there is nothing to draw, as for a shop without a
        // second-language text.
        if (ticketLanguageText(m_mode)) textRow();
        if (secondLanguage() && picture) image(*picture, align);
    }
    // An amount: its text row in the three modes, followed by its label's picture in the two
    // second-language modes.
    template <typename TextRow> void amount(TextRow textRow, const QString& picture) {
        // Unlike heading(), this keeps the text row in "secondary" too, because the picture
        // carries only the label and the figure would otherwise be lost.
        if (m_mode == LanguageMode::None) return;
        textRow();
        if (secondLanguage()) image(picture, kStart);
    }

private:
    // Its callers check failed() first, so a failure here is the first one. That keeps
    // m_sendFailed and m_error in step: the flag is true exactly when the stored error came from a
    // write.
    void send() {
        if (Status written = m_client.write(m_ticket.takeBytes()); !written) {
            m_sendFailed = true;
            fail(written.error());
        }
    }

    // Held by reference: the client must outlive the writer.
    NetworkPrinterClient& m_client;
    EscPosBuilder m_ticket;
    LanguageMode m_mode;
    std::optional<Error> m_error;
    bool m_sendFailed = false;
};

// Under the item name, in the name column.
void underName(BillWriter& out, const QString& text, const TicketStyle& style) {
    // The first spacer is as wide as the quantity column, so the text starts where the item name
    // does.
    out.row({ticketSpacer(2), {text, 6, style}, ticketSpacer(2), ticketSpacer(2)});
}

// Both amounts are read before the first row, so an item with an unusable quantity or subTotal
// prints nothing of itself, though the rows before it are already on paper.
void itemBlock(BillWriter& out, const Json& item) {
    const Json& qtyValue = ticketField(item, "order_item_qty");
    const auto qty = ticketAmount(qtyValue, "order_item_qty");
    if (!qty) return out.fail(qty.error());
    const auto subTotal = ticketAmount(ticketField(item, "subTotal"), "subTotal");
    if (!subTotal) return out.fail(subTotal.error());

    const QString name = ticketShown(ticketField(item, "order_itemname"));
    const QString size = ticketShown(ticketField(item, "order_size")).toUpper();
    const QString quantity = ticketShown(qtyValue);
    const QString price = ticketShown(ticketField(item, "order_item_price"));
    // subTotal counts for one unit here: 4.5 with a quantity of 2 gives a line total of 9.
    const QString lineTotal = numberQText(*subTotal * *qty);
    const auto itemRow = [&](const QString& text) {
        // Both layouts fill 12 units, 2 + 6 + 2 + 2 and 2 + 7 + 3; the narrow one drops the unit
        // price. The column heading in billCopy uses the same widths, so change them together.
        if (out.wide())
            out.row({{quantity, 2}, {text, 6, LabelStyle}, {price, 2}, {lineTotal, 2}});
        else
            out.row({{quantity, 2}, {text, 7, LabelStyle}, {lineTotal, 3}});
    };
    // With a mode of None neither branch runs, here or in the two loops below, so only the item's
    // note is printed.
    if (out.mode() == LanguageMode::Primary) {
        itemRow(name + billText("  ") + size);
    } else if (out.secondLanguage()) {
        itemRow(extractEnglishDetails({name}).first() + billText("  ") +
                extractEnglishDetails({size}).first());
        // A part missing in one of the two texts leaves the other alone in the picture.
        const QStringList parts = extractArabicDetails({name, size});
        if (!parts.isEmpty()) out.image(parts.join(billText(" - ")), kCenter);
    }

    const QString note = ticketShown(ticketField(item, "item_notes"));
    if (!note.isEmpty()) {
        // The brackets are added before the split, so they count towards the piece length and
        // enclose the note as a whole, not each piece.
        for (const QString& piece : ticketPieces(billText("[Note: ") + note + billText("]"), 23))
            underName(out, piece, PlainStyle);
    }

    // Group names are split at a hyphen with blanks around it, so "Semi-dry" stays whole; option
    // values and the choices below are split at a bare hyphen.
    const QString menuSeparator = billText(" - ");
    const QString hyphen = billText("-");
    const TicketGroups options =
        ticketOptionGroups(ticketShown(ticketField(item, "preference_names")));
    for (const auto& [group, values] : options) {
        if (out.mode() == LanguageMode::Primary) {
            underName(out, group, LabelStyle);
            for (const QString& value : values)
                out.textLine(blanks(9) + value, PlainStyle);
        } else if (out.secondLanguage()) {
            underName(out, ticketFirstPiece(group, menuSeparator), LabelStyle);
            if (const auto second = ticketSecondPiece(group, menuSeparator))
                out.image(*second, kCenter);
            for (const QString& value : values) {
                out.textLine(blanks(9) + ticketFirstPiece(value, hyphen), PlainStyle);
                if (const auto second = ticketSecondPiece(value, hyphen))
                    out.image(*second, kCenter);
            }
        }
    }

    const auto choiceRow = [&](const QString& text, const TicketStyle& style) {
        // Text starts after one unit and has nine, 1 + 9 + 1 + 1 in all; the leading blanks given
        // by the callers indent a category by 3 and its values by 6.
        out.row({ticketSpacer(1), {text, 9, style}, ticketSpacer(1), ticketSpacer(1)});
    };
    for (const auto& [category, values] : ticketChoiceGroups(ticketField(item, "custom_ids"))) {
        if (out.mode() == LanguageMode::Primary) {
            choiceRow(blanks(3) + category, LabelStyle);
            for (const QString& value : values)
                choiceRow(blanks(6) + value, PlainStyle);
        } else if (out.secondLanguage()) {
            choiceRow(blanks(3) + ticketFirstPiece(category, hyphen), LabelStyle);
            if (const auto second = ticketSecondPiece(category, hyphen))
                out.image(*second, kCenter);
            for (const QString& value : values)
                choiceRow(blanks(6) + ticketFirstPiece(value, hyphen), PlainStyle);
        }
    }
}

// The texts of the column heading's picture, its blanks placing each word over its column.
QString columnHeadingPicture(PaperWidth paper, LanguageMode mode) {
    // Arabic runs from right to left, so the word written first lands at the right. The order is
    // thus the reverse of the text row: the total's word comes first and the quantity's last. The
    // blank counts are tied to the column widths of that row.
    if (paper == PaperWidth::Mm80)
        return billText("المجموع") + blanks(8) + billText("معدل") + blanks(31) + billText("غرض") + blanks(5) +
               billText("الكمية");
    return billText("المجموع") + blanks(mode == LanguageMode::Both ? 21 : 34) + billText("غرض") + blanks(5) +
           billText("الكمية");
}

// Writes one whole copy, from the order id to the cut. It returns early on an error, so a failed
// copy is left without its ending.
void billCopy(BillWriter& out, const NetworkBillInput& in, bool cashDrawer) {
    const Json& order = in.order;
    const auto field = [&](const char* key) { return ticketShown(ticketField(order, key)); };
    // An empty preference becomes no picture at all, so heading() skips it instead of drawing an
    // empty text.
    const std::optional<QString> secondShop =
        in.secondShopText.isEmpty() ? std::nullopt : std::optional<QString>(in.secondShopText);

    out.centred(1, ticketText(in.orderId), BigIdStyle);
    out.emptyLine();
    out.heading([&] { out.centred(1, ticketText(in.shop.name), HeadingStyle); }, secondShop,
                kCenter);
    if (!out.wide()) out.emptyLine();
    const auto addressRow = [&] {
        if (!in.shop.address.isEmpty()) out.textLine(ticketText(in.shop.address), HeadingStyle);
    };
    out.heading(addressRow, secondShop, kCenter);
    out.rule();
    out.centred(1, billText("Phone No: ") + ticketText(in.shop.phone), HeadingStyle);
    if (!in.shop.website.isEmpty()) out.centred(1, ticketText(in.shop.website), HeadingStyle);
    out.rule();
    const QString time = field("delivery_datetime");
    // The narrow form prints the bare time outside heading(), so it appears in each language mode
    // and has no picture.
    if (out.wide())
        out.heading([&] { out.centred(1, billText("Ordered at ") + time, HeadingStyle); },
                    billText("طلب في ") + time, kCenter);
    else
        out.centred(1, time, HeadingStyle);
    out.rule();

    const auto customerInfo = [&] {
        out.row({{billText("Customer Info:"), 10, out.wide() ? WideLabelStyle : LabelStyle},
                 ticketSpacer(1),
                 ticketSpacer(1)});
    };
    out.heading(customerInfo, billText("معلومات العملاء:"), kStart);
    const QString method = field("delivery_method");
    // The comparison is exact, including case. It changes the printed method to " Delivery" and
    // adds the address line further down.
    const bool home = method == billText("Home Delivery");
    out.labelValue(3, billText("Name :"), field("user_name"));
    if (const QString mobile = field("user_mobile"); !mobile.isEmpty())
        out.labelValue(3, billText("Phone :"), mobile);
    if (method == billText("Dine In")) out.labelValue(7, billText("Table Number :"), field("table_no"));
    const int labelWidth = out.wide() ? 3 : 4;
    out.labelValue(labelWidth, out.wide() ? billText("Delivery :") : billText("Order type:"),
                   home ? billText(" Delivery") : method);
    out.labelValue(labelWidth, out.wide() ? billText("Payment :") : billText("Payment:"),
                   field("payment_method"));
    if (home) out.textLine(billText("Deliver to: ") + field("user_address"), HeadingStyle);
    out.rule();

    out.heading([&] { out.centred(1, billText("Order Details"), HeadingStyle); }, billText("تفاصيل الطلب"),
                kCenter);
    out.rule();
    const auto columnHeading = [&] {
        if (out.wide())
            out.row({{billText("Qty"), 2, LabelStyle},
                     {billText("Item"), 6, LabelStyle},
                     {billText("Rate"), 2, LabelStyle},
                     {billText("Total"), 2, LabelStyle}});
        else
            out.row({{billText("Qty"), 2, LabelStyle},
                     {billText("Item"), 7, LabelStyle},
                     {billText("Total"), 3, LabelStyle}});
    };
    out.heading(columnHeading, columnHeadingPicture(out.paper(), out.mode()), kStart);
    out.rule();
    // A missing list, or a value of another kind, prints no item rows and is no error; the bill
    // goes on with its totals.
    if (const Json& items = ticketField(order, "items"); items.is_array()) {
        for (const Json& item : items) {
            if (out.failed()) return;
            itemBlock(out, item);
        }
    }
    out.rule();
    if (out.failed()) return;

    // The taxes are summed before a total is printed, because the Total row comes first on paper
    // yet shows the amount without them.
    QList<std::pair<QString, double>> taxRows;
    double taxSum = 0;
    if (const Json& taxes = ticketField(order, "taxes"); taxes.is_array()) {
        for (const Json& tax : taxes) {
            const auto value = ticketAmount(ticketField(tax, "tax_amount"), "tax_amount", true);
            if (!value) return out.fail(value.error());
            taxRows.append({ticketShown(ticketField(tax, "tax_name")), *value});
            taxSum += *value;
        }
    }
    // Without tax rows the stored text is printed as it stands and is not checked to be a number.
    QString totalText = field("total_amount");
    if (!taxRows.isEmpty()) {
        const auto total = ticketAmount(ticketField(order, "total_amount"), "total_amount");
        if (!total) return out.fail(total.error());
        // A total_amount of 110 with taxes of 4 and 6 prints a Total of 100.00.
        totalText = twoDecimalsQ(*total - taxSum);
    }
    out.amount(
        [&] {
            out.row({{billText("Total"), 4, LabelStyle}, {totalText, 8, AmountStyle}});
        },
        billText("المجموع"));
    // Tax rows bypass amount(), so they print in each mode, even None.
    for (const auto& [name, value] : taxRows)
        out.row({{name, 6, LabelStyle}, {twoDecimalsQ(value), 6, AmountStyle}});

    // An order saved without a discount has the key absent or empty.
    const QString discount = field("discounted_amount");
    if (!discount.isEmpty()) {
        const auto value =
            ticketAmount(ticketField(order, "discounted_amount"), "discounted_amount");
        if (!value) return out.fail(value.error());
        // A discount of zero or less prints no row, but a text that is not a number has already
        // ended the bill above.
        if (*value > 0)
            out.amount(
                [&] {
                    out.row({{billText("Discount"), 6, LabelStyle}, {billText("-") + discount, 6, AmountStyle}});
                },
                billText("تخفيض"));
    }
    // baseAmount already has the discount taken off, so only the taxes are added: a subtotal of
    // 100 less 5 comes in as 95, and taxes of 10 make 105.00.
    const QString subTotal = twoDecimalsQ(in.baseAmount + taxSum);
    out.amount(
        [&] {
            out.row({{billText("Sub Total"), 6, LabelStyle}, {subTotal, 6, AmountStyle}});
        },
        billText("المجموع الفرعي"));
    out.rule();
    // The same figure as the Sub Total with the currency in front; nothing more is added or taken
    // off.
    const QString net = field("currency") + subTotal;
    out.amount(
        [&] {
            out.row({{billText("Net Total"), 6, LabelStyle}, {net, 6, AmountStyle}});
        },
        out.wide() ? billText("صافي المجموع") : billText("صافي الإجمالي"));
    out.rule();

    // The one second-language paid text is for a paid bill; an unpaid one says so in words too.
    out.heading([&] { out.centred(1, in.paid ? billText("P A I D") : billText("U N P A I D"), WideCentreStyle); },
                in.paid ? billText("مدفوع") : billText("غير مدفوع"), kCenter);
    out.rule();
    out.heading([&] { out.centred(1, billText("Powered by Kavrello"), HeadingStyle); },
                billText("مدعوم من Kavrello"), kCenter);
    out.heading([&] { out.centred(2, billText("Thank You"), HeadingStyle); }, billText("شكرًا لك"), kCenter);
    // This runs for each copy, so with the cash drawer on a bill of two copies kicks it twice.
    out.cutAndKick(cashDrawer);
}

} // namespace

// `client` and `failedPrinterIds` are references kept across the awaits, so the caller must keep
// both alive until the task ends; the other arguments are copies owned by the coroutine.
QCoro::Task<Status> networkBillJob(QString attempt, NetworkPrinterClient& client,
                                   NetworkBillInput input, QStringList& failedPrinterIds) {
    if (attempt != NetworkPrinterClient::successMessage()) {
        failedPrinterIds.append(input.record.id);
        // Success here means only that the job itself ran; the caller learns of the unreachable
        // printer from `failedPrinterIds`.
        co_return Status::success();
    }
    if (input.record.bill) {
        BillWriter out(client, input.paper, ticketLanguage(input.languageMode));
        // A count of zero or less prints nothing and still leads to the delayed close.
        for (int copy = 0; copy < input.record.noCopies && !out.failed(); ++copy)
            billCopy(out, input, input.cashDrawer);
        if (out.failed()) {
            const Error error = out.error();
            if (out.sendFailed()) {
                // The client closed the connection when the write failed.
                failedPrinterIds.append(input.record.id);
            } else {
                auto closing = client.disconnectFromPrinter();
                const Status closed = co_await std::move(closing);
                // The result of this close is dropped so that the caller gets the error that
                // stopped the bill.
                Q_UNUSED(closed);
            }
            co_return error;
        }
    }
    auto closing = client.disconnectAfterDelay();
    const Status closed = co_await std::move(closing);
    // A close that fails marks the printer, yet the job still returns success.
    if (!closed) failedPrinterIds.append(input.record.id);
    co_return Status::success();
}

} // namespace kv
