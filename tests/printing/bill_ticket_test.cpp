/*
 * Builds receipts from one worked order and compares them as readable rows instead of raw printer
 * bytes. The decoder splits the ESC/POS stream into items, and printed turns these into one string
 * for each row or marker, with the text style in front. Single blocks are compared row by row
 * across layouts and paper widths; whole tickets are then checked for their endings, copies,
 * control bytes and bad amounts. The whole-ticket tests start from input, which wraps a fresh
 * workedOrder, and change just the fields they are about. The shop text test works on the stored
 * preferences and resets them before and after use.
 */
#include "esc_pos/esc_pos_decoder.h"
#include "foundation/app_pref.h"
#include "harness/test_folders.h"
#include "printing/bill_ticket.h"
#include "support/event_turns.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>

using kv::BillTicket;
using kv::BillTicketInput;
using kv::EscPosBuilder;
using kv::PaperWidth;
using kv::TicketEnding;
using kv::TicketLayout;
using Json = nlohmann::ordered_json;

// The macro takes one argument, so the function type passes because it has no comma outside
// parentheses. A type with two template arguments would need an alias first.
Q_DECLARE_METATYPE(TicketLayout)
Q_DECLARE_METATYPE(TicketEnding)
Q_DECLARE_METATYPE(std::function<void(Json&)>)

namespace {

using Block = std::function<void(EscPosBuilder&, TicketLayout)>;

using kvtest::t;

// One line per printed line or marker: the styles of the columns that hold text ("-" plain,
// "B" bold, "B2x1" bold twice as wide, "B3x2" the big id), then the line as printed.
QStringList printed(const QByteArray& bytes) {
    const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(bytes);
    QStringList out;
    for (const kvtest::EscPosItem& item : decoded.items) {
        // Commands become markers in the same list as the text, so a test sees their place among
        // the rows and not just their number. An unknown kind becomes "<other>" rather than being
        // skipped, so an unexpected command breaks the comparison.
        if (item.kind != kvtest::EscPosItem::Kind::Line) {
            out.append(item.kind == kvtest::EscPosItem::Kind::Reset  ? t("<reset>")
                       : item.kind == kvtest::EscPosItem::Kind::Cut  ? t("<cut>")
                       : item.kind == kvtest::EscPosItem::Kind::Kick ? t("<kick>")
                                                                     : t("<other>"));
            continue;
        }
        QStringList styles;
        for (const kvtest::EscPosSegment& segment : item.segments) {
            // Columns are padded with spaces, and a column left blank says nothing about style.
            // Skipping it gives "B,B" for a label and its value, while a row of nothing but spaces
            // gets no style at all.
            if (segment.text.trimmed().isEmpty()) continue;
            QString style = segment.style.bold ? t("B") : t("-");
            // The size is written when either direction differs from 1. Bold text at double width
            // and normal height thus reads "B2x1", and normal bold text stays "B".
            if (segment.style.width != 1 || segment.style.height != 1)
                style += QString::number(segment.style.width) + QLatin1Char('x') +
                         QString::number(segment.style.height);
            styles.append(style);
        }
        QString text = item.lineText();
        // Padding on the right is invisible on paper, so it is cut and the expected rows can end
        // at their last character. Spaces on the left stay, because they are what shows centring
        // and indentation.
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        // A row without styles comes out as its bare text, so a blank row is an empty string with
        // no style mark. Otherwise one space parts the style from the row, which means the first
        // space after the style is not printed.
        out.append(styles.isEmpty() ? text : styles.join(QLatin1Char(',')) + t(" ") + text);
    }
    // The rows decoded before the error stay in the list and the error is appended last. A
    // comparison of whole lists fails on it, and controlCharacters can find it by looking at the
    // last entry.
    if (!decoded.ok()) out.append(t("<error: ") + decoded.error + t(">"));
    return out;
}

Json workedOrder() {
    // The values are picked to reach edge cases. The first name is 22 characters long, one more
    // than the 21 that stay together; Spice appears twice with Size in between; two add-on entries
    // share a category; amounts come both as numbers and as text. The totals agree with the taxes:
    // 200.00 + 9.52 + 9.52 = 219.04. The expected rows in blocks_data depend on all of this, so a
    // change here changes many of them.
    return Json::parse(R"({
        "delivery_datetime": "2024-05-01 12:30",
        "user_name": "Asha", "user_mobile": "98765", "user_address": "1 Main Rd",
        "delivery_method": "Dine In", "payment_method": "Cash", "table_no": "T4",
        "items": [{
            "order_item_qty": 2, "order_itemname": "Margherita Pizza Extra", "order_size": "Large",
            "order_item_price": 140, "subTotal": 140, "item_notes": "no onion please!",
            "preference_names": ",Spice:Hot,Size:Large,Spice:Extra",
            "custom_ids": [
                {"item_cust_category": "Top", "item_cust_values": "1 x Feta,"},
                {"item_cust_category": "Top", "item_cust_values": "1 x Olive,2 x Corn,"}]
        }, {
            "order_item_qty": 1, "order_itemname": "Tea", "order_size": "",
            "order_item_price": 20.5, "subTotal": 20.5, "item_notes": "", "custom_ids": []
        }],
        "taxes": [{"tax_name": "CGST", "tax_amount": "9.52"}, {"tax_name": "SGST", "tax_amount": 9.52}],
        "total_amount": "219.04", "subtotal_amount": "200.00", "discounted_amount": "0",
        "currency": "Rs."
    })");
}

