/*
 * Builds online kitchen tickets from JSON orders, decodes the ESC/POS bytes and checks the printed
 * lines, the printer commands around them and the refusal of input the ticket can't use. A case
 * changes plainOrder(), prints it through build() and compares the lines from paperLines() with
 * lists made by the small line helpers. Both forms share nearly all expectations, because resets
 * are removed and trailing blanks trimmed before rows are compared; forms() is the test that looks
 * at those differences. Failing cases also read the bytes, since a refused ticket has to leave its
 * builder empty. Each test uses new builders, so the cases don't depend on their order.
 */
#include "esc_pos/esc_pos_decoder.h"
#include "printing/online_kot_ticket.h"
#include "support/event_turns.h"
#include "support/golden_case.h"

#include <QRegularExpression>
#include <QTest>

using kv::EscPosBuilder;
using kv::OnlineKotTicket;
using kv::OnlineTicketForm;
using kv::PaperWidth;
using Json = nlohmann::ordered_json;

namespace {

using kvtest::t;

// A take-away order with one plain item; each case changes what it is about.
Json plainOrder() {
    // The take-away order carries a table number on purpose: the plain case shows that its
    // presence alone doesn't print a table row.
    return Json::parse(R"({
        "OrderId": "W1", "placed_order_time": "12:30", "UserName": "Asha",
        "Delivery_method": "Take Away", "TableNo": "T4", "Payment_method": "Cash",
        "OrderItemList": [{"quantity": 2, "itemName": "Tea", "price": 10, "amount": 20,
                           "note": "", "preferences": ""}]
    })");
}

// The ticket prints the name alone. The other three texts are filled in so that the whole-ticket
// case can prove their absence.
kv::ShopTexts shop() {
    return {t("Kavrello Cafe"), t("1 Lake Rd"), t("555 123"), t("kavrello.test")};
}

// The bytes are kept on failure as well, which lets unreadable() check that nothing was written.
struct Built {
    kv::Status status;
    QByteArray bytes;
};

// Tickets share one builder, and the first failure ends the loop with its status. The shop texts
// can be replaced, which the control character test needs for a spoilt shop name.
Built build(OnlineTicketForm form, const Json& order, int tickets = 1,
            const kv::ShopTexts& texts = shop()) {
    EscPosBuilder ticket(PaperWidth::Mm80);
    kv::Status status;
    for (int made = 0; made < tickets && status; ++made)
        status = OnlineKotTicket(ticket, form, order, texts);
    return {status, ticket.bytes()};
}

// With keepBlanks the lines keep their full width. forms() needs this to tell a printed line of 48
// blanks from an empty line feed; elsewhere both become an empty string.
QStringList paperLines(const QByteArray& bytes, bool keepBlanks = false) {
    const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(bytes);
    QStringList out;
    for (const kvtest::EscPosItem& item : decoded.items) {
        switch (item.kind) {
        case kvtest::EscPosItem::Kind::Line: {
            QString text = item.lineText();
            while (!keepBlanks && text.endsWith(QLatin1Char(' ')))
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
        default:
            out.append(t("<other>"));
        }
    }
    // An error becomes an extra last line, so a list that should end with the cut can't match a
    // stream which was decoded only in part.
    if (!decoded.ok()) out.append(t("<error: ") + decoded.error + t(">"));
    return out;
}

// The lines of the 80 mm grid (4 characters a unit), trailing blanks dropped as on paper.
QString blanks(int count, const char* text) {
    // The indent is given by hand. For rows centred in 48 columns it is half of the free width,
    // rounded down: "Asha" leaves 44 and gets 22 blanks, "Powered by Kavrello" leaves 29 and gets
    // 14. Rows such as KOT or the delivery method have indents that don't follow this sum.
    return QString(count, QLatin1Char(' ')) + t(text);
}
// Quantity and name form running text without columns: "2 x  Tea" has two blanks after the x, and
// a longer quantity moves the name to the right.
QString itemLine(const char* qty, const char* name) {
    return t(qty) + t(" x  ") + t(name);
}
// The 8 blanks are fixed, whatever the length of the quantity above, so this text doesn't line up
// exactly with the name.
QString under(const QString& text) {
    return QString(8, QLatin1Char(' ')) + text;
}
// Headings have 11 blanks before them in all.
QString group(const char* name) {
    return under(t("   ") + t(name));
}
// Values have 14 blanks, 3 more than their heading, and any blank they bring along is added to
// that.
QString value(const char* name) {
    return under(t("      ") + t(name));
}
// Spans the full 48 columns and closes each block, so a list ending in it shows that the block
// holds no further line.
const QString rule(48, QLatin1Char('-'));
const QString gap; // the empty line after each item, and before the shop name

} // namespace

