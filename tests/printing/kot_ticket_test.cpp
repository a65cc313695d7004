// The KOT in its BLE, USB and paired forms: the bytes of each form and paper, the item rows its
// grouping and wrapping give, values of the wrong kind, and hostile texts.
#include "esc_pos/esc_pos_decoder.h"
#include "printing/kot_ticket.h"
#include "support/event_turns.h"
#include "support/golden_case.h"

#include <QTest>

using kv::KotForm;
using kv::KotTicketInput;
using kv::PaperWidth;
using kvtest::EscPosItem;
using Json = nlohmann::ordered_json;

// Lets a KotForm be held in a QVariant, which is how QTest stores the values of a data column. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(KotForm)

namespace {

using kvtest::t;

// A valid order with the given cart lines, which the tests then alter. The inner two-element lists
// that start with a string make nlohmann build an object here, not an array.
Json kotOrder(const Json& items) {
    return Json{{"items", items},
                {"delivery_datetime", "01 May 2024 07:30 PM"},
                {"user_name", "Asha"},
                {"delivery_method", "Take Away"},
                {"table_no", ""}};
}

// The paper is left at the input's own default; only goldenTickets sets it, along with a number
// and shop name from its case.
KotTicketInput kotInput(KotForm form, const Json& order) {
    KotTicketInput in;
    in.form = form;
    in.kotNumber = t("AR-17");
    in.order = order;
    in.shopName = t("Kavrello Cafe");
    return in;
}

// The printed lines between the rule under "Items:" and the rule after the last item, without
// their trailing blanks.
QStringList kotItemLines(const QByteArray& bytes) {
    // Walks the decoded lines in three stages: up to the "Items:" heading, on to the rule below
    // it, then collecting rows until the next rule. The list stays empty if the heading never
    // comes.
    const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(bytes);
    QStringList lines;
    bool inItems = false;
    bool pastRule = false;
    for (const EscPosItem& line : decoded.lines()) {
        const QString text = line.lineText();
        // Four dashes at the start are enough to count as a rule, so one test serves both paper
        // widths. A cart row starting that way would end the collection early.
        const bool rule = text.startsWith(t("----"));
        if (!inItems) {
            inItems = text.trimmed() == t("Items:");
            continue;
        }
        if (!pastRule) {
            // The rule itself is consumed here, so the check further down that ends the loop can
            // only meet the second one.
            pastRule = rule;
            continue;
        }
        if (rule) break;
        // Only trailing blanks go; the indent stays, as the expected rows check it. A row of
        // nothing but blanks becomes an empty string, which compares equal to the QString() in the
        // tables.
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == QLatin1Char(' '))
            --end;
        lines.append(text.left(end));
    }
    return lines;
}

// Every item but the text lines, in ticket order: resets, cuts, beeps and the like. Comparing the
// whole list shows a command that is extra, absent or out of place.
QList<EscPosItem::Kind> kotMarkers(const kvtest::EscPosDecoded& decoded) {
    QList<EscPosItem::Kind> markers;
    for (const EscPosItem& item : decoded.items) {
        if (item.kind != EscPosItem::Kind::Line) markers.append(item.kind);
    }
    return markers;
}

} // namespace