kv::ShopTexts fullShop() {
    return {t("Kavrello Cafe"), t("1 Lake Rd"), t("555 123"), t("kavrello.test")};
}

BillTicketInput input(TicketLayout layout, PaperWidth paper) {
    // Fields not set here, such as the number of copies and the cash drawer, keep the defaults of
    // the type; tests that care about them set them. The order is built anew on each call, so a
    // test may spoil its own copy freely.
    BillTicketInput in;
    in.layout = layout;
    in.paper = paper;
    in.idText = t("1234");
    in.order = workedOrder();
    in.baseAmount = 200;
    in.paid = true;
    in.shop = fullShop();
    in.ending = TicketEnding::Ble;
    return in;
}

} // namespace

class BillTicketTest : public QObject {
    Q_OBJECT
private slots:
    // Each row carries a function that prints one block, so blocks with different parameters share
    // one table and one test body. The functions run later, when blocks fetches the row, and so
    // must own or outlive what they use.
    void blocks_data() {
        QTest::addColumn<TicketLayout>("layout");
        QTest::addColumn<PaperWidth>("paper");
        QTest::addColumn<Block>("block");
        QTest::addColumn<QStringList>("expected");
        const auto C = TicketLayout::Compact;
        const auto L = TicketLayout::Labelled;
        const auto W80 = PaperWidth::Mm80;
        const auto W58 = PaperWidth::Mm58;
        // The shop is taken and captured by value, because the returned function runs after
        // blocks_data has returned and its local shop texts are gone.
        const auto header = [](kv::ShopTexts shop) -> Block {
            return [shop](EscPosBuilder& b, TicketLayout layout) {
                kv::TicketHeader(b, layout, t("1234"), Json("2024-05-01 12:30"), shop);
            };
        };
        // The pointer is kept, not the text, so a patch has to be a string literal or something
        // else that lives as long as the program.
        const auto customer = [](const char* patch) -> Block {
            return [patch](EscPosBuilder& b, TicketLayout layout) {
                Json order = workedOrder();
                // A merge patch replaces a plain value or a whole array and removes a key whose
                // patch value is null. So "taxes": [] empties the list instead of adding to it,
                // and a null discount gives an order with no such key, which is a different case
                // from an empty text.
                order.merge_patch(Json::parse(patch));
                kv::CustomerBlock(b, layout, order);
            };
        };
        const Block items = [](EscPosBuilder& b, TicketLayout layout) {
            // QVERIFY returns from this small function alone. A failed block is recorded, and
            // blocks still goes on to print and compare what was written.
            QVERIFY(kv::ItemTable(b, layout, workedOrder()["items"]));
        };
        const auto totals = [](const char* patch, double base, bool paid) -> Block {
            return [=](EscPosBuilder& b, TicketLayout layout) {
                Json order = workedOrder();
                order.merge_patch(Json::parse(patch));
                QVERIFY(kv::TotalsBlock(b, layout, order, base, paid));
            };
        };
        const kv::ShopTexts bare{t("Kavrello Cafe"), {}, t("555 123"), {}};
        const char* home = R"({"delivery_method": "Home Delivery"})";
        const char* takeAway = R"({"delivery_method": "Take Away", "user_mobile": ""})";
        const char* noTaxes =
            R"({"taxes": [], "total_amount": "200.00", "discounted_amount": "15.00"})";
        const char* noDiscount = R"({"discounted_amount": null})";
        const char* emptyDiscount = R"({"discounted_amount": ""})";

        // 80 mm paper has 48 columns, as the dashed rules show. The compact header resets the
        // printer before and after the large id, and puts "Ordered at" in front of the date.
        QTest::newRow("header, compact 80 mm")
            << C << W80 << header(fullShop())
            << QStringList{
                   t("<reset>"),
                   t("B3x2         1234"),
                   t(""),
                   t("<reset>"),
                   t("B                  Kavrello Cafe"),
                   t(""),
                   t("B 1 Lake Rd"),
                   t("- ------------------------------------------------"),
                   t("B                Phone No: 555 123"),
                   t("B                  kavrello.test"),
                   t("- ------------------------------------------------"),
                   t("B           Ordered at 2024-05-01 12:30"),
                   t("- ------------------------------------------------"),
               };
        // 58 mm paper has 32 columns. The missing address and website leave no blank row, but the
        // rules around the phone stay. The labelled header has no reset and prints the date alone.
        QTest::newRow("header, labelled 58 mm, no address or website")
            << L << W58 << header(bare)
            << QStringList{
                   t("B3x2     1234"),
                   t(""),
                   t("B          Kavrello Cafe"),
                   t(""),
                   t("- --------------------------------"),
                   t("B        Phone No: 555 123"),
                   t("- --------------------------------"),
                   t("B        2024-05-01 12:30"),
                   t("- --------------------------------"),
               };
        // The order keeps its table T4 and its address in all the customer rows, and just the
        // delivery method changes. The table is expected for dine-in alone and the address for
        // home delivery alone, so the method decides, not whether a value is present.
        QTest::newRow("customer, compact 80 mm, dine in")
            << C << W80 << customer("{}")
            << QStringList{
                   t("<reset>"),
                   t("B                       Asha"),
                   t("<reset>"),
                   t("-                    Ph: 98765"),
                   t("B                 Table Number: T4"),
                   t("B2x1        Dine In: Cash"),
                   t("- ------------------------------------------------"),
               };
        QTest::newRow("customer, compact 58 mm, home delivery")
            << C << W58 << customer(home)
            << QStringList{
                   t("<reset>"),
                   t("B              Asha"),
                   t("<reset>"),
                   t("-            Ph: 98765"),
                   t("B Deliver to: 1 Main Rd"),
                   t("B             Delivery"),
                   t("- --------------------------------"),
               };
        // With an empty mobile the phone row disappears instead of printing a label with nothing
        // beside it. The method and the payment get a row each here, where the compact layout on
        // the same paper joins them as "Dine In: Cash".
        QTest::newRow("customer, labelled 80 mm, take away")
            << L << W80 << customer(takeAway)
            << QStringList{
                   t("B2x1 Customer Info:"),
                   t("B,B Name :                                      Asha"),
                   t("B,B Delivery :                             Take Away"),
                   t("B,B Payment :                                   Cash"),
                   t("- ------------------------------------------------"),
               };
        // On narrow paper the label of the order type breaks and its colon lands on a row of its
        // own. The value stays on the first row, so the colon row has one styled column.
        QTest::newRow("customer, labelled 58 mm, dine in")
            << L << W58 << customer("{}")
            << QStringList{
                   t("B Customer Info:"),
                   t("B,B Name :                      Asha"),
                   t("B,B Phone :                    98765"),
                   t("B,B Table Number :                T4"),
                   t("B,B Order type               Dine In"),
                   t("B :"),
                   t("B,B Payment:                    Cash"),
                   t("- --------------------------------"),
               };
        QTest::newRow("customer, labelled 58 mm, home delivery")
            << L << W58 << customer(home)
            << QStringList{
                   t("B Customer Info:"),
                   t("B,B Name :                      Asha"),
                   t("B,B Phone :                    98765"),
                   t("B,B Order type              Delivery"),
                   t("B :"),
                   t("B,B Payment:                    Cash"),
                   t("B Deliver to: 1 Main Rd"),
                   t("- --------------------------------"),
               };
        // The name is cut after 21 characters, which leaves "a" for the next row. Preferences are
        // grouped by name in the order first met, so Spice lists Hot and Extra before Size, and
        // the leading comma yields no entry. The category Top is printed once for both add-on
        // entries, with a blank row after each entry's values. The line total is 2 x 140 = 280.0,
        // with one decimal where the rate has two.
        QTest::newRow("items, compact 80 mm")
            << C << W80 << items
            << QStringList{
                   t("B                  Order Details"),
                   t("<reset>"),
                   t("- ------------------------------------------------"),
                   t("B Qty     Item                    Rate    Total"),
                   t("- ------------------------------------------------"),
                   t("-,B,- 2       Margherita Pizza Extr   140.00  280.0"),
                   t("B         a"),
                   t("-         [Note: no onion please!"),
                   t("-         ]"),
                   t("B            Spice"),
                   t("-               Hot"),
                   t("-               Extra"),
                   t("B            Size"),
                   t("-               Large"),
                   t("B            Top"),
                   t("-               1 x Feta"),
                   t(""),
                   t("-               1 x Olive"),
                   t("-               2 x Corn"),
                   t(""),
                   t("-,B,- 1       Tea                     20.50   20.5"),
                   t("<reset>"),
                   t("- ------------------------------------------------"),
               };
        // The narrow table has no rate column and 19 characters for the item. The 21-character
        // piece "Margherita Pizza Extr" therefore breaks again into 19 and 2, "tr", and the
        // leftover "a" follows on a third row. The first row fills its column completely, so the
        // total touches the name.
        QTest::newRow("items, compact 58 mm") << C << W58 << items
                                              << QStringList{
                                                     t("B          Order Details"),
                                                     t("<reset>"),
                                                     t("- --------------------------------"),
                                                     t("B Qty  Item               Total"),
                                                     t("- --------------------------------"),
                                                     t("-,B,- 2    Margherita Pizza Ex280.0"),
                                                     t("B      tr"),
                                                     t("B      a"),
                                                     t("-      [Note: no onion"),
                                                     t("-      please!"),
                                                     t("-      ]"),
                                                     t("B         Spice"),
                                                     t("-            Hot"),
                                                     t("-            Extra"),
                                                     t("B         Size"),
                                                     t("-            Large"),
                                                     t("B         Top"),
                                                     t("-            1 x Feta"),
                                                     t(""),
                                                     t("-            1 x Olive"),
                                                     t("-            2 x Corn"),
                                                     t(""),
                                                     t("-,B,- 1    Tea                20.5"),
                                                     t("<reset>"),
                                                     t("- --------------------------------"),
                                                 };
        // The labelled layout adds the size in capitals to the first piece of the name. That makes
        // 21 + 2 + 5 = 28 characters in a column of 24, so "L" still fits beside the rate and
        // "ARGE" wraps ahead of the leftover "a". Tea has an empty size and stays on one row.
        QTest::newRow("items, labelled 80 mm")
            << L << W80 << items
            << QStringList{
                   t("B                  Order Details"),
                   t("- ------------------------------------------------"),
                   t("B Qty     Item                    Rate    Total"),
                   t("- ------------------------------------------------"),
                   t("-,B,- 2       Margherita Pizza Extr  L140.00  280.0"),
                   t("B         ARGE"),
                   t("B         a"),
                   t("-         [Note: no onion please!"),
                   t("-         ]"),
                   t("B         Spice"),
                   t("-          Hot"),
                   t("-          Extra"),
                   t("B         Size"),
                   t("-          Large"),
                   t("B        Top"),
                   t("-           1 x Feta"),
                   t(""),
                   t("-           1 x Olive"),
                   t("-           2 x Corn"),
                   t(""),
                   t("-,B,- 1       Tea                     20.50   20.5"),
                   t("- ------------------------------------------------"),
               };
        // The same 28 characters wrap at 19 here, which leaves nine for the second row: "tr", two
        // spaces and "LARGE". The size thus stays whole on this paper, and the indentation of the
        // groups differs from that of the compact table.
        QTest::newRow("items, labelled 58 mm") << L << W58 << items
                                               << QStringList{
                                                      t("B          Order Details"),
                                                      t("- --------------------------------"),
                                                      t("B Qty  Item               Total"),
                                                      t("- --------------------------------"),
                                                      t("-,B,- 2    Margherita Pizza Ex280.0"),
                                                      t("B      tr  LARGE"),
                                                      t("B      a"),
                                                      t("-      [Note: no onion"),
                                                      t("-      please!"),
                                                      t("-      ]"),
                                                      t("B      Spice"),
                                                      t("-          Hot"),
                                                      t("-          Extra"),
                                                      t("B      Size"),
                                                      t("-          Large"),
                                                      t("B      Top"),
                                                      t("-         1 x Feta"),
                                                      t(""),
                                                      t("-         1 x Olive"),
                                                      t("-         2 x Corn"),
                                                      t(""),
                                                      t("-,B,- 1    Tea                20.5"),
                                                      t("- --------------------------------"),
                                                  };
        // A discount of "0" prints no discount row. The taxes follow in the order of the list, one
        // given as text and one as a number, and both print with two decimals. The currency text
        // stands directly before the net total and nowhere else.
        QTest::newRow("totals, labelled 80 mm, taxes, discount 0, paid")
            << L << W80 << totals("{}", 200, true)
            << QStringList{
                   t("B Total                                     200.00"),
                   t("B CGST                                        9.52"),
                   t("B SGST                                        9.52"),
                   t("B Sub Total                                 219.04"),
                   t("- ------------------------------------------------"),
                   t("B Net Total                              Rs.219.04"),
                   t("- ------------------------------------------------"),
                   t("B2x1           P A I D"),
               };
        // The base amount passed in is already reduced: with 185 and a discount of 15.00 the rows
        // read 200.00, -15.00 and 185.00, and the net total is 185.00 too. The spaced word for
        // unpaid breaks before its last letter in this layout and width, while the labelled one
        // fits it on one row.
        QTest::newRow("totals, compact 58 mm, no taxes, discount 15.00, unpaid")
            << C << W58 << totals(noTaxes, 185, false)
            << QStringList{
                   t("B Total                     200.00"),
                   t("B Discount                  -15.00"),
                   t("B Sub Total                 185.00"),
                   t("- --------------------------------"),
                   t("B Net Total              Rs.185.00"),
                   t("- --------------------------------"),
                   t("B2x1      U N P A I"),
                   t("B2x1          D"),
               };
        // A removed discount key behaves like "0", and the next case shows the same for an empty
        // text. None of the three may fail the ticket, unlike a text such as "ten".
        QTest::newRow("totals, compact 80 mm, discount absent")
            << C << W80 << totals(noDiscount, 200, true)
            << QStringList{
                   t("B Total                                     200.00"),
                   t("B CGST                                        9.52"),
                   t("B SGST                                        9.52"),
                   t("B Sub Total                                 219.04"),
                   t("- ------------------------------------------------"),
                   t("B Net Total                              Rs.219.04"),
                   t("- ------------------------------------------------"),
                   t("B2x1             P A I D"),
               };
        QTest::newRow("totals, labelled 58 mm, discount empty")
            << L << W58 << totals(emptyDiscount, 200, false)
            << QStringList{
                   t("B Total                     200.00"), t("B CGST                        9.52"),
                   t("B SGST                        9.52"), t("B Sub Total                 219.04"),
                   t("- --------------------------------"), t("B Net Total              Rs.219.04"),
                   t("- --------------------------------"), t("B2x1    U N P A I D"),
               };
    }
    void blocks() {
        QFETCH(TicketLayout, layout);
        QFETCH(PaperWidth, paper);
        QFETCH(Block, block);
        QFETCH(QStringList, expected);
        // The block is printed on a bare builder, without the rest of the ticket. The expected
        // rows therefore hold exactly what that block writes, including the resets it sends
        // itself.
        EscPosBuilder ticket(paper);
        block(ticket, layout);
        const QStringList lines = printed(ticket.bytes());
        // What was printed, whole, so a failure shows the ticket and not just its first change.
        if (lines != expected) qWarning().noquote() << lines.join(QLatin1Char('\n'));
        QCOMPARE(lines, expected);
    }

