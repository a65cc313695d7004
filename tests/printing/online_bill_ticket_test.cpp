/*
 * Builds online bill tickets from small JSON orders, decodes the ESC/POS bytes back into lines and
 * compares these with the expected ones. A case starts from plainOrder(), alters it by a merge
 * patch or by assignment, prints it through build() and reads the outcome through paperLines().
 * The line helpers lay the expected text out on a grid of 48 columns and drop trailing blanks as
 * paperLines() does, so a change of the ticket's columns has to be made in them too. The golden
 * cases stand apart: they take order and shop from stored JSON and compare the whole byte stream.
 * Each test makes its own builder, so no printer state passes between tests.
 */
#include "esc_pos/esc_pos_decoder.h"
#include "printing/online_bill_ticket.h"
#include "support/event_turns.h"
#include "support/golden_case.h"

#include <QTest>

using kv::EscPosBuilder;
using kv::OnlineBillTicket;
using kv::OnlineTicketForm;
using kv::PaperWidth;
using Json = nlohmann::ordered_json;

namespace {

using kvtest::t;

// A take-away order paid in cash with one plain item, no taxes and no extra charges; each case
// changes what it is about.
Json plainOrder() {
    // Amounts come both as numbers (amount, paymentfees) and as texts (amountN, chargesN,
    // totalAmountN), and the cases rely on both kinds being present. Changing a value here moves
    // the expected lines of many rows, for example Rs.20.00 in the Total and Sub Total lines.
    return Json::parse(R"({
        "OrderId": "W1", "placed_order_time": "12:30", "UserName": "Asha", "MobileNo": "98765",
        "Delivery_method": "Take Away", "Address": "1 Lake Rd", "TableNo": "T4",
        "Payment_method": "Cash",
        "OrderItemList": [{"quantity": 2, "itemName": "Tea", "price": 10, "amount": 20, "note": ""}],
        "FoodTaxList": [], "Currency": "Rs.", "amount": 20, "amountN": "20", "discount": "0",
        "paymentfees": 0, "chargesN": "0", "totalAmountN": "20"
    })");
}

// The initializer fills the fields by position: name, address, phone, website, the order in which
// golden() fills them too.
kv::ShopTexts shop() {
    return {t("Kavrello Cafe"), t("1 Lake Rd"), t("555 123"), t("kavrello.test")};
}

// Status and bytes travel together so that a test can check the outcome first and then decode what
// was written.
struct Built {
    kv::Status status;
    QByteArray bytes;
};

// Puts the copies one after another into a single builder, so whatever one copy leaves set there
// is met by the next. A default Status has to count as success, or the loop would not start; a
// failing copy ends the loop and its status is the one returned.
Built build(OnlineTicketForm form, const Json& order, int copies = 1) {
    EscPosBuilder ticket(PaperWidth::Mm80);
    kv::Status status;
    for (int copy = 0; copy < copies && status; ++copy)
        status = OnlineBillTicket(ticket, form, order, shop());
    return {status, ticket.bytes()};
}

// The printed lines as the paper shows them (trailing blanks dropped), the markers as <reset> and
// <cut>, and a last line naming any byte the decoder did not understand.
QStringList paperLines(const QByteArray& bytes) {
    // Turns the decoded items into plain strings, which lets a test compare text, resets and cuts
    // in one list and in their printed order.
    const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(bytes);
    QStringList out;
    for (const kvtest::EscPosItem& item : decoded.items) {
        switch (item.kind) {
        case kvtest::EscPosItem::Kind::Line: {
            QString text = item.lineText();
            // Takes off spaces at the right end alone, so indents stay, and a line made of blanks
            // becomes an empty string.
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
            out.append(text);
            break;
        }
        case kvtest::EscPosItem::Kind::Reset:
            out.append(t("<reset>"));
            break;
        case kvtest::EscPosItem::Kind::Cut:
            out.append(t("<cut>"));
            break;
        // Any other kind of item still takes a place in the list. It therefore breaks a run of
        // expected lines rather than passing unnoticed.
        default:
            out.append(t("<other>"));
        }
    }
    // The error goes last, so a test which finds <cut> as the last line has also shown that the
    // bytes were decoded to their end.
    if (!decoded.ok()) out.append(t("<error: ") + decoded.error + t(">"));
    return out;
}