// Qt Test calls a slot once per row of the table which the slot with the same name plus _data
// fills. Slots without such a table, like forms(), run once.
class OnlineKotTicketTest : public QObject {
    Q_OBJECT
private slots:
    // Whole tickets of both forms, byte for byte.
    void golden_data() {
        // Each name is the row tag and also selects the stored case, so a new case needs its name
        // in this list to be run.
        QTest::addColumn<QString>("name");
        for (const char* name : {"online_kot_ble", "online_kot_network"})
            QTest::newRow(name) << t(name);
    }
    void golden() {
        QFETCH(QString, name);
        const Json order = kvtest::goldenCaseJson(name, t("order.json"));
        const Json setting = kvtest::goldenCaseJson(name, t("ticket.json"));
        // Checked before the at() calls, which would throw on a value that failed to parse.
        QVERIFY(!order.is_discarded() && !setting.is_discarded());
        // The stored setting is read for the shop's name alone; address, phone and website stay
        // empty because the ticket doesn't print them.
        const kv::ShopTexts texts{
            QString::fromStdString(setting.at("shop").at("name").get<std::string>()), {}, {}, {}};
        // Anything but the exact text "Ble" runs the network form.
        const OnlineTicketForm form =
            setting.at("form") == "Ble" ? OnlineTicketForm::Ble : OnlineTicketForm::Network;
        EscPosBuilder ticket(PaperWidth::Mm80);
        // The status is kept in a variable so that a refusal shows its message in the test output.
        const kv::Status built = OnlineKotTicket(ticket, form, order, texts);
        QVERIFY2(built, qPrintable(built.errorMessage()));
        QVERIFY(kvtest::decodeEscPos(ticket.bytes()).ok());
        const QString mismatch = kvtest::goldenCaseMismatch(name, ticket.bytes());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // A change of the order shows as these consecutive lines (resets aside), and none of
    // `absent` prints.
    void rows_data() {
        // The patch column follows JSON merge patch rules: null deletes a key and a list replaces
        // the old one whole, so an item in a patch has just the fields written there.
        QTest::addColumn<OnlineTicketForm>("form");
        QTest::addColumn<QString>("patch");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        // One call makes a row for each form with the same expectations, which works because
        // rows() removes the resets and trims the blank lines to empty ones.
        const auto both = [](const char* name, const char* patch, const QStringList& expected,
                             const QStringList& absent = {}) {
            QTest::addRow("%s, BLE", name)
                << OnlineTicketForm::Ble << t(patch) << expected << absent;
            QTest::addRow("%s, network", name)
                << OnlineTicketForm::Network << t(patch) << expected << absent;
        };
        const QString tea = itemLine("2", "Tea");
        const QString asha = blanks(22, "Asha");

        // An empty patch leaves the order as it is. The list runs from the heading to the cut, so
        // an added, lost or moved line anywhere between breaks this case. The five gaps before the
        // cut are part of the layout.
        both("plain order, whole ticket", "{}",
             {blanks(14, "KOT"),
              blanks(9, "W1"),
              gap,
              blanks(7, "Kavrello Cafe"),
              rule,
              blanks(16, "Ordered at 12:30"),
              rule,
              asha,
              blanks(9, "Take Away"),
              rule,
              t("Items:"),
              rule,
              tea,
              gap,
              rule,
              blanks(14, "Powered by Kavrello"),
              blanks(19, "Thank You"),
              gap,
              gap,
              gap,
              gap,
              gap,
              t("<cut>")},
             {t("Table Number"), t("1 Lake Rd"), t("555 123"), t("kavrello.test")});
        // The name isn't wrapped: "3 x  " and 45 characters make 50, two more than the 48 columns,
        // and still arrive as one decoded line.
        both("name of 45 characters, whole on one line",
             R"({"OrderItemList": [{"quantity": 3,
                 "itemName": "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrs"}]})",
             {t("Items:"), rule, itemLine("3", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrs"),
              gap, rule});
        // The note also stays whole, with its 27 characters, brackets included, on one line.
        both("note",
             R"({"OrderItemList": [{"quantity": 2, "itemName": "Tea",
                 "note": "no sugar, less milk"}]})",
             {tea, under(t("[Note: no sugar, less milk]")), gap, rule});
        // A quantity given as a text prints like the number, and a decimal keeps its form: 2.0
        // stays "2.0" and isn't shortened to 2.
        both("quantities as sent",
             R"({"OrderItemList": [{"quantity": "2", "itemName": "Tea"},
                                   {"quantity": 1.5, "itemName": "Milk"},
                                   {"quantity": 2.0, "itemName": "Bun"}]})",
             {tea, gap, itemLine("1.5", "Milk"), gap, itemLine("2.0", "Bun"), gap, rule});
        // The null removes the list. This is accepted and leaves the block empty, so the rule
        // under the heading meets the closing one.
        both("no item list", R"({"OrderItemList": null})", {t("Items:"), rule, rule});
        both("preferences, the first piece kept",
             R"({"OrderItemList": [{"quantity": 2, "itemName": "Tea",
                 "preferences": "Size:Large,Size:Small,Crust:Thin"}]})",
             {tea, group("Size"), value("Large"), value("Small"), group("Crust"), value("Thin"),
              gap});
        both(
            "preferences of one group apart",
            R"({"OrderItemList": [{"quantity": 2, "itemName": "Tea",
                 "preferences": "Spice:Hot,Spice:Mild,Sauce:Mayo"}]})",
            {tea, group("Spice"), value("Hot"), value("Mild"), group("Sauce"), value("Mayo"), gap});
        // The value is what stands between the first and the second colon, so "Size:Small:Cup"
        // gives Small and Cup is lost. Small still joins the earlier Size heading, the empty piece
        // prints nothing, and a piece without a colon becomes a heading without values.
        both("preferences without a colon, with an empty piece and a second colon",
             R"({"OrderItemList": [{"quantity": 2, "itemName": "Tea",
                 "preferences": "Size:Large,,Extra hot,Size:Small:Cup"}]})",
             {tea, group("Size"), value("Large"), value("Small"), group("Extra hot"), gap},
             {t("Cup")});
        // The bar parts the categories, the spaced colon parts a category from its values, and the
        // comma parts the values.
        both("custom details",
             R"({"OrderItemList": [{"quantity": 2, "itemName": "Tea",
                 "customdetails": "Toppings : Olive,Onion|Sauce : Mild"}]})",
             {tea, group("Toppings"), value("Olive"), value("Onion"), group("Sauce"), value("Mild"),
              gap});
        // Categories print in the order of their first appearance: the second Size, at the end of
        // the text, adds XL below L and before Extra.
        both("custom details merged by category",
             R"({"OrderItemList": [{"quantity": 2, "itemName": "Tea",
                 "customdetails": "Size : L|Extra : Cheese,Olives|Size : XL"}]})",
             {tea, group("Size"), value("L"), value("XL"), group("Extra"), value("Cheese"),
              value("Olives"), gap});
        // Five characters, one for the category and one for the value, are enough to print.
        both("custom details of 5 characters",
             R"({"OrderItemList": [{"quantity": 2, "itemName": "Tea", "customdetails": "a : b"}]})",
             {tea, group("a"), value("b"), gap});
        // Three characters print nothing, be they the bare separator or a pair without blanks, so
        // each item is followed directly by its gap.
        both("custom details of 3 characters",
             R"({"OrderItemList": [{"quantity": 2, "itemName": "Tea", "customdetails": " : "},
                                   {"quantity": 1, "itemName": "Bun", "customdetails": "A:b"}]})",
             {tea, gap, itemLine("1", "Bun"), gap, rule});
        // What follows a second separator is dropped, here Hot. Values are cut at the comma and
        // not trimmed, so " Onion" keeps its blank and stands one column further in.
        both("custom details with a second separator, blanks kept",
             R"({"OrderItemList": [{"quantity": 2, "itemName": "Tea",
                 "customdetails": "Sauce : Mild : Hot|Toppings : Olive, Onion"}]})",
             {tea, group("Sauce"), value("Mild"), group("Toppings"), value("Olive"),
              value(" Onion"), gap},
             {t("Hot")});
        // The indent of 14 and the 30 characters of the value make 44 columns, so it fits on one
        // line and isn't broken.
        both("a long value across the ten units",
             R"({"OrderItemList": [{"quantity": 2, "itemName": "Tea",
                 "customdetails": "Toppings : Extra virgin olive oil drizzle"}]})",
             {tea, group("Toppings"), value("Extra virgin olive oil drizzle"), gap});
        // A category without the separator prints as a heading alone and doesn't stop the next one
        // from being read.
        both("custom details without a separator",
             R"({"OrderItemList": [{"quantity": 2, "itemName": "Tea",
                 "customdetails": "Napkins|Sauce : Mild"}]})",
             {tea, group("Napkins"), group("Sauce"), value("Mild"), gap});
        // The order is fixed by the ticket: note first, then preferences, then custom details,
        // with a single gap after the last of them.
        both("note, preferences and custom details in that order",
             R"({"OrderItemList": [{"quantity": 2, "itemName": "Tea", "note": "hot",
                 "preferences": "Size:Large", "customdetails": "Sauce : Mild"}]})",
             {tea, under(t("[Note: hot]")), group("Size"), value("Large"), group("Sauce"),
              value("Mild"), gap});
        // This method is shortened to "Delivery" on paper, and the absent list makes sure that the
        // longer text doesn't appear.
        both("home delivery", R"({"Delivery_method": "Home Delivery"})",
             {asha, blanks(10, "Delivery"), rule}, {t("Table Number"), t("Home Delivery")});
        // The table row comes between customer and method.
        both("dine in", R"({"Delivery_method": "Dine In"})",
             {asha, blanks(16, "Table Number: T4"), blanks(10, "Dine In"), rule});
        // An unknown method prints as sent. The table number is present, here as a number, and
        // still brings no row.
        both("another method", R"({"Delivery_method": "Pick Up", "TableNo": 12})",
             {asha, blanks(10, "Pick Up"), rule}, {t("Table Number")});
        // Missing texts leave empty lines in their places, so the rows below don't move up. A null
        // QString equals an empty one in a comparison, so gap and t("") can be used alike here.
        both("order id and customer name absent", R"({"OrderId": null, "UserName": null})",
             {blanks(14, "KOT"), t(""), gap, blanks(7, "Kavrello Cafe"), rule,
              blanks(16, "Ordered at 12:30"), rule, t(""), blanks(9, "Take Away")});
    }
    void rows() {
        QFETCH(OnlineTicketForm, form);
        QFETCH(QString, patch);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        Json order = plainOrder();
        // Works on a new order for each row, so patches don't add up.
        order.merge_patch(Json::parse(patch.toStdString()));
        const Built built = build(form, order);
        QVERIFY2(built.status, qPrintable(built.status.errorMessage()));
        QStringList lines = paperLines(built.bytes);
        lines.removeAll(t("<reset>"));
        bool found = false;
        // Tries each start at which the expected list still fits, and stops at the first match.
        // The list must appear as an unbroken run, so a stray line in the middle fails the case.
        for (qsizetype at = 0; at + expected.size() <= lines.size() && !found; ++at)
            found = lines.mid(at, expected.size()) == expected;
        if (!found) qWarning().noquote() << lines.join(QLatin1Char('\n'));
        QVERIFY(found);
        // No line may contain any of these texts, wherever they stand in it.
        for (const QString& text : absent) {
            for (const QString& line : std::as_const(lines))
                QVERIFY2(!line.contains(text), qPrintable(line));
        }
    }

    // The BLE form resets the printer at its start and between blocks; the network form sends no
    // reset and prints a line of blanks where the BLE form feeds an empty line. Otherwise the two
    // print the same lines, end with the cut alone (no beep) and leave the printer as the next
    // ticket expects, so two tickets print as one ticket twice.
    void forms() {
        Json order = plainOrder();
        // The second item shows that a gap follows each item: the count of blank lines below rises
        // with the items, one for the shop name plus two.
        order["OrderItemList"].push_back(Json::parse(R"({"quantity": 1, "itemName": "Bun"})"));
        const Built ble = build(OnlineTicketForm::Ble, order);
        const Built network = build(OnlineTicketForm::Network, order);
        QVERIFY(ble.status && network.status);

        // The blanks are kept here, because they are the difference between the forms that this
        // test measures.
        QStringList bleLines = paperLines(ble.bytes, true);
        QStringList networkLines = paperLines(network.bytes, true);
        QCOMPARE(bleLines.first(), t("<reset>"));
        // The count doesn't depend on the items: controlCharacters() expects the same five resets
        // for a single item.
        QCOMPARE(bleLines.count(t("<reset>")), 5);
        QCOMPARE(networkLines.count(t("<reset>")), 0);
        // The line before the shop name and one after each of the two items.
        const QString blankLine(48, QLatin1Char(' '));
        QCOMPARE(networkLines.count(blankLine), 3);
        QCOMPARE(bleLines.count(blankLine), 0);
        for (const QStringList& lines : {bleLines, networkLines}) {
            QCOMPARE(lines.count(t("<cut>")), 1);
            QCOMPARE(lines.last(), t("<cut>"));
            // A kind of item without a name of its own would appear as <other>, so this is where a
            // beep or a similar command would show.
            QVERIFY(!lines.contains(t("<other>")));
        }
        bleLines.removeAll(t("<reset>"));
        // Empties just those lines which are exactly 48 blanks. After that the two lists have to
        // agree in each line, trailing blanks included.
        networkLines.replaceInStrings(QRegularExpression(t("^ {48}$")), QString());
        QCOMPARE(networkLines, bleLines);

        for (const OnlineTicketForm form : {OnlineTicketForm::Ble, OnlineTicketForm::Network}) {
            const Built one = build(form, order);
            const Built two = build(form, order, 2);
            QVERIFY(two.status);
            // The second ticket must give the same bytes as the first, so nothing that the first
            // one leaves in the builder may alter it.
            QCOMPARE(two.bytes, one.bytes + one.bytes);
        }
    }

    // Printer commands inside the web order's and the shop's texts reach the paper as their
    // printable rest: the ticket is the one the cleaned texts give, with only its own commands.
    void controlCharacters_data() {
        QTest::addColumn<OnlineTicketForm>("form");
        QTest::addColumn<int>("resets");
        QTest::newRow("BLE") << OnlineTicketForm::Ble << 5;
        QTest::newRow("network") << OnlineTicketForm::Network << 0;
    }
    void controlCharacters() {
        QFETCH(OnlineTicketForm, form);
        QFETCH(int, resets);
        // The explicit length of 9 keeps the zero byte and what follows it; the constructor that
        // takes just a pointer would end the string there.
        const std::string hostile("\x1Bp0\x1DV0\0!\x7F", 9);
        const auto spoilt = [](const std::string& extra) {
            Json order = plainOrder();
            Json& item = order["OrderItemList"][0];
            item["itemName"] = "Tea" + extra;
            item["note"] = "hot" + extra;
            item["preferences"] = "Size" + extra + ":Large";
            item["customdetails"] = "Top : Olive" + extra;
            order["OrderId"] = "W1" + extra;
            order["UserName"] = "Asha" + extra;
            order["placed_order_time"] = "12:30" + extra;
            // Dine In is needed for the table number to print, otherwise its spoilt text would go
            // unchecked.
            order["Delivery_method"] = "Dine In";
            order["TableNo"] = "T4" + extra;
            return order;
        };
        kv::ShopTexts texts = shop();
        // fromStdString() goes by the string's size, so the zero byte reaches the shop name as
        // well.
        texts.name += QString::fromStdString(hostile);
        const Built dirty = build(form, spoilt(hostile), 1, texts);
        kv::ShopTexts cleanTexts = shop();
        cleanTexts.name += t("p0V0!");
        const Built clean = build(form, spoilt("p0V0!"), 1, cleanTexts);
        QVERIFY2(dirty.status, qPrintable(dirty.status.errorMessage()));
        QVERIFY(clean.status);
        QVERIFY(kvtest::decodeEscPos(dirty.bytes).ok());
        // Comparing with a ticket made from the cleaned texts shows that the control characters
        // are dropped without a replacement.
        QCOMPARE(dirty.bytes, clean.bytes);
        const QStringList lines = paperLines(dirty.bytes);
        QCOMPARE(lines.count(t("<cut>")), 1);
        // The ticket's own resets must all still be there, and the texts must not have added one.
        QCOMPARE(lines.count(t("<reset>")), resets);
        QVERIFY(!lines.contains(t("<other>")));
        const QString paper = lines.join(QLatin1Char('\n'));
        // Guards against both tickets having lost the text in the same way, by looking for the
        // printable rest in each place.
        for (const char* text : {"2 x  Teap0V0!", "[Note: hotp0V0!]", "Ashap0V0!", "W1p0V0!",
                                 "Kavrello Cafep0V0!", "Table Number: T4p0V0!"})
            QVERIFY2(paper.contains(t(text)), text);
    }

    // What the ticket cannot read fails it before any row, naming the key.
    void unreadable_data() {
        QTest::addColumn<QString>("patch");
        QTest::addColumn<QString>("message");
        // The rows have spoken names because several share the same message.
        const auto row = [](const char* name, const char* patch, const char* message) {
            QTest::newRow(name) << t(patch) << t(message);
        };
        row("quantity a word", R"({"OrderItemList": [{"quantity": "two", "itemName": "Tea"}]})",
            "quantity is not a number");
        row("quantity missing", R"({"OrderItemList": [{"itemName": "Tea"}]})",
            "quantity is not a number");
        // A map or a missing value gives the same message as a word, so the caller needn't tell
        // these cases apart.
        row("quantity a map", R"({"OrderItemList": [{"quantity": {"n": 2}, "itemName": "Tea"}]})",
            "quantity is not a number");
        // Infinity parses as a double in many libraries but is no amount of a dish, so it is
        // refused like a word.
        row("quantity inf", R"({"OrderItemList": [{"quantity": "inf", "itemName": "Tea"}]})",
            "quantity is not a number");
        // The first item is fine and the second is not. Together with the check for empty bytes
        // this shows that the quantities of the whole list are examined before the first line is
        // written.
        row("second item unreadable",
            R"({"OrderItemList": [{"quantity": 1, "itemName": "Tea"}, {"quantity": "x"}]})",
            "quantity is not a number");
        // An item that is a plain text has no quantity to read, so it fails under that key.
        row("item not a map", R"({"OrderItemList": ["Tea"]})", "quantity is not a number");
        // A list of the wrong type is refused, while a missing one is accepted and prints an empty
        // block.
        row("item list a text", R"({"OrderItemList": "Tea"})", "OrderItemList is not a list");
        row("item list a map", R"({"OrderItemList": {"quantity": 1}})",
            "OrderItemList is not a list");
    }
    void unreadable() {
        QFETCH(QString, patch);
        QFETCH(QString, message);
        Json order = plainOrder();
        order.merge_patch(Json::parse(patch.toStdString()));
        for (const OnlineTicketForm form : {OnlineTicketForm::Ble, OnlineTicketForm::Network}) {
            const Built built = build(form, order);
            QVERIFY(!built.status);
            QVERIFY2(built.status.errorMessage().startsWith(message),
                     qPrintable(built.status.errorMessage()));
            // Not even the opening reset of the BLE form may have been written, so a caller can
            // drop a refused ticket without having disturbed the printer.
            QVERIFY(built.bytes.isEmpty());
        }
    }

    // The layout is the 80 mm one only; a builder for other paper is refused, not misprinted.
    void paperOf58mm() {
        // The order and shop are the valid plain ones, so the paper width is the sole reason for
        // the refusal, and nothing may be in the builder afterwards.
        EscPosBuilder ticket(PaperWidth::Mm58);
        QVERIFY(!OnlineKotTicket(ticket, OnlineTicketForm::Ble, plainOrder(), shop()));
        QVERIFY(ticket.bytes().isEmpty());
    }
};

// The generated main() sets up a QCoreApplication and needs no display. The moc include has to
// follow the class, whose definition the generated code uses.
QTEST_GUILESS_MAIN(OnlineKotTicketTest)
#include "online_kot_ticket_test.moc"