    // What follows the "Thank You" row of each copy, by transport, paper and drawer setting.
    void endings_data() {
        QTest::addColumn<TicketEnding>("ending");
        QTest::addColumn<PaperWidth>("paper");
        QTest::addColumn<bool>("drawer");
        QTest::addColumn<QStringList>("expected");
        const QStringList cut{t(""), t(""), t(""), t(""), t(""), t("<cut>")};
        const QStringList kick{t("<kick>")};
        for (const PaperWidth paper : {PaperWidth::Mm80, PaperWidth::Mm58}) {
            const bool wide = paper == PaperWidth::Mm80;
            // The paired ending depends on the paper: six blank rows and a cut on 80 mm, but four
            // blank rows and no cut on 58 mm. The other transports expect the same ending on both
            // widths.
            const QStringList paired = wide ? QStringList{t("")} + cut : QStringList(4, t(""));
            const auto row = [&](const char* name, TicketEnding ending, bool drawer,
                                 const QStringList& expected) {
                // Both passes of the loop add the same seven cases, so the paper is put into the
                // row name to keep the names apart in the results.
                QTest::addRow("%s, %s", wide ? "80 mm" : "58 mm", name)
                    << ending << paper << drawer << expected;
            };
            // Over BLE the drawer setting has no effect: the ending is five blank rows and the
            // cut, with no kick. USB is the opposite, with no feed and no cut, and a kick when the
            // drawer is set.
            row("BLE, drawer set", TicketEnding::Ble, true, cut);
            row("USB, drawer set", TicketEnding::Usb, true, kick);
            row("USB, drawer not set", TicketEnding::Usb, false, {});
            row("paired, drawer set", TicketEnding::PairedBluetooth, true, paired + kick);
            row("paired, drawer not set", TicketEnding::PairedBluetooth, false, paired);
            row("network, drawer set", TicketEnding::Network, true, cut + kick);
            row("network, drawer not set", TicketEnding::Network, false, cut);
        }
    }
    void endings() {
        QFETCH(TicketEnding, ending);
        QFETCH(PaperWidth, paper);
        QFETCH(bool, drawer);
        QFETCH(QStringList, expected);
        BillTicketInput in = input(TicketLayout::Labelled, paper);
        in.ending = ending;
        in.cashDrawer = drawer;
        const auto ticket = BillTicket(in);
        QVERIFY(ticket);
        const QStringList lines = printed(*ticket);
        // The pattern has to match a whole row, so it needs the style mark and a space before the
        // words and allows nothing after them. Taking the last match makes the rest of the list
        // the ending, even if the same words stood earlier.
        const qsizetype thanks = lines.lastIndexOf(QRegularExpression(t(".* Thank You")));
        // A missing row gives -1, and 0 would mean that nothing was printed before the thanks.
        // Without this check, -1 would make the next line compare the entire ticket.
        QVERIFY(thanks > 0);
        QCOMPARE(lines.mid(thanks + 1), expected);
    }