// The lines of the 80 mm grid (4 characters a unit), trailing blanks dropped as on paper.
QString trimmed(QString line) {
    // Expected lines need the same trimming as paperLines() gives, since a cell padded to its
    // width may end in blanks.
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line;
}
// Quantity, name and rate fill 8, 24 and 8 columns, and the total starts at column 40 without
// padding. For "2", "Tea", "10.00", "20.00" that means 7 blanks after the quantity, 21 after the
// name and 3 after the rate. leftJustified() pads but doesn't cut, so a name piece over 24
// characters would push the other columns right.
QString itemLine(const char* qty, const QString& name, const char* rate, const char* total) {
    return trimmed(t(qty).leftJustified(8) + name.leftJustified(24) + t(rate).leftJustified(8) +
                   t(total));
}
// Text below an item starts under its name: the 8 blanks are the width of the quantity column.
QString under(const QString& text) {
    return QString(8, QLatin1Char(' ')) + text;
}
// A heading stands 3 columns inside the name column, 11 blanks from the paper's left edge.
QString group(const char* name) {
    return under(t("   ") + t(name));
}
// A value stands 3 columns further in than its heading, 14 blanks from the left edge.
QString value(const char* name) {
    return under(t("      ") + t(name));
}
// Two halves of 24 columns, the label at the left and the amount against the right edge. "Sub
// Total" gets 15 blanks after it and "Rs.20.00" gets 16 before it, which makes 48. An empty label
// leaves the left half blank.
QString amountLine(const char* label, const char* amount) {
    return t(label).leftJustified(24) + t(amount).rightJustified(24);
}
// The label cell is one unit of 4 characters wider than labelChars and the text takes the rest, so
// the widths add up to 48. With labelChars 8 the cells are 12 and 36 wide, and "98765" has 31
// blanks before it in its own cell. An empty text leaves the bare label once trimmed.
QString labelLine(const char* label, int labelChars, const char* text) {
    return trimmed(t(label).leftJustified(labelChars + 4) +
                   t(text).rightJustified(44 - labelChars));
}
// A separator across the full 48 columns. Ending an expected list with it proves that nothing more
// was printed in that block.
const QString rule(48, QLatin1Char('-'));

} // namespace