// Each test builds a ticket from an input and reads the bytes back through the decoder, so the
// rows and commands are checked as decoded. The golden cases compare the exact bytes as well.
class KotTicketTest : public QObject {
    Q_OBJECT

private slots:
    // The name column picks the golden case: its order.json and input.json feed the ticket, and
    // its stored result is what the bytes are compared with.
    void goldenTickets_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<KotForm>("form");
        QTest::addColumn<PaperWidth>("paper");
        QTest::newRow("BLE 80 mm: dine in, merged options and choices")
            << t("kot_ble_80") << KotForm::Ble << PaperWidth::Mm80;
        QTest::newRow("BLE 58 mm: home delivery, number and shop \"null\"")
            << t("kot_ble_58") << KotForm::Ble << PaperWidth::Mm58;
        QTest::newRow("USB 80 mm: take away, wrapped names and notes")
            << t("kot_usb_80") << KotForm::Usb << PaperWidth::Mm80;
        QTest::newRow("USB 58 mm: dine in") << t("kot_usb_58") << KotForm::Usb << PaperWidth::Mm58;
        QTest::newRow("paired 80 mm: home delivery, a line and a cut")
            << t("kot_paired_80") << KotForm::PairedBluetooth << PaperWidth::Mm80;
        QTest::newRow("paired 58 mm: take away, four lines and no cut")
            << t("kot_paired_58") << KotForm::PairedBluetooth << PaperWidth::Mm58;
    }
    void goldenTickets() {
        QFETCH(QString, name);
        QFETCH(KotForm, form);
        QFETCH(PaperWidth, paper);
        const Json order = kvtest::goldenCaseJson(name, t("order.json"));
        const Json given = kvtest::goldenCaseJson(name, t("input.json"));
        // A discarded value is how nlohmann reports text it could not parse without throwing. It
        // is ruled out before at() is used below, which throws on anything but an object holding
        // the key.
        QVERIFY2(!order.is_discarded() && !given.is_discarded(), qPrintable(name));
        KotTicketInput input = kotInput(form, order);
        input.paper = paper;
        input.kotNumber = QString::fromStdString(given.at("kotNumber").get<std::string>());
        input.shopName = QString::fromStdString(given.at("shopName").get<std::string>());

        const auto ticket = kv::KotTicket(input);
        QVERIFY2(ticket.ok(), qPrintable(ticket.errorMessage()));
        // The ticket may be dereferenced only after ok(). Decoding comes before the byte
        // comparison, so a command the decoder does not know is reported by name and not as a mere
        // mismatch.
        const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(*ticket);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        // Every form starts from the printer's plain state: each is a job of its own.
        QCOMPARE(decoded.items.first().kind, EscPosItem::Kind::Reset);
        // An empty answer means the bytes match; otherwise it carries the description shown on
        // failure.
        const QString mismatch = kvtest::goldenCaseMismatch(name, *ticket);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // One cart line's rows: option and choice groups, name and note pieces, on 80 mm paper.
    void itemRows_data() {
        QTest::addColumn<KotForm>("form");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("lines");
        // The names are split at commas and each piece at its colon into group and option. The
        // leading comma makes an empty first piece, which is dropped. Spice comes twice, so Extra
        // joins Hot under the first Spice, ahead of Crust.
        const QString options =
            t(R"({"order_item_qty": 1, "order_itemname": "Pizza", "order_size": "",
                  "preference_names": ",Spice:Hot,Crust:Thin,Spice:Extra"})");
        QTest::newRow("USB options: the first piece dropped, a group met again merged")
            << KotForm::Usb << options
            << QStringList{t("1 X Pizza"),      t("        Spice"), t("         Hot"),
                           t("         Extra"), t("        Crust"), t("         Thin")};
        // The BLE form writes a small x and two blanks before the name, and indents groups by 11
        // and options by 14, where USB uses 8 and 9. The closing QString() is the empty line after
        // the item.
        QTest::newRow("BLE options: the same groups in 2/10 rows, an empty line after the item")
            << KotForm::Ble << options
            << QStringList{t("1 x  Pizza"),
                           t("           Spice"),
                           t("              Hot"),
                           t("              Extra"),
                           t("           Crust"),
                           t("              Thin"),
                           QString()};
        // Both value lists end in a comma, so splitting them leaves an empty last value, and that
        // value is printed as a blank row.
        const QString sameCategory = t(R"({"order_item_qty": 2, "order_itemname": "Pizza",
            "custom_ids": [{"item_cust_category": "Toppings",
                            "item_cust_values": "1 x Cheese:$ 10,2 x Olive:$ 5,"},
                           {"item_cust_category": "Toppings", "item_cust_values": "1 x Corn:$ 3,"}]})");
        // The blank row in the middle is the empty value of the first selection, kept in its place
        // when the second selection's Corn is added to the same group.
        QTest::newRow("USB choices: two selections of one category in one group")
            << KotForm::Usb << sameCategory
            << QStringList{t("2 X Pizza"),
                           t("       Toppings"),
                           t("          1 x Cheese:$ 10"),
                           t("          2 x Olive:$ 5"),
                           QString(),
                           t("          1 x Corn:$ 3"),
                           QString()};
        // Of the two empty rows at the end, the first is the second selection's empty value and
        // the second is the line that follows every BLE item.
        QTest::newRow("BLE choices: one group, each selection's blank value kept")
            << KotForm::Ble << sameCategory
            << QStringList{t("2 x  Pizza"),
                           t("           Toppings"),
                           t("              1 x Cheese:$ 10"),
                           t("              2 x Olive:$ 5"),
                           QString(),
                           t("              1 x Corn:$ 3"),
                           QString(),
                           QString()};
        // Without closing commas there are no blank rows. Groups stand in the order they are first
        // met, so Garlic, given last, is printed under Sauce and before Salt.
        QTest::newRow("USB choices without closing commas, a category met again later")
            << KotForm::Usb << t(R"({"order_item_qty": 1, "order_itemname": "Fries",
                     "custom_ids": [{"item_cust_category": "Sauce", "item_cust_values": "Mild,Hot"},
                                    {"item_cust_category": "Salt", "item_cust_values": "Less"},
                                    {"item_cust_category": "Sauce", "item_cust_values": "Garlic"}]})")
            << QStringList{t("1 X Fries"),     t("       Sauce"),     t("          Mild"),
                           t("          Hot"), t("          Garlic"), t("       Salt"),
                           t("          Less")};
        // An empty list has no category to print, and empty notes give no row. An empty value
        // string under a category still splits into one empty value, hence the heading and one
        // blank row for the Tea.
        QTest::newRow("USB: an empty choice list prints nothing, an empty selection one blank row")
            << KotForm::Usb
            << t(R"({"order_item_qty": 1, "order_itemname": "Fries", "custom_ids": [],
                     "item_notes": ""}, {"order_item_qty": 1, "order_itemname": "Tea",
                     "custom_ids": [{"item_cust_category": "Extras", "item_cust_values": ""}]})")
            << QStringList{t("1 X Fries"), t("1 X Tea"), t("       Extras"), QString()};
        // Twenty-one characters is the longest name piece of the USB form. The size is put in
        // capitals, two blanks after the name, and does not count towards the 21.
        QTest::newRow("USB name of 21 characters: one piece, with its size")
            << KotForm::Usb
            << t(R"({"order_item_qty": 1, "order_itemname": "ABCDEFGHIJKLMNOPQRSTU", "order_size": "large"})")
            << QStringList{t("1 X ABCDEFGHIJKLMNOPQRSTU  LARGE")};
        // One character more starts a second row, indented by 8. The size stays on the first row,
        // next to the first piece.
        QTest::newRow("USB name of 22 characters: 21 and 1")
            << KotForm::Usb
            << t(R"({"order_item_qty": 1, "order_itemname": "ABCDEFGHIJKLMNOPQRSTUV", "order_size": "large"})")
            << QStringList{t("1 X ABCDEFGHIJKLMNOPQRSTU  LARGE"), t("        V")};
        const QString name43 = t(R"({"order_item_qty": 1,
            "order_itemname": "ABCDEFGHIJKLMNOPQRSTUabcdefghijklmnopqrstuZ"})");
        QTest::newRow("USB name of 43 characters: 21, 21 and 1")
            << KotForm::Usb << name43
            << QStringList{t("1 X ABCDEFGHIJKLMNOPQRSTU"), t("        abcdefghijklmnopqrstu"),
                           t("        Z")};
        QTest::newRow("BLE name of 43 characters: whole")
            << KotForm::Ble << name43
            << QStringList{t("1 x  ABCDEFGHIJKLMNOPQRSTUabcdefghijklmnopqrstuZ"), QString()};
        // The wrapped text includes the frame: 7 characters of "[Note: ", 15 of the note and the
        // closing bracket make 23, the longest note piece of the USB form.
        QTest::newRow("USB note of 15 characters: one piece of 23")
            << KotForm::Usb
            << t(R"({"order_item_qty": 1, "order_itemname": "Tea", "item_notes": "123456789012345"})")
            << QStringList{t("1 X Tea"), t("        [Note: 123456789012345]")};
        const QString note16 = t(
            R"({"order_item_qty": 1, "order_itemname": "Tea", "item_notes": "1234567890123456"})");
        // The framed note is now 24 characters long, so the first 23 fill a row and the bracket is
        // left over. The cut goes by count alone, not by words.
        QTest::newRow("USB note of 16 characters: the bracket on a row of its own")
            << KotForm::Usb << note16
            << QStringList{t("1 X Tea"), t("        [Note: 1234567890123456"), t("        ]")};
        QTest::newRow("BLE note of 16 characters: whole")
            << KotForm::Ble << note16
            << QStringList{t("1 x  Tea"), t("        [Note: 1234567890123456]"), QString()};
    }
    // The brackets turn the item text into the order's list. The comparison covers the cart rows
    // only, so the ticket's head and foot do not matter here.
    void itemRows() {
        QFETCH(KotForm, form);
        QFETCH(QString, item);
        QFETCH(QStringList, lines);
        const Json items = Json::parse((t("[") + item + t("]")).toStdString());
        const auto ticket = kv::KotTicket(kotInput(form, kotOrder(items)));
        QVERIFY2(ticket.ok(), qPrintable(ticket.errorMessage()));
        QCOMPARE(kotItemLines(*ticket), lines);
    }

    // A value of the wrong kind names its key, and no ticket is built.
    void wrongKinds_data() {
        // Each patch is a JSON merge patch on a valid order. Maps are merged key by key, but a
        // list replaces the old one whole, so a patch with items sets the complete cart.
        QTest::addColumn<QString>("patch");
        QTest::addColumn<QString>("key");
        QTest::newRow("items not a list") << t(R"({"items": "Tea x 2"})") << t("items");
        QTest::newRow("a line not a map") << t(R"({"items": ["Tea"]})") << t("items");
        QTest::newRow("user_name not a text") << t(R"({"user_name": 42})") << t("user_name");
        // The value reads like an empty list but is a string, and must be refused as one.
        QTest::newRow("custom_ids not a list")
            << t(R"({"items": [{"order_itemname": "Tea", "custom_ids": "[]"}]})")
            << t("custom_ids");
        QTest::newRow("preference_names not a text")
            << t(R"({"items": [{"order_itemname": "Tea", "preference_names": [",Milk:Oat"]}]})")
            << t("preference_names");
    }
    void wrongKinds() {
        QFETCH(QString, patch);
        QFETCH(QString, key);
        // The cart starts empty, so the user_name row shows that this key is checked even when
        // there is nothing to print.
        Json order = kotOrder(Json::array());
        order.merge_patch(Json::parse(patch.toStdString()));
        for (const KotForm form : {KotForm::Ble, KotForm::Usb}) {
            const auto ticket = kv::KotTicket(kotInput(form, order));
            QVERIFY(!ticket.ok());
            // The message has to hold the key's name; the rest of its wording is left open.
            QVERIFY2(ticket.errorMessage().contains(key), qPrintable(ticket.errorMessage()));
        }
    }

    // Printer commands hidden in an item name, a note and the customer name reach the paper as
    // nothing: the form's own commands are the only ones.
    void controlBytesPrintNoCommand_data() {
        QTest::addColumn<KotForm>("form");
        QTest::addColumn<QList<EscPosItem::Kind>>("markers");
        using K = EscPosItem::Kind;
        // These are the form's own commands for one cart line. None of the lists holds a kick, so
        // one that came from the texts would show as an extra marker, as would a second cut.
        QTest::newRow("BLE") << KotForm::Ble << QList<K>{K::Reset, K::Reset, K::Reset, K::Reset,
                                                         K::Reset, K::Beep,  K::Cut};
        QTest::newRow("USB") << KotForm::Usb << QList<K>{K::Reset};
        QTest::newRow("paired") << KotForm::PairedBluetooth << QList<K>{K::Reset, K::Cut};
    }
    void controlBytesPrintNoCommand() {
        QFETCH(KotForm, form);
        QFETCH(QList<EscPosItem::Kind>, markers);
        // The length is given because the text holds a NUL, where a plain C string would end: 5
        // bytes spell the decoder's kick, 3 its cut, then come the NUL and the exclamation mark,
        // 10 in all.
        const std::string hostile("\x1bp030\x1dV0\x00!", 10);
        Json order = kotOrder(Json::array({{{"order_item_qty", 1},
                                            {"order_itemname", "Tea" + hostile},
                                            {"item_notes", "hot" + hostile}}}));
        order["user_name"] = "Asha" + hostile;
        const auto ticket = kv::KotTicket(kotInput(form, order));
        QVERIFY2(ticket.ok(), qPrintable(ticket.errorMessage()));
        const kvtest::EscPosDecoded decoded = kvtest::decodeEscPos(*ticket);
        // The decoder refuses control bytes outside a command, so passing here already shows that
        // no stray ESC, GS or NUL was left in the text.
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        QCOMPARE(kotMarkers(decoded), markers);
        const QString text = decoded.text();
        // ESC, GS and NUL are dropped and the seven printable characters stay. Tea and hot with
        // those seven make 10 characters each, under the USB limits of 21 and 15, so neither is
        // split over two rows and the search works for every form.
        QVERIFY2(text.contains(t("Teap030V0!")), qPrintable(text));
        QVERIFY(text.contains(t("[Note: hotp030V0!]")));
        QVERIFY(text.contains(t("Ashap030V0!")));
    }
};

QTEST_MAIN(KotTicketTest)
#include "kot_ticket_test.moc"