    // Every copy is the whole ticket again, with its own ending, whatever the layout and paper.
    void copies_data() {
        QTest::addColumn<TicketLayout>("layout");
        QTest::addColumn<PaperWidth>("paper");
        QTest::newRow("compact 80 mm") << TicketLayout::Compact << PaperWidth::Mm80;
        QTest::newRow("compact 58 mm") << TicketLayout::Compact << PaperWidth::Mm58;
        QTest::newRow("labelled 80 mm") << TicketLayout::Labelled << PaperWidth::Mm80;
        QTest::newRow("labelled 58 mm") << TicketLayout::Labelled << PaperWidth::Mm58;
    }
    void copies() {
        QFETCH(TicketLayout, layout);
        QFETCH(PaperWidth, paper);
        BillTicketInput in = input(layout, paper);
        // The network ending with the drawer set has both a cut and a kick. A second copy that
        // shared one ending with the first, or left out one of the commands, would thus not equal
        // the single ticket printed twice.
        in.ending = TicketEnding::Network;
        in.cashDrawer = true;
        const auto one = BillTicket(in);
        in.copies = 2;
        const auto two = BillTicket(in);
        QVERIFY(one && two);
        const QStringList single = printed(*one);
        // The first row tells the layouts apart: a labelled ticket opens with the large id, a
        // compact one with a reset.
        QCOMPARE(single.first().startsWith(t("B3x2")), layout == TicketLayout::Labelled);
        // Resets belong to the compact layout; the compact header, customer and item rows in
        // blocks_data show two each. The exact count guards against one being lost or doubled, as
        // a reset also ends the styles set before it.
        QCOMPARE(single.count(t("<reset>")), layout == TicketLayout::Compact ? 7 : 0);
        QCOMPARE(single.count(t("<cut>")), 1);
        QCOMPARE(printed(*two), single + single);
    }