// Qt Test runs the private slots by itself. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once for each row and reads its columns with QFETCH,
// so column names and types must agree between the two.
class OnlineBillTicketTest : public QObject {
    Q_OBJECT
private slots:
    // Whole tickets of both forms, byte for byte.
    void golden_data() {
        // The name serves as row tag and as the key under which the stored case is looked up.
        QTest::addColumn<QString>("name");
        for (const char* name : {"online_bill_ble", "online_bill_network"})
            QTest::newRow(name) << t(name);
    }
    void golden() {
        QFETCH(QString, name);
        const Json order = kvtest::goldenCaseJson(name, t("order.json"));
        const Json setting = kvtest::goldenCaseJson(name, t("ticket.json"));
        // Has to come before the at() calls below, which throw on a discarded value instead of
        // failing the test with a clear line.
        QVERIFY(!order.is_discarded() && !setting.is_discarded());
        const Json& shopTexts = setting.at("shop");
        // Throws when the key is missing or isn't a text, so an incomplete ticket.json stops the
        // case rather than printing an empty shop field.
        const auto text = [&](const char* key) {
            return QString::fromStdString(shopTexts.at(key).get<std::string>());
        };
        const kv::ShopTexts texts{text("name"), text("address"), text("phone"), text("website")};
        // Just the exact text "Ble" selects the BLE form; any other value of form runs the network
        // one.
        const OnlineTicketForm form =
            setting.at("form") == "Ble" ? OnlineTicketForm::Ble : OnlineTicketForm::Network;
        EscPosBuilder ticket(PaperWidth::Mm80);
        QVERIFY(OnlineBillTicket(ticket, form, order, texts));
        // Decoding first separates a malformed byte stream from a well-formed ticket that merely
        // differs from the stored one.
        QVERIFY(kvtest::decodeEscPos(ticket.bytes()).ok());
        // An empty string means the bytes agree; otherwise the text becomes the failure message.
        const QString mismatch = kvtest::goldenCaseMismatch(name, ticket.bytes());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // A change of the order shows as these consecutive lines, and none of `absent` prints.
    void rows_data() {
        // Each row holds a JSON merge patch, not a complete order. A null in the patch removes the
        // key, and an array replaces the old array whole, which is why rows about one item field
        // repeat the item's quantity, name, price and amount.
        QTest::addColumn<OnlineTicketForm>("form");
        QTest::addColumn<QString>("patch");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        const auto both = [](const char* name, const char* patch, const QStringList& expected,
                             const QStringList& absent = {}) {
            // addRow() formats the tag as printf does, so one case gives two distinguishable rows
            // with the same patch and the same expectations.
            QTest::addRow("%s, BLE", name)
                << OnlineTicketForm::Ble << t(patch) << expected << absent;
            QTest::addRow("%s, network", name)
                << OnlineTicketForm::Network << t(patch) << expected << absent;
        };
        // For cases in which the two forms print different lines and need their own expectations.
        const auto one = [](const char* name, OnlineTicketForm form, const char* patch,
                            const QStringList& expected, const QStringList& absent = {}) {
            QTest::newRow(name) << form << t(patch) << expected << absent;
        };
        const QString tea = itemLine("2", t("Tea"), "10.00", "20.00");

        // The name breaks after 21 characters although its column is 24 wide: 45 characters give
        // pieces of 21, 21 and 3. Rate and total stand beside the first piece only.
        both("name of 45 characters",
             R"({"OrderItemList": [{"quantity": 3, "price": 2.5, "amount": 7.5,
                 "itemName": "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrs"}]})",
             {itemLine("3", t("ABCDEFGHIJKLMNOPQRSTU"), "2.50", "7.50"),
              under(t("VWXYZabcdefghijklmnop")), under(t("qrs")), rule});
        // A note breaks after 23 characters, brackets and "Note: " included. The 27 characters
        // here become 23 and 4, in the middle of a word.
        both("note",
             R"({"OrderItemList": [{"quantity": 2, "itemName": "Tea", "price": 10, "amount": 20,
                 "note": "no sugar, less milk"}]})",
             {tea, under(t("[Note: no sugar, less m")), under(t("ilk]"))});
        // Pieces that share a heading are gathered under it, so Size prints once with Large and
        // Small below.
        both("preferences",
             R"({"OrderItemList": [{"quantity": 2, "itemName": "Tea", "price": 10, "amount": 20,
                 "preferences": "Size:Large,Size:Small,Crust:Thin"}]})",
             {tea, group("Size"), value("Large"), value("Small"), group("Crust"), value("Thin")});
        // Splits at the first colon only, so "Size:Small:Cup" gives Size the value "Small:Cup".
        // That piece comes last in the text yet prints under the first Size heading, before Extra
        // hot, because headings keep the order of their first appearance. The empty piece between
        // the commas prints nothing.
        both("preferences without a colon or with an empty piece",
             R"({"OrderItemList": [{"quantity": 2, "itemName": "Tea", "price": 10, "amount": 20,
                 "preferences": "Size:Large,,Extra hot,Size:Small:Cup"}]})",
             {tea, group("Size"), value("Large"), value("Small:Cup"), group("Extra hot")});
        // Three separators work at three levels: a bar between categories, a colon with a blank on
        // each side between category and values, and a comma between values.
        both("custom details",
             R"({"OrderItemList": [{"quantity": 2, "itemName": "Tea", "price": 10, "amount": 20,
                 "customdetails": "Toppings : Olive,Onion|Sauce : Mild"}]})",
             {tea, group("Toppings"), value("Olive"), value("Onion"), group("Sauce"),
              value("Mild")});
        both("custom details of one category twice",
             R"({"OrderItemList": [{"quantity": 2, "itemName": "Tea", "price": 10, "amount": 20,
                 "customdetails": "Toppings : Olive|Toppings : Onion"}]})",
             {tea, group("Toppings"), value("Olive"), value("Onion"), rule});
        both("custom details without a separator",
             R"({"OrderItemList": [{"quantity": 2, "itemName": "Tea", "price": 10, "amount": 20,
                 "customdetails": "Napkins|Sauce : Mild"}]})",
             {tea, group("Napkins"), group("Sauce"), value("Mild")});
        // Three characters are too short to print as details, and empty preferences add no line,
        // so the rule follows the item directly.
        both("custom details of 3 characters",
             R"({"OrderItemList": [{"quantity": 2, "itemName": "Tea", "price": 10, "amount": 20,
                 "customdetails": "A:b", "preferences": ""}]})",
             {tea, rule});
        // Each tax prints its number as sent, with the currency in front, while the sum has two
        // decimals: 1.2 and 1.3 give Rs.2.50.
        both("taxes 1.2 and 1.3",
             R"({"FoodTaxList": [{"TaxName": "CGST", "TaxPercentage": 1.2},
                                 {"TaxName": "SGST", "TaxPercentage": 1.3}]})",
             {amountLine("Sub Total", "Rs.20.00"), amountLine("CGST", "Rs.1.2"),
              amountLine("SGST", "Rs.1.3"), amountLine("Total Tax", "Rs.2.50"), rule});
        both("taxes 2.5 and 2.5",
             R"({"FoodTaxList": [{"TaxName": "CGST", "TaxPercentage": 2.5},
                                 {"TaxName": "SGST", "TaxPercentage": 2.5}]})",
             {amountLine("SGST", "Rs.2.5"), amountLine("Total Tax", "Rs.5.00")});
        // A zero tax keeps its own line but brings no Total Tax line.
        both("a tax of 0", R"({"FoodTaxList": [{"TaxName": "GST", "TaxPercentage": 0}]})",
             {amountLine("Sub Total", "Rs.20.00"), amountLine("GST", "Rs.0"), rule},
             {t("Total Tax")});
        both("no taxes", "{}", {amountLine("Sub Total", "Rs.20.00"), rule}, {t("Total Tax")});
        // Commas are dropped before the amount is formatted, and two decimals are rounded:
        // "12,345.678" becomes 12345.68.
        both("amounts with thousands commas",
             R"({"amount": 1234.5, "amountN": "1,234.5", "totalAmountN": "12,345.678"})",
             {amountLine("Total", "Rs.1234.50"), amountLine("Sub Total", "Rs.1234.50"), rule,
              amountLine("Net Total", "Rs.12345.68")});
        // Zero is recognised as the number 0 and as the texts "0" and "0.00", and each of them
        // suppresses its line.
        both("no discount, fee or delivery charge",
             R"({"discount": "0", "chargesN": "0.00", "paymentfees": 0})",
             {amountLine("Total", "Rs.20.00"), amountLine("Sub Total", "Rs.20.00"), rule},
             {t("Discount"), t("Online Fee"), t("Delivery Charge")});
        // The nulls delete discount and paymentfees from the order, so this covers missing keys as
        // well as an empty text.
        both("discount, fee and delivery charge absent or empty",
             R"({"discount": null, "chargesN": "", "paymentfees": null})",
             {amountLine("Total", "Rs.20.00"), amountLine("Sub Total", "Rs.20.00"), rule},
             {t("Discount"), t("Online Fee"), t("Delivery Charge")});
        // Discount and delivery charge print as sent, comma included, while the fee is formatted
        // to two decimals. Sub Total stays at 20.00, so the ticket takes it from the order and
        // doesn't subtract the discount.
        both("discount, fee and delivery charge",
             R"({"discount": "10", "paymentfees": 2.5, "chargesN": "1,030.5"})",
             {amountLine("Total", "Rs.20.00"), amountLine("Discount", "Rs.10"),
              amountLine("Sub Total", "Rs.20.00"), amountLine("Online Fee", "Rs.2.50"),
              amountLine("Delivery Charge", "Rs.1,030.5"), rule});
        both("paid online", R"({"Payment_method": "Online"})",
             {QString(12, QLatin1Char(' ')) + t("P A I D")});
        // Only the exact text "Online" counts as paid. The absent text needs its leading blanks:
        // "U N P A I D" itself contains "P A I D", but with a single blank before the P.
        both("paid by another method", R"({"Payment_method": "Online Card"})",
             {QString(10, QLatin1Char(' ')) + t("U N P A I D")}, {t("   P A I D")});
        // Home Delivery prints as "Cash on Delivery", while the payment method has a row of its
        // own. The BLE form uses label width 12 here, the network form 16.
        one("home delivery, BLE", OnlineTicketForm::Ble, R"({"Delivery_method": "Home Delivery"})",
            {labelLine("Phone :", 8, "98765"), t("Deliver to: 1 Lake Rd"),
             labelLine("Delivery :", 12, "Cash on Delivery"), labelLine("Payment :", 12, "Cash"),
             rule},
            {t("Table Number")});
        // Paying online doesn't change the order type text, which remains "Cash on Delivery".
        one("home delivery, network", OnlineTicketForm::Network,
            R"({"Delivery_method": "Home Delivery", "Payment_method": "Online"})",
            {labelLine("Phone :", 8, "98765"), t("Deliver to: 1 Lake Rd"),
             labelLine("Order Type :", 16, "Cash on Delivery"),
             labelLine("Payment Mode :", 16, "Online"), rule},
            {t("Table Number")});
        // The BLE form centres the table: 16 characters in 48 columns leave 16 blanks on the left.
        // The network form prints it as a labelled row instead.
        one("dine in, BLE", OnlineTicketForm::Ble, R"({"Delivery_method": "Dine In"})",
            {labelLine("Name :", 8, "Asha"), labelLine("Phone :", 8, "98765"),
             QString(16, QLatin1Char(' ')) + t("Table Number: T4"),
             labelLine("Delivery :", 12, "Dine In")},
            {t("Deliver to")});
        // An empty phone number drops its row, so the table row follows the name at once.
        one("dine in, network", OnlineTicketForm::Network,
            R"({"Delivery_method": "Dine In", "MobileNo": ""})",
            {labelLine("Name :", 8, "Asha"), labelLine("Table Number :", 16, "T4"),
             labelLine("Order Type :", 16, "Dine In")},
            {t("Phone :"), t("Deliver to")});
        // The name label stays without a text, unlike the phone row, which goes when its number is
        // empty.
        both("order id and customer name absent", R"({"OrderId": null, "UserName": null})",
             {t("Customer Info:"), t("Name :"), labelLine("Phone :", 8, "98765")});
        // A tax without a name still prints its amount and still counts in the total.
        both("tax name absent", R"({"FoodTaxList": [{"TaxPercentage": 5}]})",
             {amountLine("Sub Total", "Rs.20.00"), amountLine("", "Rs.5"),
              amountLine("Total Tax", "Rs.5.00")});
    }
    void rows() {
        QFETCH(OnlineTicketForm, form);
        QFETCH(QString, patch);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        Json order = plainOrder();
        // The patch is applied to a fresh order, so no row sees the changes of another.
        order.merge_patch(Json::parse(patch.toStdString()));
        const Built built = build(form, order);
        QVERIFY2(built.status, qPrintable(built.status.errorMessage()));
        // The resets of the BLE form are the copies' concern; here both forms read alike.
        QStringList lines = paperLines(built.bytes);
        lines.removeAll(t("<reset>"));
        bool found = false;
        // Slides a window of the expected length over the ticket: 30 lines and 3 expected ones
        // give the starts 0 to 27. If more lines are expected than were printed, the loop doesn't
        // run and the case fails.
        for (qsizetype at = 0; at + expected.size() <= lines.size() && !found; ++at)
            found = lines.mid(at, expected.size()) == expected;
        // Writes out the whole ticket first, because the failed check below would show no more
        // than a false value.
        if (!found) qWarning().noquote() << lines.join(QLatin1Char('\n'));
        QVERIFY(found);
        // The absent texts are looked for inside each line, so a label is found whatever its
        // indent or amount.
        for (const QString& text : absent) {
            for (const QString& line : std::as_const(lines))
                QVERIFY2(!line.contains(text), qPrintable(line));
        }
    }

    // The BLE form opens every copy with a reset; the network form sends none, the connection
    // having reset the printer. Either way a copy ends with its cut alone and leaves the printer
    // as the next copy expects, so two copies print as one copy twice.
    void copies_data() {
        // The expected resets are counted for a single copy, the opening one included. They are
        // the same for both delivery methods, although these print different rows.
        QTest::addColumn<OnlineTicketForm>("form");
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("resets");
        for (const char* method : {"Home Delivery", "Dine In"}) {
            QTest::addRow("BLE, %s", method) << OnlineTicketForm::Ble << t(method) << 7;
            QTest::addRow("network, %s", method) << OnlineTicketForm::Network << t(method) << 0;
        }
    }
    void copies() {
        QFETCH(OnlineTicketForm, form);
        QFETCH(QString, method);
        QFETCH(int, resets);
        Json order = plainOrder();
        order["Delivery_method"] = method.toStdString();
        const Built one = build(form, order);
        const Built two = build(form, order, 2);
        QVERIFY(one.status && two.status);
        const QStringList lines = paperLines(one.bytes);
        // Compares two truths: a reset must come first when resets are expected and must not come
        // first when none are.
        QCOMPARE(lines.first() == t("<reset>"), resets > 0);
        QCOMPARE(lines.count(t("<reset>")), resets);
        QCOMPARE(lines.count(t("<cut>")), 1);
        QCOMPARE(lines.last(), t("<cut>"));
        // Byte equality also catches a setting carried over from the first copy, which the decoded
        // lines alone might not show.
        QCOMPARE(two.bytes, one.bytes + one.bytes);
    }

    // Printer commands inside the web order's texts reach the paper as their printable rest: the
    // ticket is the one the cleaned texts give, with only its own resets and cut.
    void controlCharacters_data() {
        QTest::addColumn<OnlineTicketForm>("form");
        QTest::newRow("BLE") << OnlineTicketForm::Ble;
        QTest::newRow("network") << OnlineTicketForm::Network;
    }
    void controlCharacters() {
        QFETCH(OnlineTicketForm, form);
        // The length 9 is needed because the text holds a zero byte, at which the constructor
        // without a length would stop after 6 bytes. Without ESC, GS, the zero byte and DEL the
        // printable rest is "p0V0!".
        const std::string hostile("\x1Bp0\x1DV0\0!\x7F", 9);
        // Spoils each text in a place where it prints: in preferences the heading, in custom
        // details the value, with the separators left whole so that the splitting still works.
        const auto spoilt = [](const std::string& extra) {
            Json order = plainOrder();
            Json& item = order["OrderItemList"][0];
            item["itemName"] = "Tea" + extra;
            item["note"] = "hot" + extra;
            item["preferences"] = "Size" + extra + ":Large";
            item["customdetails"] = "Top : Olive" + extra;
            order["UserName"] = "Asha" + extra;
            order["Address"] = "1 Lake Rd" + extra;
            // Home delivery is chosen because the address prints for it.
            order["Delivery_method"] = "Home Delivery";
            order["FoodTaxList"] = Json::parse(R"([{"TaxPercentage": 5}])");
            order["FoodTaxList"][0]["TaxName"] = "GST" + extra;
            return order;
        };
        const Built dirty = build(form, spoilt(hostile));
        const Built clean = build(form, spoilt("p0V0!"));
        QVERIFY(dirty.status && clean.status);
        QVERIFY(kvtest::decodeEscPos(dirty.bytes).ok());
        // Equal bytes mean that the control characters left no trace, neither as a command nor as
        // a substitute character.
        QCOMPARE(dirty.bytes, clean.bytes);
        const QStringList lines = paperLines(dirty.bytes);
        QCOMPARE(lines.count(t("<cut>")), 1);
        QVERIFY(!lines.contains(t("<other>")));
        // Equal tickets could both have lost the text, so its presence on the paper is checked
        // too.
        for (const char* text : {"Teap0V0!", "[Note: hotp0V0!]", "Ashap0V0!", "GSTp0V0!"})
            QVERIFY2(lines.join(QLatin1Char('\n')).contains(t(text)), text);
    }

    // An amount that is not a number fails the ticket with the key in its message.
    void notANumber_data() {
        // The patch serves as row tag because keys repeat, while each patch is different.
        QTest::addColumn<QString>("patch");
        QTest::addColumn<QString>("key");
        const auto row = [](const char* key, const char* patch) {
            QTest::newRow(patch) << t(patch) << t(key);
        };
        row("amount", R"({"amount": "twenty"})");
        // The null removes the key, so this row is about a missing amount. Missing discount, fee
        // and charge are accepted, a missing amount is not.
        row("amount", R"({"amount": null})");
        row("amountN", R"({"amountN": "1,2x4"})");
        row("totalAmountN", R"({"totalAmountN": null})");
        // Common number parsers read "nan" and "inf" as valid doubles, so these two rows hold the
        // ticket to finite amounts.
        row("totalAmountN", R"({"totalAmountN": "nan"})");
        row("amountN", R"({"amountN": "-inf"})");
        row("discount", R"({"discount": "ten"})");
        row("chargesN", R"({"chargesN": "1.5.0"})");
        row("paymentfees", R"({"paymentfees": "free"})");
        row("TaxPercentage", R"({"FoodTaxList": [{"TaxName": "GST", "TaxPercentage": "5%"}]})");
        // The patched items have no quantity either, and the message must still name the price
        // here and the amount in the next row.
        row("price", R"({"OrderItemList": [{"itemName": "Tea", "price": "ten", "amount": 10}]})");
        row("amount", R"({"OrderItemList": [{"itemName": "Tea", "price": 10}]})");
    }
    void notANumber() {
        QFETCH(QString, patch);
        QFETCH(QString, key);
        Json order = plainOrder();
        order.merge_patch(Json::parse(patch.toStdString()));
        for (const OnlineTicketForm form : {OnlineTicketForm::Ble, OnlineTicketForm::Network}) {
            const Built built = build(form, order);
            QVERIFY(!built.status);
            // Only the start of the message is fixed; what follows the key and the phrase is free
            // to change.
            QVERIFY2(built.status.errorMessage().startsWith(key + t(" is not a number")),
                     qPrintable(built.status.errorMessage()));
        }
    }

    // The item rows alone, as the kitchen ticket of an online order takes them.
    void itemRowsAlone() {
        EscPosBuilder ticket(PaperWidth::Mm80);
        // With the plain item the rows are one single line: no rule, reset or cut comes from this
        // call, so the caller has to add them.
        QVERIFY(kv::OnlineItemRows(ticket, plainOrder()["OrderItemList"]));
        QCOMPARE(paperLines(ticket.bytes()),
                 QStringList{itemLine("2", t("Tea"), "10.00", "20.00")});
        // A null list counts as success and writes nothing.
        EscPosBuilder none(PaperWidth::Mm80);
        QVERIFY(kv::OnlineItemRows(none, Json()));
        QVERIFY(none.bytes().isEmpty());
    }
};

// Makes a main() with a QCoreApplication, so the tests run without a display. The moc file is
// included after the class because Q_OBJECT is used in a source file and the generated code needs
// the full class definition.
QTEST_GUILESS_MAIN(OnlineBillTicketTest)
#include "online_bill_ticket_test.moc"