    // Text from the order and the shop carries no printer command onto the paper.
    void controlCharacters() {
        // The text holds ESC p, which opens the drawer, GS V, which cuts the paper, and a zero
        // byte. The length of 8 is given because the zero byte would otherwise end the string
        // after six characters.
        const std::string hostile("\x1Bp0\x1DV0\0!", 8);
        BillTicketInput in = input(TicketLayout::Compact, PaperWidth::Mm80);
        in.ending = TicketEnding::Network;
        in.cashDrawer = true;
        in.order["items"][0]["order_itemname"] = "Pizza" + hostile;
        in.order["items"][0]["item_notes"] = "hot" + hostile;
        in.order["user_name"] = "Asha" + hostile;
        in.order["taxes"][0]["tax_name"] = "CGST" + hostile;
        in.shop.name = t("Cafe") + QString::fromStdString(hostile);
        const auto ticket = BillTicket(in);
        QVERIFY(ticket);
        const QStringList lines = printed(*ticket);
        // A command that got through broken could leave the decoder in the middle of a sequence.
        // printed puts such an error last, so this check comes before the counts, which mean
        // little on a stream that was not fully decoded.
        QVERIFY2(!lines.last().startsWith(t("<error")), qPrintable(lines.last()));
        // The network ending with the drawer set accounts for one kick and one cut. A count of two
        // would mean that a command inside a name or note had reached the printer.
        QCOMPARE(lines.count(t("<kick>")), 1);
        QCOMPARE(lines.count(t("<cut>")), 1);
        // The control bytes drop out and the printable characters around them stay, so ESC p 0 GS
        // V 0 NUL ! is printed as "p0V0!". The five texts cover item name, note, customer, tax
        // name and shop name, since each is written from a different field.
        for (const char* text :
             {"Pizzap0V0!", "[Note: hotp0V0!]", "Ashap0V0!", "CGSTp0V0!", "Cafep0V0!"})
            QVERIFY2(lines.join(QLatin1Char('\n')).contains(t(text)), text);
    }

    // An amount that is not a number fails the ticket instead of printing a wrong bill.
    void notANumber_data() {
        // The column holds a function that damages one field, so a case can replace a value, empty
        // a list or erase a key, and the test body stays the same.
        QTest::addColumn<std::function<void(Json&)>>("spoil");
        QTest::newRow("total_amount")
            << std::function<void(Json&)>([](Json& o) { o["total_amount"] = "abc"; });
        // The total is spoiled once with taxes and once without. The totals are laid out from
        // different figures in the two cases, and a bad total has to stop the ticket in both.
        QTest::newRow("total_amount without taxes") << std::function<void(Json&)>([](Json& o) {
            o["taxes"] = Json::array();
            o["total_amount"] = "abc";
        });
        // "9.5x" begins like a number, so reading the leading digits and ignoring the rest is not
        // enough. It sits in the second tax, which shows that the check goes past the first entry.
        QTest::newRow("tax_amount")
            << std::function<void(Json&)>([](Json& o) { o["taxes"][1]["tax_amount"] = "9.5x"; });
        QTest::newRow("discounted_amount")
            << std::function<void(Json&)>([](Json& o) { o["discounted_amount"] = "ten"; });
        // This runs on 58 mm paper, where no rate column is printed, and the bad price still has
        // to fail the ticket. It sits on the second item, after the first has already been
        // handled.
        QTest::newRow("order_item_price") << std::function<void(Json&)>(
            [](Json& o) { o["items"][1]["order_item_price"] = "abc"; });
        // A missing line total counts as an error, unlike a missing discount, which is read as no
        // discount.
        QTest::newRow("subTotal missing")
            << std::function<void(Json&)>([](Json& o) { o["items"][0].erase("subTotal"); });
    }
    void notANumber() {
        QFETCH(std::function<void(Json&)>, spoil);
        BillTicketInput in = input(TicketLayout::Labelled, PaperWidth::Mm58);
        spoil(in.order);
        const auto ticket = BillTicket(in);
        // The result has to be empty and also explain itself: callers get a message to show
        // instead of a partly built ticket.
        QVERIFY(!ticket);
        QVERIFY(!ticket.errorMessage().isEmpty());
    }
    // The shop's texts come from the preferences the sign-in stored; unset ones are empty.
    void shopTextsFromPreferences() {
        kvtest::TestFolders folders;
        // The preferences are shared by the whole process, so they are reset before init to keep
        // values loaded earlier from filling the address, which this test leaves unset on purpose.
        kv::AppPref::resetForTests();
        QVERIFY(kv::AppPref::init());
        QVERIFY(kv::AppPref::setShopName(t("Kavrello Cafe")));
        QVERIFY(kv::AppPref::setShopPhoneNo(t("555 123")));
        QVERIFY(kv::AppPref::setShopWebsite(t("kavrello.test")));
        const kv::ShopTexts shop = kv::ShopTexts::fromPreferences();
        // The reset stands before the comparisons because a failing QCOMPARE returns at once and
        // would skip it, leaving this shop's texts for later code. The texts were read into the
        // local shop beforehand, so they can still be compared.
        kv::AppPref::resetForTests();
        QCOMPARE(shop.name, t("Kavrello Cafe"));
        QCOMPARE(shop.address, QString());
        QCOMPARE(shop.phone, t("555 123"));
        QCOMPARE(shop.website, t("kavrello.test"));
    }
};

// The tickets are plain bytes and need no window system, so this main creates a core application
// without a GUI and the tests can run on a machine with no display.
QTEST_GUILESS_MAIN(BillTicketTest)
#include "bill_ticket_test.moc"
